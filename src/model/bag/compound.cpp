// Merging three equal items into one of the next quality.
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/bag/bag_model.h"
#include "model/progress_types.h"

namespace kestrune {

int32_t BagModel::ShipCompound(uint64_t id, bool bsave) {
  auto ship = GetSpaceShip(id);
  if (!ship) return 0;
  ship->LogString();
  std::vector<uint64_t> partners;
  for (const auto& [otherId, other] : ships_) {
    other->LogString();
    if (otherId == id || other->DataId() != ship->DataId() || other->Quality() != ship->Quality()) continue;
    if (!other->IsNew()) continue;
    partners.push_back(otherId);
    if (partners.size() == 2) break;
  }
  if (partners.size() < 2) return 0;
  ship->m_ArchItem().set_quality(ship->Quality() + 1);
  // The quality bonus for turrets follows the new quality at once.
  ship->CorrectionAttachProp();
  ship->Refresh();
  for (uint64_t p : partners) DeleteSpaceShip(p);
  if (bsave) hooks_.SaveGameData();
  return 1;
}

int32_t BagModel::TurretCompound(uint64_t id, bool bsave) {
  auto turret = GetTurret(id);
  if (!turret) return 0;
  std::vector<uint64_t> partners;
  for (const auto& [otherId, other] : turrets_) {
    if (otherId == id || other->DataId() != turret->DataId() || other->Quality() != turret->Quality())
      continue;
    if (other->State() != static_cast<int32_t>(eItemState::Normal) || other->m_ArchItem().level() != 1)
      continue;
    partners.push_back(otherId);
    if (partners.size() == 2) break;
  }
  if (partners.size() < 2) return 0;
  turret->m_ArchItem().set_quality(turret->Quality() + 1);
  turret->Refresh();
  for (uint64_t p : partners) DeleteTurret(p);
  if (bsave) hooks_.SaveGameData();
  if (auto link = turret->Ship()) {
    if (auto ship = GetSpaceShip(static_cast<const SpaceShipItemInfo&>(*link).ID())) ship->RefreshPower();
  }
  EventMgr::Dispatch(EventDefine::Achievement_Msg, AchievementType::WeaponPower, turret->m_Power);
  return turret->Quality();
}

}  // namespace kestrune
