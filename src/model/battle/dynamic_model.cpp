/*
 * Keeps the list of buff lines a battle can draw from, deals the cards and carries out the
 * player's choice. Init ties the model to the save document and has to come first, since Reset
 * copies the unlocked lines out of it. RandomBuff draws from that copy, and OnSelBuff records the
 * choice, builds or shortens the queues of remaining levels and hands the row to AddBuff. Those
 * queues steer the next draw: a line whose queues are all used up is no longer offered. Line ids
 * are multiples of 100, and a line's levels are the ids up to 99 above it.
 */
#include "model/battle/dynamic_model.h"

#include <algorithm>
#include <random>

#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/host/log.h"

namespace kestrune {
namespace {

constexpr int32_t kShieldLine = 400;
// A level id of the shield line, since 411 − 11 = 400. RandomBuff offers it by a rule of its own.
constexpr int32_t kShieldCharge = 411;
constexpr int32_t kShieldRecover = 9;
constexpr int32_t kAssistLines[] = {8100, 8200, 8300};

bool IsSkillLine(int32_t base) { return base <= 4999; }
bool IsSigilLine(int32_t base) { return base >= 5000 && base <= 5999; }
// Sigil lines in the wide sense: everything below the assist lines.
bool IsSigilRange(int32_t base) { return base >= 5000 && base <= 8099; }

bool Contains(const std::vector<int32_t>& list, int32_t id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

// Table values go into the base parts only. Buffs write the dynamic parts, so building the list
// anew in Reset drops what a battle added.
SigilInfo::SigilInfo(const cfg::SigilData& sData) : id(sData.Id), triggerSkill(sData.TriggerSkill) {
  attackpercent.SetPrimeVal(sData.Attackpercent);
  triggerNum.SetPrimeVal(static_cast<float>(sData.TriggerNum));
  lifetime.SetPrimeVal(sData.Lifetime);
  cooltime.SetPrimeVal(sData.Cooltime);
}

// Only pointers into the document are kept, so it must outlive their use.
void DynamicModel::Init(GArch::ArchivesData& doc) {
  doc_ = &doc;
  arch_ = doc.mutable_mdynamicbuff();
  Reset();
}

void DynamicModel::Reset() {
  bCharge_ = false;
  RandomNum = 0;
  SelectNum = 0;
  isAllShield_ = false;
  // A copy, because the battle adds lines to this list and later replaces it, while the saved list
  // must stay as it was.
  allBuffsId_.assign(arch_->m_listbuff().begin(), arch_->m_listbuff().end());
  tempSigilBuffsId_.clear();
  ListBuffSkill.clear();
  ListBuffAssist.clear();
  ListBuffSigil.clear();
  allDicBuff_.clear();
  // Entry 0 is a placeholder that lets sigil kind k sit at index k. The resize below fills up with
  // blank entries if the table has fewer rows than the maximum.
  sigilDatas.assign(1, SigilInfo{});
  for (const auto& row : ctx_.tables->TbSigilData().DataList()) {
    if (static_cast<int32_t>(sigilDatas.size()) > GameDef::m_MaxBattleSigilNum) break;
    sigilDatas.emplace_back(row);
  }
  sigilDatas.resize(static_cast<size_t>(GameDef::m_MaxBattleSigilNum + 1));
}

// A line that is already unlocked changes nothing. A new one also resets the battle state, so
// choices made so far are forgotten.
void DynamicModel::AddDynamicBuff(int32_t Buffid) {
  const auto& list = arch_->m_listbuff();
  if (std::find(list.begin(), list.end(), Buffid) != list.end()) return;
  arch_->add_m_listbuff(Buffid);
  Reset();
}

// The result runs from 0 to count − 1, so `count` must be at least 1.
int32_t DynamicModel::Roll(size_t count) {
  return std::uniform_int_distribution<int32_t>(0, static_cast<int32_t>(count) - 1)(ctx_.rng);
}

// Null means the line was not chosen yet, while an empty list means that its levels are used up;
// callers rely on the difference. The pointer is valid only until allDicBuff_ grows.
DynamicModel::LevelQueues* DynamicModel::Queues(int32_t base) {
  for (auto& [id, queues] : allDicBuff_) {
    if (id == base) return &queues;
  }
  return nullptr;
}

std::vector<SelDBuff>* DynamicModel::ListOf(int32_t base) {
  if (IsSkillLine(base)) return &ListBuffSkill;
  if (IsSigilRange(base)) return &ListBuffSigil;
  return &ListBuffAssist;
}

int32_t DynamicModel::SkillOfLine(int32_t base) const {
  return static_cast<int32_t>(ctx_.tables->TbDynamicPropertyData().Get(base).Param1.x);
}

bool DynamicModel::ContainsBuff(int32_t id) const {
  for (const auto* list : {&ListBuffSkill, &ListBuffAssist, &ListBuffSigil}) {
    for (const auto& sel : *list) {
      if (sel.BaseBuffId == id) return true;
    }
  }
  return false;
}

std::vector<DRandomBuff> DynamicModel::RandomBuff() {
  tempSigilBuffsId_.clear();
  std::vector<int32_t> candidates;
  for (int32_t id : allBuffsId_) {
    if (const LevelQueues* q = Queues(id); q && q->empty()) continue;
    candidates.push_back(id);
    if (IsSigilLine(id)) tempSigilBuffsId_.push_back(id);
  }
  if (candidates.empty()) return {};
  std::vector<DRandomBuff> buffs(3);
  for (size_t i = 0; i < buffs.size(); ++i) {
    DRandomBuff& card = buffs[i];
    // Once per battle the first card is the shield charge: the shield line must be chosen, still
    // have levels left, and the shield be below 30 percent.
    if (i == 0 && !bCharge_ && ContainsBuff(kShieldLine) && Contains(candidates, kShieldLine) &&
        station_.GetShieldProgress() < 0.3f) {
      card = {kShieldCharge, false, kShieldLine};
      bCharge_ = true;
      continue;
    }
    size_t at = static_cast<size_t>(Roll(candidates.size()));
    int32_t id = candidates[at];
    // Taking the line out makes the next cards come from other lines. The last candidate stays, so
    // that the following draws still have something to pick from.
    if (candidates.size() >= 2) candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
    // From the eleventh pick on the third card is a sigil whenever the first two are not.
    if (i == 2 && SelectNum > 10 && !tempSigilBuffsId_.empty() && !IsSigilLine(buffs[0].BaseBuffId) &&
        !IsSigilLine(buffs[1].BaseBuffId)) {
      id = tempSigilBuffsId_[static_cast<size_t>(Roll(tempSigilBuffsId_.size()))];
    }
    // One pick never shows the same card twice: a card already offered is left out, and a
    // line's next level is drawn among those not yet on the table.
    auto offered = [&](int32_t buff) {
      return std::any_of(buffs.begin(), buffs.begin() + static_cast<std::ptrdiff_t>(i),
                         [buff](const DRandomBuff& b) { return b.BuffId == buff; });
    };
    card.BaseBuffId = id;
    if (!ContainsBuff(id)) {
      // An unchosen line already on the table leaves this card at id 0, to be removed below. With
      // a single new line as candidate, one card remains of three.
      if (!offered(id)) card = {id, true, id};
      continue;
    }
    std::vector<int32_t> fresh;
    for (const auto& queue : *Queues(id))
      if (!offered(queue.second.front())) fresh.push_back(queue.second.front());
    if (!fresh.empty()) card.BuffId = fresh[static_cast<size_t>(Roll(fresh.size()))];
  }
  std::erase_if(buffs, [](const DRandomBuff& b) { return b.BuffId == 0; });
  return buffs;
}

void DynamicModel::OnSelBuff(int32_t buffid) {
  const auto& table = ctx_.tables->TbDynamicPropertyData();
  if (buffid % 100 != 0) {
    int32_t base = buffid - buffid % 100;
    AddBuff(base, buffid);
    if (LevelQueues* queues = Queues(base)) {
      // Sigil levels share one queue under the base id; other lines have one queue for each
      // property type. The key must be formed as in the building loop below.
      int32_t key = IsSigilLine(base) ? base : table.Get(buffid).Type;
      auto it = std::find_if(queues->begin(), queues->end(), [key](const auto& q) { return q.first == key; });
      if (it != queues->end()) {
        it->second.pop_front();
        // Emptied queues are removed so that an empty list can stand for a line without levels
        // left.
        if (it->second.empty()) queues->erase(it);
      }
    }
    for (auto* list : {&ListBuffSkill, &ListBuffAssist, &ListBuffSigil}) {
      for (auto& sel : *list) {
        if (sel.BaseBuffId == base) {
          ++sel.Lv;
          break;
        }
      }
    }
    return;
  }
  // A line is recorded once. Its new card taken again (equal cards taken together) counts as
  // the line's next level, while one is left.
  if (LevelQueues* queues = Queues(buffid)) {
    // The front entry is a level id, so the inner call takes the branch above and goes no deeper.
    if (!queues->empty()) OnSelBuff(queues->front().second.front());
    return;
  }
  LevelQueues queues;
  for (const auto& row : table.DataList()) {
    if (row.Id <= buffid || row.Id >= buffid + 100) continue;
    int32_t key = IsSigilLine(buffid) ? buffid : row.Type;
    // Rows of this type get no queue, so they do not come up as a line's next level.
    if (!IsSigilLine(buffid) && row.Type == kShieldRecover) continue;
    auto it = std::find_if(queues.begin(), queues.end(), [key](const auto& q) { return q.first == key; });
    if (it == queues.end()) it = queues.insert(queues.end(), {key, {}});
    it->second.push_back(row.Id);
  }
  allDicBuff_.emplace_back(buffid, std::move(queues));
  if (IsSkillLine(buffid)) {
    if (static_cast<int32_t>(ListBuffSkill.size()) < GameDef::m_MaxBattleSkillNum) {
      ListBuffSkill.emplace_back(buffid);
      int32_t skill = SkillOfLine(buffid);
      EventMgr::Dispatch(EventDefine::PreloadSkill, skill);
      AddSigilToAllBuffs(skill);
    }
  } else {
    auto& list = *ListOf(buffid);
    int32_t most = IsSigilRange(buffid) ? GameDef::m_MaxBattleSigilNum : GameDef::m_MaxBattleAssistNum;
    if (static_cast<int32_t>(list.size()) < most) {
      list.emplace_back(buffid);
      // Here the base row is itself an effect. For a skill line it names the skill, so nothing is
      // applied above.
      AddBuff(buffid, buffid);
    }
  }
  // Six skills chosen: from now on only they, their sigils and the assist lines are offered.
  if (static_cast<int32_t>(ListBuffSkill.size()) == GameDef::m_MaxBattleSkillNum) {
    // This runs again whenever a new sigil or assist line is chosen later; starting from an empty
    // list keeps entries from doubling.
    allBuffsId_.clear();
    for (const auto& sel : ListBuffSkill) {
      allBuffsId_.push_back(sel.BaseBuffId);
      AddSigilToAllBuffs(SkillOfLine(sel.BaseBuffId));
    }
    allBuffsId_.insert(allBuffsId_.end(), std::begin(kAssistLines), std::end(kAssistLines));
  }
}

void DynamicModel::AddSigilToAllBuffs(int32_t skillid) {
  if (doc_->mplayer().curlevelid() <= 300) return;
  const auto* skill = ctx_.tables->TbSkillData().GetOrDefault(skillid);
  int32_t s = skill ? skill->Sigil : 0;
  if (s <= 0) return;
  int32_t id = s * 100 + 4900;
  if (!Contains(allBuffsId_, id)) allBuffsId_.push_back(id);
}

}  // namespace kestrune
