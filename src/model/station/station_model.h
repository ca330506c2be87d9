#pragma once
// The player's space station: its level and the stats of that level, the turret grid, the ship
// and device slots, what the devices add to the station and to the turrets on it, the
// formation four particular ships make, the force shield in battle and the loadout's power.
#include <array>
#include <functional>
#include <optional>

#include "model/bag/bag_model.h"
#include "platform/async/scope.h"

namespace kestrune {

class StationModel {
 public:
  // `ctx` carries the summed device attributes to the turrets on the grid.
  StationModel(ItemContext& ctx, BagModel& bag) : ctx_(ctx), bag_(bag) {}

  // Listeners are subscribed only once, however often the game is initialised.
  void Init(GArch::ArchivesData& doc);
  void Refresh();

  uint64_t GetStationTurretID(int32_t row, int32_t column) const;
  void SetStationTurretID(int32_t row, int32_t column, uint64_t id);
  int32_t GetLv() const { return station_->m_stationforcefieldlv(); }
  int32_t GetAttack() const { return static_cast<int32_t>(m_Attack.FinalVal()); }
  int32_t GetDefense() const { return static_cast<int32_t>(m_Defense.FinalVal()); }
  int32_t GetShield() const { return static_cast<int32_t>(m_Shield.FinalVal()); }
  float GetShieldProgress() const { return CurForceShield / static_cast<float>(GetShield()); }
  void ChangeForceShield(float delta);
  int32_t GetPower();
  int32_t GetAllPower();
  // Told each new total power (the rank lists pace its upload).
  std::function<void(int32_t)> PowerComputed;
  // Called in battle when the force field rises or an impregnable skill starts: clears only
  // the station's own attack and defence buffs, so the battle's gain buffs and the turrets'
  // energy-burn bonuses carry on.
  void DynamicPropertyClean();
  // The caller has checked the resources.
  void Upgrade();
  int32_t CheckDeviceRepeat(const DeviceItemInfo& device) const;
  // Quality and star of the ShiXiang formation when ships 210, 220, 230 and 240 are slotted.
  std::optional<std::pair<int32_t, int32_t>> CheckShiXiangZhen() const;
  // A scene change and a restarted battle end every battle buff.
  void OnChangeScene();
  void OnRestartWorld() { OnChangeScene(); }

  const cfg::StationData& StationData() const { return *row_; }
  const std::optional<std::pair<int32_t, int32_t>>& ZhenFa() const { return zhenFa_; }
  const std::vector<GArch::ArchVector2>& AdditionProps() const { return ctx_.stationAdditionProps; }

  uint64_t StationId = 0;
  float CurForceShield = 0;
  int32_t m_StationPower = 0;
  int32_t m_AllPower = 0;
  ItemProperty m_Attack, m_Defense, m_Shield, m_PercentEnergy, m_PercentMetal;

 private:
  void ClearBattleBuffs();
  void ApplyDevice(const DeviceItemInfo& device);
  void OnAddDevice(int32_t slot, uint64_t id);
  void OnRemoveDevice(uint64_t id);
  void OnChangeDevice();
  void OnChangeShip() { zhenFa_ = CheckShiXiangZhen(); }
  template <class F>
  void ForEachGridTurret(F&& f) const;

  ItemContext& ctx_;
  BagModel& bag_;
  GArch::ArchivesData* doc_ = nullptr;
  GArch::ArchStation* station_ = nullptr;
  const cfg::StationData* row_ = nullptr;
  std::optional<std::pair<int32_t, int32_t>> zhenFa_;
  Scope listeners_;
  bool subscribed_ = false;
};

}  // namespace kestrune
