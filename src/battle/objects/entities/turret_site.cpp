/*
 * Links a mount to its turret and passes taps on to it. SetSiteInfo has to come before OnInit,
 * which reads the ship config id to decide whether the plate shows. SetTurret then stores an id
 * and a pointer; the tap handlers go by the id, so they also work on a cell that has no pointer.
 */
#include "battle/objects/entities/turret_site.h"

#include <string>
#include <vector>

#include "battle/objects/entities/battle_components.h"
#include "core/entity/entity_extension.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/render/components/model_view.h"
#include "services/camera/camera_manager.h"

namespace kestrune::battle {

void TurretSite::Init() {
  EntityBase::Init();
  LookAtDummy = FollowDummy = nullptr;
  AddComponent<HightLightComponent>();
}

void TurretSite::AddListener() {
  ListenEvent(scope(), EntityEvent::Select, [this](bool selected) { OnSelect(selected); });
  ListenEvent(scope(), EntityEvent::DoubleSelect, [this] { OnDoubleSelect(); });
}

void TurretSite::OnInit(const std::any& user_data) {
  EntityBase::OnInit(user_data);
  scene::Node* node = SceneNode();
  node->SetName(std::to_string(Id));
  LookAtDummy = node->FindDeep("LookAtDummy");
  FollowDummy = node->FindDeep("FollowDummy");
  bool plate = ShipConfigID < BigShipConfigId;
  std::vector<render::PartMesh*> meshes;
  node->GetInChildren(meshes);
  // The meshes are set both ways, so a site hidden for a large ship gets its plate back when used
  // for a small one: 209 shows it, 210 does not, and the station's 0 does.
  for (auto* m : meshes) m->SetEnabled(plate);
}

void TurretSite::Clear() {
  EntityBase::Clear();
  TurretId = 0;
  Turret = nullptr;
  LookAtDummy = FollowDummy = nullptr;
}

void TurretSite::SetSiteInfo(uint64_t parentId, eTurretSiteType type, int shipConfigId) {
  ParentId = parentId;
  TurretSiteType = type;
  ShipConfigID = shipConfigId;
  bool station = type == eTurretSiteType::Station;
  EntityGroup = station ? "StationSite" : "SpaceShipSite0";
  PrefabPath = station ? StationPrefab : ShipPrefab;
}

void TurretSite::SetTurret(uint64_t turretId, TurretBase* turret) {
  TurretId = turretId;
  Turret = turret;
}

EntityBase* TurretSite::GetSiteParrent() const { return EntityExtension::GetEntity(ParentId); }

void TurretSite::OnSelect(bool selected) {
  if (TurretId == 0) return;
  // Looking the turret up by id each time means that one already removed is simply not found.
  EntityBase* turret = EntityExtension::GetEntity(TurretId);
  if (!turret) return;
  log::Info("OnSelect={}", selected ? "True" : "False");
  turret->Dispatch(EntityEvent::Select, selected);
}

void TurretSite::OnDoubleSelect() {
  // Hides the owner's bubble whether or not a turret is found, since the camera moves close in
  // both cases.
  EventMgr::Dispatch(EventDefine::ShowForceField, ParentId, false);
  EntityBase* turret = TurretId ? EntityExtension::GetEntity(TurretId) : nullptr;
  if (turret) {
    turret->Dispatch(EntityEvent::LookAtTurret);
    return;
  }
  glm::vec3 offset = TurretSiteType == eTurretSiteType::SpaceShip ? CameraManager::SiteFollowOffsets[0]
                                                                  : CameraManager::SiteFollowOffsets[1];
  EventMgr::Dispatch(EventDefine::ChangeVirtualCamera, eCameraType::Ship, Id, FollowDummy.get(),
                     LookAtDummy.get(), offset);
}

}  // namespace kestrune::battle
