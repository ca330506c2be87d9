/*
 * Builds four slot cells, fills them from a ship's record and writes changes back to that record.
 * A tap goes out as an event instead of being handled on the spot, and SelTurret, which listens
 * for that event, moves the selection or treats a repeat as a request to unmount. SetTurret and
 * SetTurretLock then change cell and record together, so the two stay in step. Refresh has to
 * supply a ship before anything can be written.
 */
#include "ui/loadout/ship_slots.h"

#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/hub/game_model.h"
#include "model/items/space_ship_item_info.h"
#include "platform/host/log.h"
#include "ui/common/item_parts.h"

namespace kestrune {

ShipSlotRow::ShipSlotRow(scene::Node* trans, int32_t first) : transform_(trans), first_(first) {
  const float y = first == 0 ? 1.f : -15.f;
  for (int32_t i = 0; i < 4; ++i) {
    scene::Node* cell = NewCell(GameDef::TurretItemPrefab, trans);
    if (cell) cell->SetName("TurretItem" + std::to_string(i));
    Cell(i).Init(cell, {0, 0, first + i}, true, [this](int3 l) { OnItemClick(l); });
    // The x offsets come to -225, -75, 75 and 225, so the four cells sit evenly about the middle
    // of the row.
    PlaceCell(cell, {150.f * static_cast<float>(i) - 225, y});
  }
  Listen(EventDefine::UI_AttachTurretClick, [this](int32_t index, int32_t) { SelTurret(index); });
}

void ShipSlotRow::Refresh(const std::shared_ptr<SpaceShipItemInfo>& ship) {
  m_spaceShipItemInfo = ship;
  if (!ship) return;
  const auto& arch = ship->m_ArchSpaceShipItem();
  for (int32_t i = 0; i < 4; ++i) {
    if (first_ == 0) {
      Cell(i).Show(i < ship->m_MaxTurretNum);
      Cell(i).SetItemData(i < arch.mturrets_size() ? arch.mturrets(i) : 0);
    } else {
      const auto& kinds = ship->m_SpaceShipData().OriginalTurret;
      Cell(i).SetOrig(i < static_cast<int32_t>(kinds.size()) ? kinds[static_cast<size_t>(i)] : 0);
      Cell(i).SetItemData(i < arch.moriginalturrets_size() ? arch.moriginalturrets(i) : 0);
    }
  }
}

void ShipSlotRow::OnItemClick(int3 location) {
  int32_t kind = 0;
  if (first_ == 4 && m_spaceShipItemInfo) {
    const auto& kinds = m_spaceShipItemInfo->m_SpaceShipData().OriginalTurret;
    // Here z runs from 4 to 7, so slot 6 reads kinds[2]; a slot without an entry sends kind 0.
    const auto k = static_cast<size_t>(location.z - 4);
    kind = k < kinds.size() ? kinds[k] : 0;
  }
  EventMgr::Dispatch(EventDefine::UI_AttachTurretClick, location.z, kind);
}

void ShipSlotRow::SelTurret(int32_t index) {
  if (index == curSel) {
    // The row that does not own the index stays silent, so one repeated tap raises one double
    // click event. A repeated -1 also ends here.
    if (index < 0 || !Mine(index)) return;
    UI_StationTurret_Item& cell = Cell(index - first_);
    // Read before the cell is overwritten with 1, because the event must carry the turret that was
    // shown.
    const uint64_t shown = cell.GetItemID();
    log::Debug("{} UI_AttachTurretDoubleClick/{}", curSel, index);
    cell.SetItemData(1);
    EventMgr::Dispatch(EventDefine::UI_AttachTurretDoubleClick, index, shown);
    return;
  }
  if (Mine(curSel)) Cell(curSel - first_).SetItemSelected(false);
  curSel = index;
}

uint64_t ShipSlotRow::GetCurSelItem() const {
  if (!Mine(curSel)) return 0;
  return Turrets[static_cast<size_t>(curSel - first_)].GetItemID();
}

void ShipSlotRow::WriteSlot(int32_t index, uint64_t id) {
  if (!m_spaceShipItemInfo) return;
  auto& arch = m_spaceShipItemInfo->m_ArchSpaceShipItem();
  auto* slots = first_ == 0 ? arch.mutable_mturrets() : arch.mutable_moriginalturrets();
  if (index >= 0 && index < slots->size()) slots->Set(index, id);
}

void ShipSlotRow::SetTurret(uint64_t id) {
  if (!Mine(curSel) || !m_spaceShipItemInfo) return;
  const int32_t i = curSel - first_;
  WriteSlot(i, id);
  Cell(i).SetItemData(id);
  // 0 and 1 are slot states, not turret ids: they are stored and shown, but there is nothing to
  // attach.
  if (id <= 1) return;
  if (first_ == 4) log::Debug("attch turret index={}", curSel);
  if (auto turret = GameApp::Models().bag.GetTurret(id)) {
    turret->AttachSpaceShip(m_spaceShipItemInfo);
    const int32_t x = m_spaceShipItemInfo->Location().x;
    // Mounted slots are located in pairs, so slot 3 becomes (x, 1, 1). Original slots share the
    // middle value 2, so slot 6 becomes (x, 2, 2).
    if (first_ == 0)
      turret->SetLocation(x, curSel / 2, curSel % 2);
    else
      turret->SetLocation(x, 2, i);
  }
}

void ShipSlotRow::SetTurretLock(int32_t index, int32_t state) {
  const int32_t i = index - first_;
  // The window passes the right neighbour of a slot; for slot 3 that is 4, which the mounted row
  // ignores.
  if (i < 0 || i >= 4) return;
  Cell(i).SetItemData(static_cast<uint64_t>(state));
  WriteSlot(i, static_cast<uint64_t>(state));
}

void ShipSlotRow::SetActive(bool on) { SetShown(transform_.get(), on); }

void ShipSlotRow::Destroy() {
  EndScope();
  m_spaceShipItemInfo = nullptr;
  for (auto& cell : Turrets) cell.Destroy();
}

}  // namespace kestrune
