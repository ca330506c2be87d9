/*
 * Runs the escort ships from save slot to battle. SpaceShipsManager creates and places them; each
 * ship posts its shield sphere to the simulation and creates its bubble, while ShipWeaponComp
 * fills the turret sites. Shield events then come back by ship id, changing the item's shield or
 * marking the ship as destroyed, and the impregnable skill's figures go out again as a command.
 * IndexLocation ties these together: it selects the runtime shield state, the statistics slot and
 * the turrets' address.
 */
#include "battle/objects/entities/space_ship.h"

#include <algorithm>
#include <string>

#include "battle/bridge/command_help.h"
#include "battle/objects/entities/battle_objects.h"
#include "battle/objects/entities/force_field.h"
#include "battle/objects/entities/save_view.h"
#include "battle/objects/entities/turret_base.h"
#include "battle/objects/entities/turret_site.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/entity/entity_extension.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/utils/tools_utils.h"
#include "model/hub/game_model.h"
#include "model/items/space_ship_item_info.h"
#include "platform/scene/collider.h"
#include "services/camera/camera_manager.h"

namespace kestrune::battle {

namespace {
constexpr glm::vec3 kShipSiteScale{8, 5, 12};
constexpr int kImpregnableSkill = 304;
constexpr int kImpregnableSigil = 16;
constexpr int kBuiltInSiteId = 5;
constexpr float kTurretLift = 6;
}  // namespace

void SpaceshipPropertyComp::SetInfo(std::shared_ptr<ItemInfoBase> info) {
  // An item of another kind is ignored and leaves the current one in place.
  if (auto ship = std::dynamic_pointer_cast<kestrune::SpaceShipItemInfo>(info)) SpaceShipItemInfo = ship;
}

void SpaceshipPropertyComp::Clear() {
  CompPropertyBase::Clear();
  SpaceShipItemInfo.reset();
}

// Sites come first because turrets find theirs by position in m_AttachTrans, which follows the
// order of Platform's children. Both ways out send TurretInitOK, since the battle's start gate
// counts ships and would otherwise wait for one without a model or item.
void ShipWeaponComp::OnEntityInit() {
  auto* ship = static_cast<SpaceShipBase*>(owner());
  m_AttachTrans.clear();
  m_Turrets.clear();
  scene::Node* node = ship->SceneNode();
  auto& info = ship->Property->SpaceShipItemInfo;
  if (!node || !info) {
    EventMgr::Dispatch(EventDefine::TurretInitOK, false, ship->Id);
    return;
  }
  if (scene::Node* platform = node->FindDeep("Platform"))
    for (auto& child : platform->children()) {
      TurretSite* site = CreateSite(ship->Id, eTurretSiteType::SpaceShip, ship->ConfigId);
      if (!site) continue;
      site->SetPosition(child->WorldPosition());
      site->SetRotation(child->WorldRotation());
      site->SetLocalScale(kShipSiteScale);
      site->SetParent(ship->Id);
      m_AttachTrans.push_back(site);
    }
  auto& record = info->m_ArchSpaceShipItem();
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 2; ++column) {
      // Row 1, column 0 reads entry 2 of the saved turrets and uses the third site.
      int index = 2 * row + column;
      uint64_t id = index < record.mturrets_size() ? record.mturrets(index) : 0;
      // Ids 0 and 1 stand for no turret, and an entry without a matching site is skipped.
      if (id < 2 || index >= static_cast<int>(m_AttachTrans.size())) continue;
      TurretSite* site = m_AttachTrans[index];
      TurretBase* turret = CreateTurret(id);
      if (!turret) continue;
      turret->SetSite(site->Id, {ship->IndexLocation, row, column});
      glm::vec3 at = site->Position();
      // A rocket turret sits halfway between its own site and the next in the list: with sites at
      // x 10 and 20 it stands at 15. On the last site there is no next one, so it stays on its
      // own.
      if (turret->IsRocket() && index + 1 < static_cast<int>(m_AttachTrans.size()))
        at = (at + m_AttachTrans[index + 1]->Position()) * 0.5f;
      turret->SetPosition(at + glm::vec3(0, kTurretLift, 0));
      turret->SetRotation(site->Rotation());
      site->SetTurret(turret->Id, turret);
      m_Turrets.push_back(turret);
      turret->SetParent(ship->Id);
    }
  if (scene::Node* orig = node->FindDeep("OrigPlatform"))
    for (int index = 0; index < 4 && index < static_cast<int>(orig->children().size()); ++index) {
      uint64_t id = index < record.moriginalturrets_size() ? record.moriginalturrets(index) : 0;
      if (id < 2) continue;
      TurretBase* turret = CreateTurret(id);
      if (!turret) continue;
      // Built-in turrets have no TurretSite: they share one fixed site id and use row 2, past the
      // two site rows, with their index as column.
      turret->SetSite(kBuiltInSiteId, {ship->IndexLocation, 2, index});
      turret->SetPosition(orig->children()[index]->WorldPosition());
      turret->SetRotation(orig->children()[index]->WorldRotation());
      m_Turrets.push_back(turret);
      turret->SetParent(ship->Id);
    }
  EventMgr::Dispatch(EventDefine::TurretInitOK, false, ship->Id);
}

void ShipWeaponComp::Clear() {
  // Removal is requested by id, so the events must go out before the lists are emptied.
  for (TurretSite* site : m_AttachTrans) EventMgr::Dispatch(EventDefine::RemoveEntity, site->Id);
  for (TurretBase* turret : m_Turrets) EventMgr::Dispatch(EventDefine::RemoveEntity, turret->Id);
  m_AttachTrans.clear();
  m_Turrets.clear();
  ComponentBase::Clear();
}

void ShipWeaponComp::SetTurretEnable(bool enable) {
  for (TurretBase* turret : m_Turrets) turret->Dispatch(EntityEvent::TurretEnable, enable);
}

void SpaceShipBase::CreateFromRow(int configId) {
  const cfg::SpaceShipData* row = GameApp::Config().Tables().TbSpaceShipData().GetOrDefault(configId);
  // Without a row the group and prefab path stay as they were.
  if (!row) return log::Error("no ship row {}", configId);
  EntityGroup = ToolsUtils::GetLastName(row->Prefab);
  PrefabPath = std::string(GameDef::SpaceShipPrefabPath) + row->Prefab;
}

void SpaceShipBase::Init() {
  EntityBase::Init();
  Property = AddComponent<SpaceshipPropertyComp>();
  // The same component under its base type, for code that knows only EntityBase.
  PropertyComp = Property;
  shipWeaponComp = AddComponent<ShipWeaponComp>();
  m_CompFlame = AddComponent<CompFlame>();
  AddComponent<HightLightComponent>();
  CollisionDummy = ForceFieldDummy = LookAtDummy = FollowDummy = nullptr;
  bForceFieldDestroy = false;
}

void SpaceShipBase::AddListener() {
  ListenEvent(scope(), EntityEvent::DoubleSelect, [this] { OnDoubleSelect(); });
  // The turrets do not hear the ship's own entity events, so aiming is passed on to each mounted
  // turret here.
  ListenEvent(scope(), EntityEvent::RecticleShip, [this](bool controlled) {
    for (TurretBase* t : shipWeaponComp->m_Turrets) t->Dispatch(EntityEvent::RecticleTurret, controlled);
  });
  ListenEvent(scope(), EntityEvent::RecticlePosition, [this](EntityRef e, glm::vec3 p) {
    for (TurretBase* t : shipWeaponComp->m_Turrets) t->Dispatch(EntityEvent::RecticlePosition, e, p);
  });
  Listen(scope(), EventDefine::ChangeVirtualCamera, this, &SpaceShipBase::OnChangeVirtualCamera);
  Listen(scope(), EventDefine::Ecs_ForceFieldFlicker, this, &SpaceShipBase::OnForceFieldFlicker);
  Listen(scope(), EventDefine::EcS_ForceFieldDestroy, this, &SpaceShipBase::OnForceFieldDestroy);
  Listen(scope(), EventDefine::ImpregrableUsing, this, &SpaceShipBase::OnImpregrableUsing);
  Listen(scope(), EventDefine::UI_BackLookShip, this, &SpaceShipBase::OnBackLookShip);
}

void SpaceShipBase::OnInit(const std::any& user_data) {
  EntityBase::OnInit(user_data);
  scene::Node* node = SceneNode();
  node->SetName(std::to_string(Id));
  CollisionDummy = node->FindDeep("CollisionDummy");
  ForceFieldDummy = node->FindDeep("ForceFieldDummy");
  LookAtDummy = node->FindDeep("LookAtDummy");
  FollowDummy = node->FindDeep("FollowDummy");
  auto& info = Property->SpaceShipItemInfo;
  // Without an item or a collision dummy no sphere is posted, though the bubble below can still
  // appear.
  if (info && CollisionDummy) {
    auto& cmd = CommandHelp::Instance().Acquire<ctoe_ForceField>();
    cmd.Position = CollisionDummy->WorldPosition();
    // The dummy's scale is a diameter: a scale of 40 gives a radius of 20.
    cmd.Radius = CollisionDummy->scale.x * 0.5f;
    cmd.ForceFieldComp = {};
    cmd.ForceFieldComp.Id = Id;
    // Slots follow the turrets' 56, so the ship in slot 3 reports under 59.
    cmd.ForceFieldComp.StatisticsIndex = StatisticsSlot();
    cmd.ForceFieldComp.Attack = static_cast<int>(info->m_Attack.FinalVal());
    cmd.ForceFieldComp.Defense = static_cast<int>(info->m_Defense.FinalVal());
    // The inner cast drops the fraction: 120.7 is sent as 120.
    cmd.ForceFieldComp.Shield = static_cast<float>(static_cast<int>(info->m_Shield.FinalVal()));
    cmd.ForceFieldComp.DefScale = 1;
    CommandHelp::Instance().CToECommand(cmd);
    int slot = StatisticsSlot();
    GameApp::Models().statistics.Fire(slot, std::to_string(slot), slot, 0);
  }
  forceField = CreateForceField();
  if (forceField && ForceFieldDummy) {
    forceField->SetPosition(ForceFieldDummy->WorldPosition());
    forceField->SetRotation(ForceFieldDummy->WorldRotation());
    forceField->SetLocalScale(ForceFieldDummy->scale);
    // The bubble matches events against this id. Left at 0, it would miss this ship's hide and
    // impregnable events.
    forceField->SetParentId(Id);
    forceField->SetParent(Id);
  }
  ColliderType = GetColliderType();
}

void SpaceShipBase::OnUpdate(float elapsed, float real_elapsed) {
  EntityBase::OnUpdate(elapsed, real_elapsed);
  // OnForceFieldDestroy only raises the flag; the guns and the fire change here, once, because the
  // flag is cleared first.
  if (!bForceFieldDestroy) return;
  bForceFieldDestroy = false;
  EventMgr::Dispatch(EventDefine::ShowForceField, Id, false);
  shipWeaponComp->SetTurretEnable(false);
  m_CompFlame->ShowFlame(1);
}

void SpaceShipBase::Clear() {
  EntityBase::Clear();
  shipWeaponComp = nullptr;
  m_CompFlame = nullptr;
  forceField = nullptr;
  Property = nullptr;
  CollisionDummy = ForceFieldDummy = LookAtDummy = FollowDummy = nullptr;
  bForceFieldDestroy = false;
}

void SpaceShipBase::OnDoubleSelect() {
  // Showing works for all bubbles whatever the owner, so 0 will do. One hidden for an earlier view
  // returns before the camera moves.
  EventMgr::Dispatch(EventDefine::ShowForceField, uint64_t{0}, true);
  EventMgr::Dispatch(EventDefine::ChangeVirtualCamera, eCameraType::Ship, Id, FollowDummy.get(),
                     LookAtDummy.get(), ShipViewOffset);
}

void SpaceShipBase::OnBackLookShip() {
  auto* camera = GameApp::Installed().camera;
  // Every ship hears this event; only the one the camera is looking at answers.
  if (camera && camera->GetLookEntity() == this) OnDoubleSelect();
}

// The id is not compared, so a switch to any ship's view shifts the collider centre of every
// listening ship. The top view puts it back to zero, and other camera types leave it alone.
void SpaceShipBase::OnChangeVirtualCamera(eCameraType type, uint64_t, scene::Node*, scene::Node*, glm::vec3) {
  scene::Node* node = SceneNode();
  if (!node) return;
  bool box = ColliderType == 2;
  glm::vec3 center;
  if (type == eCameraType::Ship)
    center = box ? glm::vec3(0, -10, 15) : glm::vec3(0, -11, 15);
  else if (type == eCameraType::Top)
    center = glm::vec3(0);
  else
    return;
  if (box) {
    if (auto* c = node->Get<scene::BoxCollider>()) c->center = center;
  } else if (auto* c = node->Get<scene::SphereCollider>()) {
    c->center = center;
  }
}

void SpaceShipBase::OnForceFieldFlicker(uint64_t id, float change, bool) {
  if (id != Id || !Property->SpaceShipItemInfo) return;
  // A change of zero is recorded in the statistics as a shot and a bullet; other changes only move
  // the shield.
  if (change == 0) {
    int slot = StatisticsSlot();
    GameApp::Models().statistics.Fire(slot, std::to_string(slot), slot, 0);
    GameApp::Models().statistics.Bullet(slot);
  }
  Property->SpaceShipItemInfo->ChangeShield(change);
}

void SpaceShipBase::OnForceFieldDestroy(uint64_t id) {
  if (id != Id) return;
  bForceFieldDestroy = true;
  // The entry SpaceShipsManager::Init enabled for this slot.
  GameApp::Models().runTime.ForceFieldStates[IndexLocation].IsEnable = false;
}

// Raises the ship's figures when the skill starts and clears them when it ends. Either way the
// simulation must be told, as it works from the numbers it was sent.
void SpaceShipBase::OnImpregrableUsing(uint64_t id, bool busing) {
  if (id != Id || !Property->SpaceShipItemInfo) return;
  auto& info = *Property->SpaceShipItemInfo;
  auto& figures = GameApp::Models().statistics;
  int sigil = 0;
  if (busing) {
    if (auto skill = GameApp::Models().skills.GetSkillItem(kImpregnableSkill)) {
      const float before = info.m_Attack.FinalVal();
      // The parameter is a percentage: 50 on a prime attack of 200 gives a dynamic value of 100.
      info.m_Attack.SetDynamicVal(skill->m_Param1[0].FinalVal() / 100 * info.m_Attack.PrimeVal());
      const float after = info.m_Attack.FinalVal();
      // The boost is the share of the new attack owed to the skill: from 200 to 300 it is 1 - 200
      // / 300, about 0.33. With no gain it is 0, which also avoids a division by zero.
      figures.SetBoost(StatisticsSlot(), after > before ? 1 - before / after : 0, kImpregnableSkill);
      info.m_Defense.SetDynamicVal(info.m_Defense.PrimeVal() * skill->m_Attack.FinalVal() / 100);
      const float restore = info.m_Shield.PrimeVal() * skill->m_Param1[1].FinalVal() / 100;
      // Only shield that was really missing is credited: a restore of 300 at 900 of 1000 counts as
      // 100. It is worked out before the event below, which changes the current shield.
      figures.OnCredit(kImpregnableSkill, std::min(restore, info.m_Shield.FinalVal() - info.m_CurShield), -1);
      // The ship hears its own event and adds the restore in OnForceFieldFlicker; the false keeps
      // the bubble from flashing as if struck.
      EventMgr::Dispatch(EventDefine::Ecs_ForceFieldFlicker, Id, restore, false);
    }
    // Set even when the skill item is not found, so the command still carries the sigil.
    sigil = kImpregnableSigil;
  } else {
    info.DynamicPropertyClean();
    figures.SetBoost(StatisticsSlot(), 0, kImpregnableSkill);
  }
  auto& cmd = CommandHelp::Instance().Acquire<ctoe_ChangeForceFiled>();
  cmd.ForceFiledId = Id;
  cmd.Attack = static_cast<int>(info.m_Attack.FinalVal());
  cmd.Defense = static_cast<int>(info.m_Defense.FinalVal());
  cmd.Shield = info.m_CurShield;
  cmd.Pos = ForceFieldDummy ? ForceFieldDummy->WorldPosition() : Position();
  // A fixed radius, unlike the first command, which took it from the collision dummy.
  cmd.Radius = 200;
  cmd.sigil = sigil;
  cmd.busing = busing;
  CommandHelp::Instance().CToECommand(cmd);
}

glm::vec3 SpaceShipsManager::SlotPosition(int row, int column) {
  // The columns mirror each other and spread with the row: row 0 stands at x -99 and 99, row 3 at
  // -171 and 171. The row must be 0 to 3, as pos_z has four entries.
  float x = (static_cast<float>(column) - 0.5f) * 2 * (24 * static_cast<float>(row) + 99);
  return {x, -16, pos_z[row]};
}

void SpaceShipsManager::Init() {
  // A repeated Init keeps the existing listener, so a cast on all ships is not answered twice.
  if (!listen_) {
    listen_ = std::make_unique<Scope>();
    Listen(*listen_, EventDefine::AllImpregrableForceField, this,
           &SpaceShipsManager::AllImpregrableForceField);
  }
  SpaceShips = {};
  for (int row = 0; row < GameDef::m_MaxShipRow; ++row)
    for (int column = 0; column < GameDef::m_MaxShipColumn; ++column) {
      int slot = row * 2 + column;
      uint64_t bagId = ShipSlot(slot);
      // Locked (0) and open (1) slots hold no ship and stay null in the grid.
      if (bagId < 2) continue;
      SpaceShipBase* ship = CreateSpaceShip(bagId);
      if (!ship) continue;
      // The index must be the save slot: row 2, column 1 is slot 5, and the runtime state below
      // uses the same number.
      ship->IndexLocation = slot;
      ship->SetPosition(SlotPosition(row, column));
      ship->SetRotationY(SlotYaw(column));
      SpaceShips[row][column] = ship;
      auto& state = GameApp::Models().runTime.ForceFieldStates[slot];
      state.IsEnable = true;
      state.Pos = ship->Position();
      state.ForceFieldId = ship->Id;
    }
}

// Dropping the scope lets the next Init subscribe again; the grid keeps its pointers until then.
void SpaceShipsManager::Destroy() { listen_.reset(); }

void SpaceShipsManager::AllImpregrableForceField(float lifetime) {
  for (auto& row : SpaceShips)
    for (SpaceShipBase* ship : row)
      if (ship) EventMgr::Dispatch(EventDefine::ImpregrableForceField, ship->Id, lifetime);
}

}  // namespace kestrune::battle
