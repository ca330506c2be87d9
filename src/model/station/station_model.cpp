/*
 * Derives the station's fighting stats from its section of the saved game and writes slot changes
 * back to it. Refresh is the centre: it drops battle buffs, loads the level's base stats, adds
 * what the slotted devices give, lets the grid turrets recompute, refills the shield and totals
 * the power. Init must run first, since it sets the pointers into the saved game and to the
 * level's row. Device events write the slots at once, but the stats follow with the separate
 * change event.
 */
#include "model/station/station_model.h"

#include <cmath>

#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/slots.h"
#include "platform/host/log.h"

namespace kestrune {
namespace {

// Kinds run from 0 to 18, so attribute ids up to 1899 have an entry.
constexpr int32_t kAdditionKinds = 19;
constexpr int32_t kDeviceSlots = 6;
constexpr int32_t kShipSlots = 8;

}  // namespace

void StationModel::Init(GArch::ArchivesData& doc) {
  if (!subscribed_) {
    subscribed_ = true;
    Listen(listeners_, EventDefine::UI_AddStationDevice, this, &StationModel::OnAddDevice);
    Listen(listeners_, EventDefine::UI_RemoveStationDevice, this, &StationModel::OnRemoveDevice);
    Listen(listeners_, EventDefine::UI_ChangeStationDevice, this, &StationModel::OnChangeDevice);
    Listen(listeners_, EventDefine::UI_ChangeSpaceShip, this, &StationModel::OnChangeShip);
  }
  // Pointers into the document are kept, so it must outlive their use here.
  doc_ = &doc;
  station_ = doc.mutable_mstation();
  m_Attack = m_Defense = m_Shield = m_PercentEnergy = m_PercentMetal = {};
  zhenFa_ = CheckShiXiangZhen();
  Refresh();
  // Sent after Refresh, which has just computed m_AllPower.
  EventMgr::Dispatch(EventDefine::Sdk_UpdateStatistics, std::string("power"),
                     static_cast<double>(m_AllPower));
  EventMgr::Dispatch(EventDefine::Sdk_UpdateStatistics, std::string("infinite"),
                     static_cast<double>(doc.mplayer().curinfiniteid()));
}

template <class F>
void StationModel::ForEachGridTurret(F&& f) const {
  // Both bounds are the smaller of the saved size and the game's limit, so a short or oversized
  // saved grid is never read past either. Values 0 and 1 are slot states, not turret ids.
  for (int32_t r = 0; r < std::min(station_->m_turrets_size(), GameDef::m_MaxTurretRow); ++r) {
    const auto& row = station_->m_turrets(r).arrval();
    for (int32_t c = 0; c < std::min(row.size(), GameDef::m_MaxTurretColumn); ++c) {
      if (row[c] > 1) f(row[c]);
    }
  }
}

void StationModel::Refresh() {
  ClearBattleBuffs();
  row_ = &ctx_.tables->TbStationData().Get(GetLv());
  m_Attack.SetPrimeVal(static_cast<float>(row_->Attack));
  m_Defense.SetPrimeVal(static_cast<float>(row_->Defense));
  m_Shield.SetPrimeVal(static_cast<float>(row_->Shield));
  for (ItemProperty* p : {&m_Attack, &m_Defense, &m_Shield}) p->SetAddVal(0);
  for (ItemProperty* p : {&m_PercentEnergy, &m_PercentMetal}) {
    p->SetPrimeVal(1);
    p->SetAddVal(0);
  }
  // Entry k holds its kind in x and the summed bonus in y. Starting from fresh entries keeps
  // repeated refreshes from piling up.
  auto& adds = ctx_.stationAdditionProps;
  adds.assign(kAdditionKinds, {});
  for (int32_t k = 0; k < kAdditionKinds; ++k) adds[static_cast<size_t>(k)].set_x(static_cast<float>(k));
  for (int32_t s = 0; s < std::min(kDeviceSlots, station_->m_devices_size()); ++s) {
    if (station_->m_devices(s) <= 1) continue;
    if (auto device = bag_.GetDevice(station_->m_devices(s))) ApplyDevice(*device);
  }
  // ClearBattleBuffs refreshed these turrets before the device sums were rebuilt, so they need
  // this second pass to pick up the new ones.
  ForEachGridTurret([&](uint64_t id) {
    if (auto t = bag_.GetTurret(id)) t->Refresh();
  });
  CurForceShield = m_Shield.FinalVal();
  GetAllPower();
}

// A device has one active attribute per level, up to m_PropCount. The hundreds of an attribute id
// give its kind: 503 / 100 is 5, attack.
void StationModel::ApplyDevice(const DeviceItemInfo& device) {
  // The bonus is a share of the base value, so devices do not compound and base values must be set
  // first. Each share loses its fraction: 0.25 of 150 is 37.5 and adds 37.
  auto addTrunc = [](ItemProperty& p, float v) { p.SetAddVal(p.AddVal() + std::trunc(v * p.PrimeVal())); };
  for (int32_t i = 0; i < GameDef::m_PropCount && i < device.m_ArchItem().level(); ++i) {
    int32_t a = device.GetAttributeId(i);
    if (a <= 0) continue;
    float v = device.GetAttributeVal(i);
    int32_t k = a / 100;
    if (k >= kAdditionKinds) {
      log::Error("Device attribute {} names no station bonus", a);
      continue;
    }
    auto& entry = ctx_.stationAdditionProps[static_cast<size_t>(k)];
    entry.set_y(entry.y() + v);
    if (k == 5) {
      addTrunc(m_Attack, v);
    } else if (k == 6) {
      addTrunc(m_Defense, v);
    } else if (k == 7) {
      addTrunc(m_Shield, v);
    } else if (k == 17) {
      m_PercentEnergy.SetAddVal(m_PercentEnergy.AddVal() + v);
    } else if (k == 18) {
      m_PercentMetal.SetAddVal(m_PercentMetal.AddVal() + v);
    }
  }
}

uint64_t StationModel::GetStationTurretID(int32_t row, int32_t column) const {
  return station_->m_turrets(row).arrval(column);
}

void StationModel::SetStationTurretID(int32_t row, int32_t column, uint64_t id) {
  station_->mutable_m_turrets(row)->set_arrval(column, id);
}

// The upper bound is the whole-number shield, so a final value of 120.7 caps the force shield at
// 120.
void StationModel::ChangeForceShield(float delta) {
  CurForceShield = std::clamp(CurForceShield + delta, 0.0f, static_cast<float>(GetShield()));
}

int32_t StationModel::GetPower() {
  // The fraction is dropped after summing: shield 100, attack 40 and defence 20 give 325 + 50 + 35
  // = 410.
  float power = m_Shield.FinalVal() * 3.25f + m_Attack.FinalVal() * 1.25f + m_Defense.FinalVal() * 1.75f;
  m_StationPower = static_cast<int32_t>(power);
  return m_StationPower;
}

// Starts again from the station's own power, so repeated calls do not accumulate. It reads the
// stored m_Power of turrets and ships, so the turrets must be refreshed beforehand.
int32_t StationModel::GetAllPower() {
  m_AllPower = GetPower();
  ForEachGridTurret([&](uint64_t id) {
    if (auto t = bag_.GetTurret(id)) m_AllPower += t->m_Power;
  });
  for (int32_t s = 0; s < std::min(kShipSlots, station_->m_spaceships_size()); ++s) {
    if (station_->m_spaceships(s) <= 1) continue;
    if (auto ship = bag_.GetSpaceShip(station_->m_spaceships(s))) m_AllPower += ship->m_Power;
  }
  if (PowerComputed) PowerComputed(m_AllPower);
  return m_AllPower;
}

void StationModel::DynamicPropertyClean() {
  m_Attack.SetDynamicVal(0);
  m_Defense.SetDynamicVal(0);
}

void StationModel::ClearBattleBuffs() {
  for (ItemProperty* p : {&m_Attack, &m_Defense, &m_Shield, &m_PercentEnergy, &m_PercentMetal})
    p->SetDynamicVal(0);
  // The buff is removed before the refresh, so the turret recomputes without it. An id the bag
  // cannot resolve is logged and skipped.
  auto clean = [&](uint64_t id, const char* warning) {
    if (auto t = bag_.GetTurret(id)) {
      t->DynamicPropertyClean();
      t->Refresh();
    } else {
      log::Warn("{}{}", warning, id);
    }
  };
  ForEachGridTurret([&](uint64_t id) { clean(id, "DynamicPropertyClean error="); });
  for (int32_t s = 0; s < std::min(kShipSlots, station_->m_spaceships_size()); ++s) {
    auto ship = bag_.GetSpaceShip(station_->m_spaceships(s));
    if (!ship) continue;
    for (int32_t t = 0; t < GameDef::m_MaxShipTurretNum; ++t) {
      uint64_t id = ship->GetTurret(t);
      if (id > 1) clean(id, "spaceShipItemInfo DynamicPropertyClean error=");
    }
  }
}

void StationModel::OnChangeScene() {
  ClearBattleBuffs();
  // Refilled after the buffs are gone, so the shield starts at its unbuffed maximum.
  CurForceShield = static_cast<float>(GetShield());
}

void StationModel::Upgrade() {
  // The cost is read first because Refresh moves row_ to the new level's row.
  int64_t energy = row_->ResNum0;
  int64_t metal = row_->ResNum1;
  station_->set_m_stationforcefieldlv(GetLv() + 1);
  for (int32_t k = 0; k < std::min(kDeviceSlots, station_->m_devices_size()); ++k) {
    // GetLv already returns the raised level here. Slot k opens at level 10 * k, so slot 2 opens
    // at 20; slots that are open or filled keep their value.
    if (station_->m_devices(k) == 0 && 10 * k <= GetLv()) station_->set_m_devices(k, 1);
  }
  Refresh();
  bag_.ChangeBasicRes(-energy, -metal, 0, true, false);
  EventMgr::Dispatch(EventDefine::UI_StationUpgrade);
}

// Returns the slot of a device with the same DataId, or -1 when there is none.
int32_t StationModel::CheckDeviceRepeat(const DeviceItemInfo& device) const {
  for (int32_t s = 0; s < std::min(kDeviceSlots, station_->m_devices_size()); ++s) {
    auto d = bag_.GetDevice(station_->m_devices(s));
    if (d && d->DataId() == device.DataId()) return s;
  }
  return -1;
}

std::optional<std::pair<int32_t, int32_t>> StationModel::CheckShiXiangZhen() const {
  std::vector<ShipView> slotted;
  for (int32_t s = 0; s < std::min(kShipSlots, station_->m_spaceships_size()); ++s) {
    slotted.push_back(bag_.GetSpaceShip(station_->m_spaceships(s)));
  }
  auto set = ClaimSet({210, 220, 230, 240}, slotted);
  if (!set) return std::nullopt;
  // The weakest ship decides both results. Lowest level 35 and lowest quality 3 give quality 3 and
  // star 35 / 10 + 10 = 13.
  int32_t level = 10000, quality = 10000;
  for (const auto& ship : *set) {
    level = std::min(level, ship->m_ArchItem().level());
    quality = std::min(quality, ship->Quality());
  }
  return std::make_pair(quality, level / 10 + 10);
}

void StationModel::OnAddDevice(int32_t slot, uint64_t id) {
  SetSlot(*station_->mutable_m_devices(), slot, id);
}

void StationModel::OnRemoveDevice(uint64_t id) { OpenSlotHolding(*station_->mutable_m_devices(), id); }

void StationModel::OnChangeDevice() {
  // Besides applying the slot changes, this ends battle buffs and refills the shield. It runs
  // before the event so that listeners find the new power.
  Refresh();
  EventMgr::Dispatch(EventDefine::UI_PowerChange);
}

}  // namespace kestrune
