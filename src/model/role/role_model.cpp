/*
 * Keeps the role's level, realm and worn items in step with the save and turns what is worn into
 * bonuses on the role and its skills. Refresh does the latter: it clears earlier additions, sums
 * the worn values per property row and hands the positive sums to ApplyEquipProp. Init must bind
 * role_ first, and it settles realm_ before Refresh because the lingqi total depends on it.
 * AddLingqi raises levels up to the realm's cap, and BreakThrough lifts that cap. In m_magics 0 is
 * a closed slot, 1 an open empty one, and a larger number a weapon's id.
 */
#include "model/role/role_model.h"

#include <cmath>

#include <fmt/format.h>

#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/saturate.h"
#include "model/slots.h"
#include "platform/host/log.h"

namespace kestrune {
namespace {

constexpr int32_t kMagicSlots = 6;

// Ten per hundred levels plus one per ten: level 125 gives 10 + 2 = 12.
int32_t RealmCode(int32_t level) { return (level / 100) * 10 + (level % 100) / 10; }

// A role that levelled up to a realm's cap keeps the realm below until it breaks through; the
// save marks that with the lower realm's top layer, which the level alone never gives.
int32_t WaitingCode(int32_t level) { return (level / 100 - 1) * 10 + 9; }
bool AtCap(int32_t level) { return level >= 100 && level % 100 == 0; }

}  // namespace

RoleModel::RoleModel(const cfg::Tables& tables, ModelHooks& hooks, BagModel& bag, SkillModel& skills)
    : tables_(tables), hooks_(hooks), bag_(bag), skills_(skills) {}

void RoleModel::Init(GArch::ArchivesData& doc) {
  if (!subscribed_) {
    subscribed_ = true;
    Listen(listeners_, EventDefine::UI_ChangeEquip, this, &RoleModel::OnChangeEquip);
    Listen(listeners_, EventDefine::UI_AddMagicItem, this, &RoleModel::OnAddMagicItem);
    Listen(listeners_, EventDefine::UI_UnloadMagicItem, this, &RoleModel::OnUnloadMagicItem);
    // Changed magic weapons need the same full recompute as changed equipment, so both events
    // share a handler.
    Listen(listeners_, EventDefine::UI_ChangeMagicItem, this, &RoleModel::OnChangeEquip);
  }
  role_ = doc.mutable_mrole();
  m_MaxLingLi = {};
  fLingqiRecover = {};
  zhenFa_.reset();
  // A save without slots gets all six: at level 50, slots 0 to 2 hold 1 and the rest 0.
  if (role_->m_magics_size() == 0) {
    for (int32_t k = 0; k < kMagicSlots; ++k) role_->add_m_magics(role_->level() >= 30 + 10 * k ? 1 : 0);
  }
  // At a cap the level cannot tell whether the break-through has happened, so the saved code
  // decides. Level 200 with code 19 is still waiting and gives realm_ {1, 0}; with another code it
  // is saved as 20 and gives {2, 0}.
  if (AtCap(role_->level()) && role_->realm() == WaitingCode(role_->level())) {
    realm_ = {role_->level() / 100 - 1, 0};
  } else {
    role_->set_realm(RealmCode(role_->level()));
    realm_ = {role_->realm() / 10, role_->realm() % 10};
  }
  Refresh();
  fLingqiRecover.SetDynamicVal(0);
  // Old archives kept a running total in realm 0; a total reaches both the levels below and
  // this level's own need, while progress toward the next level stays below the need.
  if (realm_.x == 0 && role_->lingqi() >= LevelLingQi && role_->lingqi() >= NeedOf(role_->level())) {
    role_->set_lingqi(role_->lingqi() - LevelLingQi);
  }
}

// Turns only 0 into 1, so a slot that is already open or holds a weapon keeps its value.
void RoleModel::OpenMagicSlots() {
  if (role_->level() < 30) return;
  for (int32_t k = 0; k < std::min(kMagicSlots, role_->m_magics_size()); ++k) {
    if (role_->m_magics(k) == 0 && role_->level() >= 30 + 10 * k) role_->set_m_magics(k, 1);
  }
}

void RoleModel::Refresh() {
  equipProps_.clear();
  equipIndex_.clear();
  for (const auto& row : tables_.TbEquipPropertyData().DataList()) {
    equipIndex_[row.Id] = equipProps_.size();
    equipProps_.emplace_back(row.Id, 0.0f);
  }
  // Must come before the ApplyEquipProp calls, which add to what is there; otherwise each Refresh
  // would stack the bonuses again.
  skills_.SkillAddPropertyClean();
  fLingqiPractice = 1;
  fLingqiRecover.SetPrimeVal(1);
  fLingqiRecover.SetAddVal(0);
  fSkillPractice = 1;
  m_MaxLingLi.SetPrimeVal(static_cast<float>(tables_.TbRoleData().Get(role_->level()).Lingli));
  m_MaxLingLi.SetAddVal(0);
  OpenMagicSlots();
  auto add = [&](int32_t id, float v) {
    if (auto it = equipIndex_.find(id); it != equipIndex_.end()) equipProps_[it->second].second += v;
  };
  for (int32_t s = 0; s < std::min(GameDef::m_MaxEquipNum, role_->m_equips_size()); ++s) {
    uint64_t id = role_->m_equips(s);
    if (id <= 1) continue;
    auto equip = bag_.GetEquip(id);
    if (!equip) continue;
    for (int32_t i = 0; i < GameDef::m_PropCount; ++i) {
      // Attributes count up to the smaller of the two levels: with m_ActivateLevel 3 and item
      // level 5, attributes 0, 1 and 2.
      if (i >= equip->m_ActivateLevel || i >= equip->m_ArchItem().level()) break;
      if (equip->GetAttributeId(i) > 0) add(equip->GetAttributeId(i), equip->GetAttributeVal(i));
    }
  }
  for (int32_t s = 0; s < std::min(kMagicSlots, role_->m_magics_size()); ++s) {
    uint64_t id = role_->m_magics(s);
    if (id <= 1) continue;
    if (auto weapon = bag_.GetMagicWeapon(id)) add(weapon->Data().EquipPropId, weapon->AddProp() / 100.0f);
  }
  const auto& tb = tables_.TbEquipPropertyData();
  // Each row is applied once with its total, because some types truncate. With a prime of 15, two
  // items of 0.1 add trunc(15 * 0.2) = 3; applied singly they would add 1 + 1 = 2.
  for (const auto& [id, v] : equipProps_) {
    if (v > 0) ApplyEquipProp(tb.Get(id), v);
  }
  zhenFa_ = CheckZhuXianZhen();
  RefreshLingLi();
}

float RoleModel::EquipProp(int32_t rowId) const {
  auto it = equipIndex_.find(rowId);
  return it == equipIndex_.end() ? 0 : equipProps_[it->second].second;
}

// Types up to 7 act on the skill in Param0 and do nothing when it is not owned, 8 to 11 act on the
// role, and 12 to 15 on the list of skills. v is a fraction: 0.05 is five percent of the prime, or
// 5 points where it is multiplied by 100.
void RoleModel::ApplyEquipProp(const cfg::EquipPropertyData& row, float v) {
  auto addTo = [](ItemProperty& p, float d) { p.SetAddVal(p.AddVal() + d); };
  auto addTrunc = [&](ItemProperty& p) { addTo(p, std::trunc(p.PrimeVal() * v)); };
  // A cut is a negative addition: a prime of 10 with v 0.15 adds -1.5.
  auto coolCut = [&](ItemProperty& p) {
    addTo(p, -(p.PrimeVal() * v));
    if (p.FinalVal() <= 0) log::Error("AddBuff SkillCoolTime Error buffid={}", row.Id);
  };
  auto is = [](const SkillView& s, eSkillType t) { return s->SkillId() == static_cast<int32_t>(t); };
  SkillView s = row.Type <= 7 ? skills_.GetSkillItem(row.Param0) : nullptr;
  if (row.Type <= 7 && !s) {
    log::Warn("SetEquipProp: skill {} is not owned, row {}", row.Param0, row.Id);
    return;
  }
  auto wrongSkill = [&](const char* what) {
    log::Error("{}={} Error buffid={}", s->SkillId() / 100 * 100, what, row.Id);
  };
  switch (row.Type) {
    case 0:
      // Impregnable takes this bonus as points on m_Param1[0]; its m_Attack is raised by type 4.
      if (is(s, eSkillType::Impregnable)) {
        addTo(s->m_Param1[0], v * 100.0f);
      } else {
        addTrunc(s->m_Attack);
      }
      break;
    case 1:
      coolCut(s->m_CoolTime);
      break;
    case 2:
      addTo(s->m_Param1[0], s->m_Param1[0].PrimeVal() * v);
      break;
    case 3:
      addTo(s->m_LifeTime, s->m_LifeTime.PrimeVal() * v);
      break;
    case 4:
      if (is(s, eSkillType::Impregnable)) {
        addTrunc(s->m_Attack);
      } else {
        wrongSkill("AddBuff ShieldDefense");
      }
      break;
    case 5:
      if (is(s, eSkillType::EnergyBurn)) {
        addTrunc(s->m_Attack);
      } else {
        wrongSkill("AddBuff TurretAttack");
      }
      break;
    case 6:
      if (is(s, eSkillType::EnergyBurn)) {
        addTo(s->m_Param1[0], v * 100.0f);
      } else {
        wrongSkill("AddBuff TurretCoolTime");
      }
      break;
    case 7:
      if (is(s, eSkillType::TimeField)) {
        addTo(s->m_Param1[0], s->m_Param1[0].PrimeVal() * v);
        addTo(s->m_Param1[1], s->m_Param1[1].PrimeVal() * v);
      } else {
        log::Error("AddBuff TimeHurtProb Error buffid={}", row.Id);
      }
      break;
    case 8:
      fLingqiPractice += v;
      break;
    case 9:
      addTrunc(m_MaxLingLi);
      break;
    case 10:
      addTo(fLingqiRecover, v);
      break;
    case 11:
      fSkillPractice += v;
      break;
    case 12:
      for (const auto& k : skills_.m_ListSkill()) {
        if (is(k, eSkillType::Impregnable)) {
          addTo(k->m_Param1[0], v * 100.0f);
        } else if (!is(k, eSkillType::EnergyBurn)) {
          addTrunc(k->m_Attack);
        }
      }
      break;
    case 13:
      for (const auto& k : skills_.m_ListSkill()) {
        // These three are left out because their m_Param1 has types of its own: 0 for Impregnable,
        // 6 for EnergyBurn and 7 for TimeField.
        if (is(k, eSkillType::Impregnable) || is(k, eSkillType::EnergyBurn) || is(k, eSkillType::TimeField))
          continue;
        addTo(k->m_Param1[0], k->m_Param1[0].PrimeVal() * v);
      }
      break;
    case 14:
      for (const auto& k : skills_.m_ListSkill()) addTo(k->m_LifeTime, k->m_LifeTime.PrimeVal() * v);
      break;
    case 15:
      for (const auto& k : skills_.m_ListSkill()) coolCut(k->m_CoolTime);
      break;
    default:
      log::Error("SetEquipProp Error id={}", row.Id);
      break;
  }
}

// The lowest quality and the lowest star are taken separately: qualities 5, 4, 6, 5 with stars 2,
// 3, 1, 3 give (4, 1).
std::optional<std::pair<int32_t, int32_t>> RoleModel::CheckZhuXianZhen() const {
  std::vector<std::shared_ptr<MagicWeaponItemInfo>> worn;
  for (int32_t s = 0; s < std::min(kMagicSlots, role_->m_magics_size()); ++s) {
    if (role_->m_magics(s) > 1) worn.push_back(bag_.GetMagicWeapon(role_->m_magics(s)));
  }
  auto set = ClaimSet({402, 403, 406, 410}, worn);
  if (!set) return std::nullopt;
  int32_t quality = 10000, star = 10000;
  for (const auto& w : *set) {
    quality = std::min(quality, w->Quality());
    star = std::min(star, w->GetStarNum());
  }
  return std::make_pair(quality, star);
}

void RoleModel::RefreshLingLi() {
  LevelLingQi = GetLevelLingqi(role_->level());
  curLingLi_ = m_MaxLingLi.FinalVal();
}

void RoleModel::OnChangeScene() {
  RefreshLingLi();
  fLingqiRecover.SetDynamicVal(0);
}

// Sums the needs of the levels below: with needs of 100 and 200 for levels 1 and 2, level 3
// returns 300. From realm 1 on the result is 0.
int32_t RoleModel::GetLevelLingqi(int32_t level) const {
  if (realm_.x > 0) return 0;
  int32_t sum = 0;
  for (int32_t l = 1; l < level; ++l) sum += NeedOf(l);
  return sum;
}

// Buys levels one at a time, since each has its own need, and keeps the rest. From level 1 with
// needs of 100 and 200, 250 lingqi gives level 2 with 150 left. Zero or negative amounts return
// without an event.
void RoleModel::AddLingqi(int32_t amount) {
  if (amount <= 0) return;
  role_->set_lingqi(SaturatingAdd(role_->lingqi(), amount));
  int32_t need = NeedOf(role_->level());
  bool rose = false;
  while (role_->lingqi() >= need) {
    if (role_->level() >= GameDef::m_MaxRoleLevel) break;
    int32_t cap = realm_.x * 100 + 100;
    // At the cap the level stops but lingqi keeps collecting, which lets the break-through cost
    // build up. In realm 0 the cap is 100.
    if (role_->level() >= cap) {
      role_->set_level(cap);
      break;
    }
    role_->set_level(role_->level() + 1);
    role_->set_lingqi(role_->lingqi() - need);
    need = NeedOf(role_->level());
    rose = true;
  }
  if (rose) {
    // The new level's maximum before the refill.
    m_MaxLingLi.SetPrimeVal(static_cast<float>(tables_.TbRoleData().Get(role_->level()).Lingli));
    RefreshLingLi();
    // realm_.x does not move here, so a role reaching level 100 is saved with waiting code 9 until
    // BreakThrough.
    realm_.y = (role_->level() % 100) / 10;
    role_->set_realm(NeedBreakThrough() ? WaitingCode(role_->level()) : RealmCode(role_->level()));
    OpenMagicSlots();
    EventMgr::Dispatch(EventDefine::RoleLevelUpgrade);
  }
  EventMgr::Dispatch(EventDefine::LingqiChange);
}

int32_t RoleModel::GetGrowLingqi() const {
  return static_cast<int32_t>(std::ceil(fLingqiPractice * static_cast<float>(role_->level()) / 5.0f));
}

// Pays for whole steps of 3 seconds at the level held on entry. At level 12 with a practice factor
// of 1 a step is ceil(2.4) = 3, so 10 seconds give 3 * 3 = 9.
int32_t RoleModel::AddHangup(float seconds) {
  int32_t gain = GetGrowLingqi() * static_cast<int32_t>(seconds / 3.0f);
  AddLingqi(gain);
  return gain;
}

// Expects NeedBreakThrough to hold and lingqi to cover the cost; neither is tested here. The cost
// is taken before realm_ moves because it grows with the realm: 1,000,000 to leave realm 0,
// 2,000,000 to leave realm 1.
void RoleModel::BreakThrough() {
  role_->set_lingqi(role_->lingqi() - GetBreakThroughNum());
  realm_ = {realm_.x + 1, 0};
  // Realm 1 saves 10, which differs from waiting code 9, so the next Init keeps the break-through.
  role_->set_realm(realm_.x * 10);
  EventMgr::Dispatch(EventDefine::RoleBreakThrough);
  EventMgr::Dispatch(EventDefine::LingqiChange);
}

std::string RoleModel::GetRealmStr() const {
  return fmt::format("{}({}层)", GameDef::StrRealm.at(static_cast<size_t>(realm_.x)), realm_.y);
}

float RoleModel::GetLevelProgress() const {
  return static_cast<float>(role_->lingqi()) / static_cast<float>(NeedOf(role_->level()));
}

std::string RoleModel::GetLevelProgressStr() const {
  return fmt::format("{}/{}", role_->lingqi(), NeedOf(role_->level()));
}

void RoleModel::ChangeLingLi(float delta) {
  curLingLi_ = std::clamp(curLingLi_ + delta, 0.0f, m_MaxLingLi.FinalVal());
}

void RoleModel::RecoverLingqi(float dt) {
  if (curLingLi_ >= m_MaxLingLi.FinalVal()) return;
  // One percent of the prime maximum per second, times the recovery factor: a prime of 500 gives 5
  // a second at factor 1.
  ChangeLingLi(fLingqiRecover.FinalVal() * (m_MaxLingLi.PrimeVal() * dt * 0.01f));
}

// The cost loses its fraction, so 12.7 spends 12. A skill that is not owned ends in the same tip
// as too little lingli.
bool RoleModel::UseSkill(int32_t skillId) {
  auto s = skills_.GetSkillItem(skillId);
  float cost = s ? std::trunc(s->m_LingLi.FinalVal()) : 0;
  if (s && curLingLi_ >= cost) {
    ChangeLingLi(-cost);
    EventMgr::Dispatch(EventDefine::UI_UseSkill, skillId);
    return true;
  }
  hooks_.ShowTip("灵力不足！");
  return false;
}

int32_t RoleModel::CheckDeviceRepeat(const MagicWeaponItemInfo& weapon) const {
  for (int32_t s = 0; s < std::min(kMagicSlots, role_->m_magics_size()); ++s) {
    auto w = bag_.GetMagicWeapon(role_->m_magics(s));
    if (w && w->DataId() == weapon.DataId()) return s;
  }
  return -1;
}

// Calls no Refresh itself; the bonuses follow when UI_ChangeMagicItem runs it.
void RoleModel::OnAddMagicItem(int32_t slot, uint64_t id) { SetSlot(*role_->mutable_m_magics(), slot, id); }

void RoleModel::OnUnloadMagicItem(uint64_t id) { OpenSlotHolding(*role_->mutable_m_magics(), id); }

}  // namespace kestrune
