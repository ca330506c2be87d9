/*
 * Derives a ship's stats, level cap and power from its save record and table row, and keeps the
 * record's slots in line with that row. The constructor pads the slot lists, repairs and caps
 * their contents, then runs Refresh, as refits and material upgrades do later. Refresh attaches
 * the mounted turrets, which read the ship's added properties through TurretShipLink, and their
 * power then flows back into the ship's. In a turret slot 0 and 1 stand for no turret, and a
 * larger number is a turret's bag id.
 */
#include "model/items/space_ship_item_info.h"

#include <cmath>

#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/bag/bag_model.h"
#include "platform/host/log.h"

namespace kestrune {
namespace {

float RoundThreeDecimals(float v) {
  return static_cast<float>(std::nearbyint(static_cast<double>(v) * 1000.0) / 1000.0);
}

template <class List>
auto At(const List& list, int32_t i) {
  return list.at(static_cast<size_t>(i));
}

bool Mounted(const ItemInfoBase& item) {
  return item.State() == static_cast<int32_t>(eItemState::SpaceShip) ||
         item.State() == static_cast<int32_t>(eItemState::Using);
}

}  // namespace

SpaceShipItemInfo::SpaceShipItemInfo(ItemContext& ctx, GArch::ArchSpaceShipItem* record)
    : ItemInfoBase(ctx, record->mutable_marchitem()),
      ship_(record),
      shipData_(&ctx.tables->TbSpaceShipData().Get(record->marchitem().itemdataid())) {
  while (ship_->mturrets_size() < GameDef::m_MaxShipTurretNum) ship_->add_mturrets(0);
  while (ship_->moriginalturrets_size() < GameDef::m_MaxShipOriginalTurretNum) ship_->add_moriginalturrets(0);
  while (ship_->maddproperty_size() < GameDef::m_MaxShipPropertyNum) ship_->add_maddproperty();
  RepairOriginalSlots();
  CorrectionAllProp();
  Refresh();
}

ShipView SpaceShipItemInfo::Make(ItemContext& ctx, GArch::ArchSpaceShipItem* record) {
  auto ship = std::make_shared<SpaceShipItemInfo>(ctx, record);
  ship->Refresh();  // now that it is shared, its turrets can hold on to it
  return ship;
}

void SpaceShipItemInfo::DetachRecord() {
  if (owned_) return;
  // The copy is taken while ship_ still points at the old record. The base is then pointed at the
  // item inside the copy, so both halves edit the same data.
  owned_ = std::make_unique<GArch::ArchSpaceShipItem>(*ship_);
  ship_ = owned_.get();
  SetRecord(ship_->mutable_marchitem());
}

void SpaceShipItemInfo::RepairOriginalSlots() {
  for (int32_t i = 0; i < GameDef::m_MaxShipOriginalTurretNum; ++i) {
    int32_t r =
        i < static_cast<int32_t>(shipData_->OriginalTurret.size()) ? At(shipData_->OriginalTurret, i) : 0;
    uint64_t v = ship_->moriginalturrets(i);
    uint64_t open = r > 0 ? 1 : 0;
    // These three values hold no turret and are rewritten from the row: 1 for a slot it opens, 0
    // for one it closes.
    if (v == 0 || v == 1 || v == 100) {
      ship_->set_moriginalturrets(i, open);
    } else if (v == 107) {
      // 107 was once a marker, but it is also the id of the bag's seventh item: keep it when
      // that item is a turret mounted here, of this slot's kind.
      auto turret = ctx_->bag ? ctx_->bag->GetTurret(107) : nullptr;
      // A row value from 1 to 99 accepts any turret kind, while 100 and up names the one data id
      // allowed: with 104 in the row, a turret of kind 105 does not count.
      bool real = turret && r > 0 && Mounted(*turret) && (r < 100 || r == turret->DataId());
      if (!real) ship_->set_moriginalturrets(i, open);
    }
    if (ship_->moriginalturrets(i) > 1 && r <= 0) {
      if (auto turret = ctx_->bag ? ctx_->bag->GetTurret(ship_->moriginalturrets(i)) : nullptr) {
        turret->DetachSpaceShip();
      }
      ship_->set_moriginalturrets(i, 0);
    }
  }
}

template <class F>
void SpaceShipItemInfo::ForEachMountedTurret(F&& f) const {
  if (!ctx_->bag) return;
  for (int32_t i = 0; i < m_MaxTurretNum; ++i) {
    if (auto t = ctx_->bag->GetTurret(ship_->mturrets(i))) f(t);
  }
  for (int32_t i = 0; i < GameDef::m_MaxShipTurretNum; ++i) {
    uint64_t id = ship_->moriginalturrets(i);
    if (id <= 1) continue;
    if (auto t = ctx_->bag->GetTurret(id)) f(t);
  }
}

// The order matters: added values are shares of the prime stats, so those come first, and power is
// summed last because it reads the m_Power of turrets just refreshed. A run also refills the
// current shield.
void SpaceShipItemInfo::Refresh() {
  DynamicPropertyClean();
  m_MaxTurretNum = 0;
  for (int32_t i = 0; i < 4 && i < static_cast<int32_t>(shipData_->Sites.size()); ++i) {
    int32_t site = At(shipData_->Sites, i);
    if (site == 1 || site == 2) ++m_MaxTurretNum;
  }
  int32_t star = GetStarNum();
  int32_t q = Quality();
  // Stars are tested first, so from five stars on quality has no say. Below that, quality 4 gives
  // 60, and quality 6 with 2 stars gives 60 + 20 + 10 = 90.
  if (star >= 5) {
    m_MaxLevel = star * 10 + 10;
  } else if (q <= 5) {
    m_MaxLevel = q * 10 + 20;
  } else {
    m_MaxLevel = q * 10 + star * 10 + 10;
  }
  int32_t level = m_ArchItem().level();
  const auto& row = *shipData_;
  m_Attack.SetPrimeVal(static_cast<float>(At(row.BaseAttack, q) + level * At(row.AddAttack, q)));
  m_Defense.SetPrimeVal(static_cast<float>(At(row.BaseDefense, q) + level * At(row.AddDefense, q)));
  m_Shield.SetPrimeVal(static_cast<float>(At(row.BaseShield, q) + level * At(row.AddShield, q)));
  RefreshAddProperty();
  m_CurShield = m_Shield.FinalVal();
  // Empty while the constructor runs, because no shared_ptr owns the ship yet. Turrets keep a weak
  // pointer, so ship and turret do not hold each other alive.
  auto self = std::static_pointer_cast<const SpaceShipItemInfo>(weak_from_this().lock());
  if (self) {
    ForEachMountedTurret([&](const TurretView& t) {
      t->DynamicPropertyClean();
      t->AttachSpaceShip(self);
    });
  }
  m_Power = GetPower();
  ItemInfoBase::Refresh();
}

void SpaceShipItemInfo::SetLocation(int32_t x, int32_t y, int32_t z) {
  ItemInfoBase::SetLocation(x, y, z);
  SetLocationIndex(x, std::to_string(x));
  // The base refresh alone is run: the ship's own Refresh would refill the shield and attach the
  // turrets again.
  ItemInfoBase::Refresh();
}

void SpaceShipItemInfo::DynamicPropertyClean() {
  for (ItemProperty* p : {&m_Attack, &m_Defense, &m_Shield}) p->SetDynamicVal(0);
}

// Codes 5, 6 and 7 raise the ship itself; turret codes are skipped. SetAddVal overwrites instead
// of summing, so the last slot with a code counts, and CheckPropertyType keeps OnUseMithril from
// rolling a type another slot already has.
void SpaceShipItemInfo::RefreshAddProperty() {
  for (ItemProperty* p : {&m_Attack, &m_Defense, &m_Shield}) p->SetAddVal(0);
  for (int32_t slot = 0; slot < GameDef::m_MaxShipPropertyNum; ++slot) {
    int32_t code = GetPropertyPrimeId(slot) / 100;
    ItemProperty* p = code == 5 ? &m_Attack : code == 6 ? &m_Defense : code == 7 ? &m_Shield : nullptr;
    if (p) p->SetAddVal(p->PrimeVal() * GetAddProperty(slot));
  }
}

// A strengthening adds a tenth of the rolled value, or a twentieth for ids 200 to 299, which
// turrets read as cool time. A value of 0.2 strengthened 3 times gives 0.26, or 0.23 in that
// range.
float SpaceShipItemInfo::GetAddProperty(const GArch::ShipAddProperty& sp) {
  int32_t prime = PrimeIdOf(sp.id());
  float k = prime >= 200 && prime <= 299 ? 0.05f : 0.1f;
  return sp.value() * (k * static_cast<float>(sp.strengtheningnum()) + 1.0f);
}

int32_t SpaceShipItemInfo::GetPower() const {
  float power = m_Shield.FinalVal() * 21.525f + m_Attack.FinalVal() * 8.25f + m_Defense.FinalVal() * 16.75f;
  ForEachMountedTurret([&](const TurretView& t) { power += static_cast<float>(t->m_Power); });
  return static_cast<int32_t>(power);
}

void SpaceShipItemInfo::ChangeShield(float num) {
  m_CurShield = std::clamp(m_CurShield + num, 0.0f, m_Shield.FinalVal());
  EventMgr::Dispatch(EventDefine::Mod_ShipChangeShield, ID(), m_CurShield);
}

void SpaceShipItemInfo::DetachTurret(const TurretItemInfo& turret) {
  for (int32_t i = 0; i < m_MaxTurretNum; ++i) {
    if (ship_->mturrets(i) != turret.ID()) continue;
    ship_->set_mturrets(i, 1);
    // Kind 104 gives up the following slot as well: taken from slot 1, it leaves slots 1 and 2
    // open.
    if (turret.DataId() == 104 && i + 1 < ship_->mturrets_size()) ship_->set_mturrets(i + 1, 1);
    break;
  }
  for (int32_t i = 0; i < GameDef::m_MaxShipTurretNum; ++i) {
    if (ship_->moriginalturrets(i) != turret.ID()) continue;
    ship_->set_moriginalturrets(i, 1);
    break;
  }
  m_Power = GetPower();
}

void SpaceShipItemInfo::ResetShip(const GArch::ArchItem& archItem) {
  // The turrets in the original slots leave with them.
  for (int32_t i = 0; i < GameDef::m_MaxShipOriginalTurretNum; ++i) {
    uint64_t id = ship_->moriginalturrets(i);
    if (id <= 1 || !ctx_->bag) continue;
    if (auto t = ctx_->bag->GetTurret(id)) t->DetachSpaceShip();
  }
  // The turrets had to be released before this point, since the slots that name them are rewritten
  // below from the new row.
  m_ArchItem().set_itemdataid(archItem.itemdataid());
  shipData_ = &Tables().TbSpaceShipData().Get(archItem.itemdataid());
  ResetItemData();
  m_Attack = {};
  m_Defense = {};
  m_Shield = {};
  for (int32_t i = 0; i < GameDef::m_MaxShipOriginalTurretNum; ++i) {
    int32_t r =
        i < static_cast<int32_t>(shipData_->OriginalTurret.size()) ? At(shipData_->OriginalTurret, i) : 0;
    ship_->set_moriginalturrets(i, r > 0 ? 1 : 0);
  }
  CorrectionAllProp();
  Refresh();
}

void SpaceShipItemInfo::OnUseMaterial(int32_t proindex, const ItemInfoBase& item) {
  if (item.m_ItemData().Type == static_cast<int32_t>(eItemType::Mithril)) {
    OnUseMithril(proindex, item);
  } else {
    log::Error("OnUseMaterial Error={}", item.DataId());
  }
  Refresh();
}

// A difference under 10 means the same property type: 305 against 301 matches, 401 against 305
// does not. The slot being filled is left out, so it may roll its old type again.
bool SpaceShipItemInfo::CheckPropertyType(int32_t proid, int32_t exceptIndex) const {
  for (int32_t i = 0; i < GameDef::m_MaxShipPropertyNum; ++i) {
    if (i == exceptIndex) continue;
    if (std::abs(GetPropertyPrimeId(i) - proid) < 10) return true;
  }
  return false;
}

// Data id 502 draws from types below 8 and multiplies the roll by 1.4; other mithril also reaches
// types 8 to 16, which raise attack for one turret kind each. Without a candidate the slot stays
// as it was.
void SpaceShipItemInfo::OnUseMithril(int32_t proindex, const ItemInfoBase& item) {
  bool strong = item.DataId() == 502;
  int32_t end = strong ? 800 : 1700;
  std::vector<const cfg::AdditivePropertyData*> candidates;
  for (const auto& row : Tables().TbAdditivePropertyData().DataList()) {
    if (row.Quality != item.Quality() || CheckPropertyType(row.Id, proindex)) continue;
    // Stopping here relies on rows sorted by ascending id.
    if (row.Id >= end) break;
    candidates.push_back(&row);
  }
  if (candidates.empty()) {
    log::Error("--OnUseMithril Error{}", item.DataId());
    return;
  }
  std::uniform_int_distribution<size_t> pick(0, candidates.size() - 1);
  const auto& row = *candidates[pick(ctx_->rng)];
  std::uniform_real_distribution<float> roll(row.Param1, row.Param2);
  float value = roll(ctx_->rng) * (strong ? 1.4f : 1.0f);
  auto& slot = *ship_->mutable_maddproperty(proindex);
  slot.set_value(RoundThreeDecimals(value));
  // PrimeIdOf takes the offset off again on reading. The slot's strengthening count carries over
  // to the new property.
  slot.set_id(row.Id + GameDef::m_ShipPropertyOffset);
}

void SpaceShipItemInfo::OnMaterialStrength(int32_t proindex, const ItemInfoBase& /*item*/) {
  auto& slot = *ship_->mutable_maddproperty(proindex);
  slot.set_strengtheningnum(slot.strengtheningnum() + 1);
  Refresh();
}

void SpaceShipItemInfo::CorrectionAllProp() {
  for (int32_t i = 0; i < GameDef::m_MaxShipPropertyNum; ++i) CorrectionProp(i);
  CorrectionAttachProp();
}

// The row's y is the property code and the amount comes from AttachNum by quality; x, the favoured
// turret kind, goes out through AttachTurretId instead.
void SpaceShipItemInfo::CorrectionAttachProp() {
  m_AttachProp.reset();
  if (shipData_->AttachProp.x > 0) {
    GArch::ArchVector2 v;
    v.set_x(shipData_->AttachProp.y);
    v.set_y(static_cast<float>(At(shipData_->AttachNum, Quality())));
    m_AttachProp = v;
  }
}

void SpaceShipItemInfo::CorrectionProp(int32_t index) {
  auto& slot = *ship_->mutable_maddproperty(index);
  if (slot.id() < 2) return;
  if (const auto* row = Tables().TbAdditivePropertyData().GetOrDefault(PrimeIdOf(slot.id()))) {
    // Same factor and rounding as the strongest roll in OnUseMithril, so a top roll is not cut: a
    // Param2 of 0.1 caps at 0.14.
    float cap = RoundThreeDecimals(row->Param2 * 1.4f);
    if (slot.value() > cap) {
      log::Warn("{}-CorrectionPropSpaceShip-{}", slot.value(), cap);
      slot.set_value(cap);
    }
  }
  // Nine stars allow no strengthening and 12 allow 3; below nine the count is left alone.
  int32_t n = GetStarNum() - 9;
  if (n >= 0 && slot.strengtheningnum() > n) slot.set_strengtheningnum(n);
}

// Quality 6 yields 1, 2 or 3 sand at 0, 1 or 2 stars and stays at 3 from there, with a million
// metal for each sand. Qualities other than 5 and 6 yield zero.
void SpaceShipItemInfo::GetForgeRes(int32_t& sandnum, int32_t& metalnum) const {
  int32_t star = GetStarNum();
  sandnum = metalnum = 0;
  if (Quality() == 6) {
    sandnum = star < 3 ? star + 1 : 3;
    metalnum = sandnum * 1'000'000;
  } else if (Quality() == 5) {
    sandnum = 10;
    metalnum = 1'000'000;
  }
}

bool SpaceShipItemInfo::IsNew() const {
  if (State() != 0 || m_ArchItem().level() != 1) return false;
  for (int32_t i = 0; i < GameDef::m_MaxShipTurretNum; ++i) {
    if (ship_->mturrets(i) > 1) return false;
  }
  for (uint64_t v : ship_->moriginalturrets()) {
    if (v > 1) return false;
  }
  for (int32_t r : shipData_->OriginalTurret) {
    if (r > 200) return false;
  }
  return true;
}

}  // namespace kestrune
