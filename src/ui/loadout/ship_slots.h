#pragma once
// The ship panel's two rows of turret slots: the mounted slots (indices 0..3) and the original
// slots (4..7), which take only the turret kind the ship's row names for each. Both rows hear
// every slot tap, so they share one selection in that index space; each acts on its own
// indices. A second tap on the selected slot shows it open and asks the shipyard to unmount.
#include <array>
#include <memory>

#include "core/ui/listener_owner.h"
#include "ui/loadout/station_cells.h"

namespace kestrune {

class SpaceShipItemInfo;

class ShipSlotRow : public ListenerOwner {
 public:
  ShipSlotRow(scene::Node* trans, int32_t first);
  virtual ~ShipSlotRow() { Destroy(); }
  ShipSlotRow(const ShipSlotRow&) = delete;
  ShipSlotRow& operator=(const ShipSlotRow&) = delete;

  void Refresh(const std::shared_ptr<SpaceShipItemInfo>& ship);
  void SelTurret(int32_t index);
  uint64_t GetCurSelItem() const;
  int32_t GetCurSel() const { return curSel; }
  void SetTurret(uint64_t id);
  void SetTurretLock(int32_t index, int32_t state);
  void SetActive(bool on);
  void Destroy();
  UI_StationTurret_Item& Cell(int32_t i) { return Turrets[static_cast<size_t>(i)]; }

 protected:
  scene::Node* ListenRoot() const override { return transform_.get(); }

 private:
  bool Mine(int32_t index) const { return index >= first_ && index < first_ + 4; }
  void OnItemClick(int3 location);
  // Slot `index` of this row in the ship's record.
  void WriteSlot(int32_t index, uint64_t id);

  scene::NodeRef transform_;
  int32_t first_;
  std::array<UI_StationTurret_Item, 4> Turrets;
  std::shared_ptr<SpaceShipItemInfo> m_spaceShipItemInfo;
  int32_t curSel = -1;
};

// The mounted slots.
class UI_AttachTurret : public ShipSlotRow {
 public:
  explicit UI_AttachTurret(scene::Node* trans) : ShipSlotRow(trans, 0) {}
};

// The original slots.
class UI_OrigTurret : public ShipSlotRow {
 public:
  explicit UI_OrigTurret(scene::Node* trans) : ShipSlotRow(trans, 4) {}
};

}  // namespace kestrune
