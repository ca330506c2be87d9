/*
 * Builds battle objects in a fixed order: SetEntity takes ownership of the fresh object and
 * returns a raw pointer, or null, which the rest of the function works on. For turrets and ships
 * the bag id finds an item view, and the view's DataId serves as config id. The station and the
 * sites have no config row here and go in under 0.
 */
#include "battle/objects/entities/battle_objects.h"

#include "battle/objects/entities/entity_factory.h"
#include "battle/objects/entities/force_field.h"
#include "battle/objects/entities/space_ship.h"
#include "battle/objects/entities/station_platform.h"
#include "battle/objects/entities/turret_base.h"
#include "battle/objects/entities/turret_site.h"
#include "core/app/game_app.h"
#include "core/entity/entity_extension.h"
#include "model/hub/game_model.h"

namespace kestrune::battle {

StationPlatfrom* CreateStation() {
  auto* station =
      static_cast<StationPlatfrom*>(EntityExtension::SetEntity(EntityExtension::Take<StationPlatfrom>(), 0));
  if (!station) return nullptr;
  EntityExtension::Ready(*station);
  EntityExtension::Show(*station);
  return station;
}

TurretSite* CreateSite(uint64_t parentId, eTurretSiteType type, int shipConfigId) {
  auto site = EntityExtension::Take<TurretSite>();
  // The site info goes in while the unique_ptr still owns the site; after the move only raw may be
  // used.
  site->SetSiteInfo(parentId, type, shipConfigId);
  auto* raw = static_cast<TurretSite*>(EntityExtension::SetEntity(std::move(site), 0));
  if (raw) EntityExtension::Show(*raw);
  return raw;
}

ForceField* CreateForceField() {
  auto* field = static_cast<ForceField*>(
      EntityExtension::SetEntity(EntityFactory::GetForceField(static_cast<int>(eForceFieldType::Normal)),
                                 static_cast<int>(eForceFieldType::Normal)));
  if (field) EntityExtension::Show(*field);
  return field;
}

TurretBase* CreateTurret(uint64_t bagId) {
  auto view = GameApp::Models().bag.GetTurret(bagId);
  if (!view) {
    log::Warn("no turret {} in the bag", bagId);
    return nullptr;
  }
  // The factory chooses by config id, not bag id: a view with DataId 109 gets null here, because
  // turret ids end at 108.
  auto object = EntityFactory::GetTurret(view->DataId());
  if (!object) return nullptr;
  auto* turret = dynamic_cast<TurretBase*>(EntityExtension::SetEntity(std::move(object), view->DataId()));
  if (!turret) return nullptr;
  EntityExtension::Ready(*turret);
  if (auto* property = dynamic_cast<CompPropertyBase*>(turret->PropertyComp)) property->SetInfo(view);
  EntityExtension::Show(*turret);
  return turret;
}

SpaceShipBase* CreateSpaceShip(uint64_t bagId) {
  auto view = GameApp::Models().bag.GetSpaceShip(bagId);
  if (!view) {
    log::Warn("no ship {} in the bag", bagId);
    return nullptr;
  }
  view->Refresh();
  auto object = EntityFactory::GetSpaceShip(bagId);
  auto* ship = static_cast<SpaceShipBase*>(object.get());
  // Group and prefab path come from the config row and are set before the ship is registered.
  ship->CreateFromRow(view->DataId());
  auto* raw = static_cast<SpaceShipBase*>(EntityExtension::SetEntity(std::move(object), view->DataId()));
  if (!raw) return nullptr;
  EntityExtension::Ready(*raw);
  // Property is assigned in SpaceShipBase::Init and is null before that. ShipWeaponComp mounts
  // nothing without this view.
  raw->Property->SetInfo(view);
  EntityExtension::Show(*raw);
  return raw;
}

}  // namespace kestrune::battle
