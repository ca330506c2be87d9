#pragma once
// The cultivator: level and lingqi with the realm caps and break-throughs that gate levelling,
// the equipment and magic weapons worn and what they add to the role and its skills, the
// formation four particular weapons make, and the lingli skills spend in battle.
#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "model/bag/bag_model.h"
#include "model/role/skill_model.h"
#include "platform/async/scope.h"

namespace kestrune {

class RoleModel {
 public:
  RoleModel(const cfg::Tables& tables, ModelHooks& hooks, BagModel& bag, SkillModel& skills);

  // Binds the role section and recomputes everything. Listeners are subscribed only once,
  // however often the game is initialised.
  void Init(GArch::ArchivesData& doc);
  void Refresh();

  void AddLingqi(int32_t amount);
  int32_t AddHangup(float seconds);
  int32_t GetGrowLingqi() const;
  bool NeedBreakThrough() const { return role_->level() >= realm_.x * 100 + 100; }
  int32_t GetBreakThroughNum() const { return (realm_.x + 1) * 1'000'000; }
  void BreakThrough();
  std::string GetRealmStr() const;
  float GetLevelProgress() const;
  std::string GetLevelProgressStr() const;
  int32_t GetLevelLingqi(int32_t level) const;

  const ItemProperty& GetMaxLingLi() const { return m_MaxLingLi; }
  float CurLingLi() const { return curLingLi_; }
  float GetLingqiProgress() const { return curLingLi_ / m_MaxLingLi.FinalVal(); }
  void ChangeLingLi(float delta);
  void RecoverLingqi(float dt);
  bool UseSkill(int32_t skillId);
  // Refills lingli for a new battle; the recovery buffs of a running battle stay.
  void RefreshLingLi();
  int32_t CheckDeviceRepeat(const MagicWeaponItemInfo& weapon) const;
  // The ZhuXian formation, when weapons 402, 403, 406 and 410 are all worn.
  std::optional<std::pair<int32_t, int32_t>> CheckZhuXianZhen() const;
  // A scene change and a restarted battle end the battle's buffs.
  void OnChangeScene();
  void OnRestartWorld() { OnChangeScene(); }

  struct Realm {
    int32_t x = 0, y = 0;
  };
  const Realm& m_realm() const { return realm_; }
  GArch::ArchRole& ArchRole() { return *role_; }
  // Summed value of an equipment property over the worn items.
  float EquipProp(int32_t rowId) const;
  // Quality and star of the role's ZhuXian formation (entry 0), when complete.
  const std::optional<std::pair<int32_t, int32_t>>& ZhenFa() const { return zhenFa_; }

  int32_t LevelLingQi = 0;
  ItemProperty m_MaxLingLi;
  float fLingqiPractice = 1;
  ItemProperty fLingqiRecover;
  float fSkillPractice = 1;

 private:
  void OnAddMagicItem(int32_t slot, uint64_t id);
  void OnUnloadMagicItem(uint64_t id);
  void OnChangeEquip() { Refresh(); }
  void OpenMagicSlots();
  void ApplyEquipProp(const cfg::EquipPropertyData& row, float v);
  int32_t NeedOf(int32_t level) const { return tables_.TbRoleData().Get(level).Lingqi; }

  const cfg::Tables& tables_;
  ModelHooks& hooks_;
  BagModel& bag_;
  SkillModel& skills_;
  GArch::ArchRole* role_ = nullptr;
  Realm realm_;
  float curLingLi_ = 0;
  std::vector<std::pair<int32_t, float>> equipProps_;  // table order
  std::unordered_map<int32_t, size_t> equipIndex_;
  std::optional<std::pair<int32_t, int32_t>> zhenFa_;
  Scope listeners_;
  bool subscribed_ = false;
};

}  // namespace kestrune
