/*
 * Works out a turret's stats, shown fire rate, level cap and combat power from its row, level,
 * quality, ship, station and gems. Refresh sets the prime values, and bonuses are then added as
 * shares of those or as flat points, so they do not compound. RefreshAddProperty zeroes the added
 * values before summing ship and station bonuses, so gems must come after it. Attaching or
 * detaching a ship changes the item state and refreshes again, since the state decides which
 * bonuses apply.
 */
#include "model/items/turret_item_info.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/def/game_def.h"
#include "core/utils/mark_trigger_util.h"
#include "model/bag/bag_model.h"

namespace kestrune {
namespace {

// Shots a second, to two decimals, halves to even.
float ShotsPerSecond(float coolTime) { return std::nearbyint((1.0f / coolTime) * 100.0f) / 100.0f; }

template <class List>
auto At(const List& list, int32_t q) {
  return list.at(static_cast<size_t>(q));
}

}  // namespace

TurretItemInfo::TurretItemInfo(ItemContext& ctx, int32_t dataid, int32_t level, int32_t quality)
    : ItemInfoBase(ctx, LooseRecord(dataid, level, quality, static_cast<int32_t>(eItemState::Voyage), 0)) {
  SetUp();
}

TurretItemInfo::TurretItemInfo(ItemContext& ctx, GArch::ArchItem* record) : ItemInfoBase(ctx, record) {
  SetUp();
}

void TurretItemInfo::SetUp() {
  // Clamps and row must be in place before Refresh, which reads the final values and the row.
  m_CoolTime.SetClampVal(ItemProperty::kPrimeFloor, 0.1f, 0);
  m_CriticalStrike.SetClampVal(ItemProperty::kRange, 0, 60);
  turretData_ = &Tables().TbTurretData().Get(DataId());
  m_SigilByte = MarkTriggerUtil::GetSigilsByLabels(turretData_->Label);
  m_LabelByte = MarkTriggerUtil::ToLabelBytes(turretData_->Label);
  Refresh();
}

void TurretItemInfo::Refresh() {
  ItemInfoBase::Refresh();
  gems_ = {};
  auto& rec = m_ArchItem();
  if (rec.quality() > kGoldQuality) rec.set_quality(kGoldQuality);
  int32_t q = rec.quality();
  float level = static_cast<float>(rec.level());
  const auto& row = *turretData_;
  // Attack alone grows with level, and its fraction is dropped: 1.5 a level at level 7 on a base
  // of 20 is 30.5, kept as 30.
  m_Attack.SetPrimeVal(std::trunc(At(row.AddAttack, q) * level + static_cast<float>(At(row.BaseAttack, q))));
  m_CoolTime.SetPrimeVal(At(row.CoolTime, q));
  m_Range.SetPrimeVal(static_cast<float>(At(row.Range, q)));
  m_CriticalStrike.SetPrimeVal(static_cast<float>(At(row.CriticalStrike, q)));
  RefreshAddProperty();
  int32_t star = GetStarNum();
  // With 2 stars and quality 3 the cap is 5 * 10 + 10 = 60; above 3 stars quality no longer
  // counts.
  m_MaxLevel = (star > 3 ? star : star + q) * 10 + 10;
  m_UISpeed = ShotsPerSecond(m_CoolTime.FinalVal());
  uiPrimeSpeed_ = ShotsPerSecond(m_CoolTime.PrimeVal());
  // Gems count from one star on, after the fire rate: a cool-time gem speeds the turret but
  // not the figure shown.
  if (star >= 1 && ctx_->bag) {
    if (const GArch::TurretGem* sockets = ctx_->bag->GetTurretGem(ID())) {
      gems_ = {ctx_->bag->GetGem(sockets->gem1()), ctx_->bag->GetGem(sockets->gem2()),
               ctx_->bag->GetGem(sockets->gem3())};
      RefreshGemProperty();
    }
  }
  m_Power = static_cast<int32_t>(GetPower());
}

// The ship must not be null. The state is written before Refresh because RefreshAddProperty drops
// the ship link of a turret in the Normal state.
void TurretItemInfo::AttachSpaceShip(std::shared_ptr<const TurretShipLink> ship) {
  auto state = ship->ShipState() == static_cast<int32_t>(eItemState::Using) ? eItemState::Using
                                                                            : eItemState::SpaceShip;
  ship_ = ship;
  m_ArchItem().set_itemstate(static_cast<int32_t>(state));
  Refresh();
}

// Changes the turret's side; the id in the ship's slot is cleared by the ship's own methods.
void TurretItemInfo::DetachSpaceShip() {
  ship_.reset();
  m_ArchItem().set_itemstate(static_cast<int32_t>(eItemState::Normal));
  Refresh();
}

void TurretItemInfo::DynamicPropertyClean() {
  for (ItemProperty* p : {&m_Attack, &m_CoolTime, &m_Range, &m_CriticalStrike}) p->SetDynamicVal(0);
}

void TurretItemInfo::RefreshAddProperty() {
  for (ItemProperty* p : {&m_Attack, &m_CoolTime, &m_Range, &m_CriticalStrike}) p->SetAddVal(0);
  // At gold quality a level is worth one percent of prime attack: 200 at level 30 gains 60.
  if (Quality() == kGoldQuality) {
    m_Attack.SetAddVal(m_Attack.PrimeVal() * static_cast<float>(m_ArchItem().level()) / 100.0f);
  }
  if (State() == static_cast<int32_t>(eItemState::Normal)) ship_.reset();
  if (auto ship = ship_.lock()) {
    for (int32_t slot = 0; slot < GameDef::m_MaxShipPropertyNum; ++slot) {
      GArch::ArchVector2 prop;
      // The hundreds of the prime id are the property code: 305 becomes 3, range. Codes 5 to 7
      // change nothing here, as the ship uses them itself.
      prop.set_x(static_cast<float>(ship->GetPropertyPrimeId(slot) / 100));
      prop.set_y(ship->GetAddProperty(slot));
      AddProperty(prop);
    }
    if (const GArch::ArchVector2* attach = ship->AttachProp()) AddProperty(*attach);
  }
  RefreshDeviceProperty();
}

// Adds to what is there, so a second run without zeroing the added values first would count the
// devices twice.
void TurretItemInfo::RefreshDeviceProperty() {
  if (State() != static_cast<int32_t>(eItemState::Using) || Location().x != 0) return;
  for (const auto& prop : ctx_->stationAdditionProps) AddProperty(prop);
}

// Codes 1 to 4 carry fractions: 0.1 on attack 200 adds 20, and 0.05 on critical strike adds 5
// points. Codes 210 to 260 carry percentages or points, and count only while the ship exists and
// favours this turret's kind.
void TurretItemInfo::AddProperty(const GArch::ArchVector2& prop) {
  float y = prop.y();
  if (y == 0) return;
  auto code = static_cast<int32_t>(prop.x());
  auto add = [](ItemProperty& p, float v) { p.SetAddVal(p.AddVal() + v); };
  auto favoured = [&] {
    auto ship = ship_.lock();
    return ship && ship->AttachTurretId() == DataId();
  };
  switch (code) {
    case 1:
      add(m_Attack, y * m_Attack.PrimeVal());
      break;
    case 2:
      add(m_CoolTime, -(y * m_CoolTime.PrimeVal()));
      break;
    case 3:
      add(m_Range, y * m_Range.PrimeVal());
      break;
    case 4:
      add(m_CriticalStrike, y * 100.0f);
      break;
    case 210:
    case 220:
      if (favoured()) add(m_CriticalStrike, y);
      break;
    case 230:
    case 240:
      if (favoured()) add(m_CoolTime, -(y / 100.0f * m_CoolTime.PrimeVal()));
      break;
    case 250:
    case 260:
      if (favoured()) add(m_Attack, y / 100.0f * m_Attack.PrimeVal());
      break;
    default:
      // Codes 8 to 16 match data ids 100 to 108, so code 12 raises attack on kind 104 alone.
      if (code >= 8 && code <= 16 && DataId() == 100 + (code - 8)) add(m_Attack, y * m_Attack.PrimeVal());
      break;
  }
}

void TurretItemInfo::RefreshGemProperty() {
  for (const auto& gem : gems_) {
    if (gem) AddGemProp(*gem);
  }
}

void TurretItemInfo::AddGemProp(const GemItemInfo& gem) {
  float v = gem.m_PropValue();
  auto add = [](ItemProperty& p, float d) { p.SetAddVal(p.AddVal() + d); };
  switch (gem.m_GemData().FunctionType) {
    case 1:
      add(m_Attack, m_Attack.PrimeVal() * v * 0.01f);
      break;
    case 2:
      // A share of the prime value, unlike the flat points of AddProperty: prime 10 with a gem
      // value of 20 gains 2.
      add(m_CriticalStrike, m_CriticalStrike.PrimeVal() * v * 0.01f);
      break;
    case 3:
      add(m_Range, m_Range.PrimeVal() * v * 0.01f);
      break;
    case 21:
      add(m_CoolTime, -(m_CoolTime.PrimeVal() * v * 0.01f));
      break;
    default:
      break;
  }
}

float TurretItemInfo::ParamAt(const cfg::FloatList& list, bool controlled) const {
  int32_t q = Quality();
  // A controlled turret reads the entry one quality higher, up to 5.
  return At(list, controlled ? std::min(q + 1, 5) : q);
}

float TurretItemInfo::GetParam1(bool controlled) const { return ParamAt(turretData_->Param1, controlled); }
float TurretItemInfo::GetParam2(bool controlled) const { return ParamAt(turretData_->Param2, controlled); }

// The shared factor a is shots a second, times range scaled so that 12.5 counts as 1, times attack
// with half the critical strike percentage on top: speed 2, range 12.5, attack 100 and critical
// strike 20 give 220. Kind 100 with a second parameter of 3 then gets 220 * 1.8 = 396. Kinds
// outside 100 to 108 get 0.
float TurretItemInfo::GetPower() const {
  float attack = m_Attack.FinalVal();
  float a = m_UISpeed * (m_Range.FinalVal() * 1.2f / 15.0f) *
            (attack + attack * 0.5f * m_CriticalStrike.FinalVal() / 100.0f);
  float p2 = std::trunc(GetParam2(false)) - 1.0f;
  float p1 = GetParam1(false);
  auto q = static_cast<float>(Quality());
  float power = 0;
  switch (DataId()) {
    case 100:
      power = a * (p2 * 0.4f + 1.0f);
      break;
    case 101:
      power = (p2 * 0.6f + 2.0f) * (a * (2.0f * q + 2.0f));
      break;
    case 102:
      power = a * (p2 * 0.15f + 0.55f);
      break;
    case 103:
      power = a * (p2 * 0.16f + 0.1f);
      break;
    case 104:
      power = (p2 * 0.09f + 1.0f) * (a * (q + 3.0f) * 0.8f);
      break;
    case 105:
      power = a * (p2 * 0.3f + 0.9f);
      break;
    case 106:
      power = ((100.0f - p1) * 0.02f + 1.0f) * ((p2 * 0.6f + 2.0f) * (a * (q + 3.0f) * 0.5f));
      break;
    case 107:
      power = a * (p2 * 0.1f + 4.0f);
      break;
    case 108:
      power = (a * (p2 * 0.24f - 1.7f)) * ((100.0f - p1) * 0.15f);
      break;
    default:
      break;
  }
  float total = power;
  for (const auto& gem : gems_) {
    if (gem && gem->DataId() >= 453 && gem->DataId() != 463) {
      // Taken from the power before gems, so gems do not multiply each other; a gem of quality 4
      // adds 5 percent.
      total += power * static_cast<float>(gem->Quality() + 1) * 0.01f;
    }
  }
  return total;
}

std::string TurretItemInfo::GetUISpeedStr() const {
  if (m_CoolTime.AddVal() == 0) return fmt::format("<color=white>{:.2f}/s</color>", m_UISpeed);
  return fmt::format("<color=white>{:.2f}/s</color><#0f9680>(+{:.2f}/s)</color>", m_UISpeed,
                     m_UISpeed - uiPrimeSpeed_);
}

}  // namespace kestrune
