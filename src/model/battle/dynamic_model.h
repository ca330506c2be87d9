#pragma once
// The buffs of one battle: every so often the player picks one of three random cards, each
// starting a new buff line or taking the next level of a chosen one. The lines a battle may
// offer are unlocked for good by the tutorial; which were chosen, their levels and what the
// sigils gained last only until the next scene change or restart. Chosen buffs land in the
// dynamic parts of the skill, station, role and sigil stats.
#include <deque>
#include <utility>
#include <vector>

#include "model/items/item_context.h"
#include "model/items/item_property.h"
#include "model/role/role_model.h"
#include "model/station/station_model.h"

namespace kestrune {

// One sigil kind as a battle holds it; index k of the battle's list is sigil kind k.
struct SigilInfo {
  SigilInfo() = default;
  explicit SigilInfo(const cfg::SigilData& sData);

  int32_t id = 0;
  ItemProperty attackpercent;
  ItemProperty triggerNum;
  int32_t triggerSkill = 0;
  ItemProperty lifetime;
  ItemProperty cooltime;
  // The sigil's own skill fires in this battle.
  bool bSkill = false;
};

// One offered card: a base id starts a new line, a level id takes that level.
struct DRandomBuff {
  int32_t BuffId = 0;
  bool IsNew = false;
  int32_t BaseBuffId = 0;
};

// A chosen line and how many times it was taken.
struct SelDBuff {
  explicit SelDBuff(int32_t id) : BaseBuffId(id) {}
  int32_t BaseBuffId;
  int32_t Lv = 1;
};

class DynamicModel {
 public:
  DynamicModel(ItemContext& ctx, SkillModel& skills, StationModel& station, RoleModel& role)
      : ctx_(ctx), skills_(skills), station_(station), role_(role) {}

  void Init(GArch::ArchivesData& doc);
  // A new battle: every line unlocked so far is a candidate again and nothing is chosen.
  void Reset();
  void OnChangeScene() { Reset(); }
  void OnRestartWorld() { Reset(); }

  // Unlocks a buff line for every later battle; the caller saves.
  void AddDynamicBuff(int32_t Buffid);
  // Three cards, or none when every line is used up (the battle then simply goes on).
  std::vector<DRandomBuff> RandomBuff();
  bool ContainsBuff(int32_t id) const;
  void OnSelBuff(int32_t buffid);
  // Makes the sigil line of a skill a candidate, once the campaign is past its first chapters.
  void AddSigilToAllBuffs(int32_t skillid);
  // Applies the effect of buff row `buffid` of the line `basebuffid`.
  void AddBuff(int32_t basebuffid, int32_t buffid);

  bool IsAllShield() const { return isAllShield_; }

  std::vector<SelDBuff> ListBuffSkill, ListBuffAssist, ListBuffSigil;
  int32_t RandomNum = 0;
  int32_t SelectNum = 0;
  std::vector<SigilInfo> sigilDatas;

 private:
  // A line's remaining levels: one queue per property, in the order the queues were made.
  using LevelQueues = std::vector<std::pair<int32_t, std::deque<int32_t>>>;

  int32_t Roll(size_t count);
  LevelQueues* Queues(int32_t base);
  std::vector<SelDBuff>* ListOf(int32_t base);
  int32_t SkillOfLine(int32_t base) const;

  ItemContext& ctx_;
  SkillModel& skills_;
  StationModel& station_;
  RoleModel& role_;
  GArch::ArchivesData* doc_ = nullptr;
  GArch::ArchDynamicBuff* arch_ = nullptr;
  std::vector<int32_t> allBuffsId_;
  std::vector<int32_t> tempSigilBuffsId_;
  std::vector<std::pair<int32_t, LevelQueues>> allDicBuff_;
  bool bCharge_ = false;
  bool isAllShield_ = false;
};

}  // namespace kestrune
