/*
 * Builds the player's turrets and connects them to the battle. Init takes group and template path
 * from the table row and adds the property and control components; OnInit finds the camera dummies
 * once there is a scene node and then announces the turret. Card buffs and the craft's ultimate
 * reach the same attack and cool-time values through different setters. RegisterTurrets has to run
 * before a BattleSimulation is made, because its constructor copies the hooks filled here.
 */
#include "battle/objects/turrets/turrets.h"

#include "battle/objects/bullets/bullets.h"
#include "battle/objects/entities/turret_site.h"
#include "battle/objects/turrets/enemy_turrets.h"
#include "battle/objects/turrets/turret_parts.h"
#include "battle/objects/worlds/battle_simulation.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/entity/entity_extension.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/utils/tools_utils.h"
#include "model/items/small_items.h"
#include "model/items/turret_item_info.h"
#include "services/camera/camera_manager.h"

namespace kestrune::battle {

namespace {
constexpr glm::vec3 kTurretFollowOffset{0, 30, -40};
enum eCardType : int { CardAttack = 1, CardCoolTime = 2 };

template <class T>
void RegisterTurret(int type) {
  EntityExtension::RegisterKind(eEntityKind::Turret, type, [](int64_t) -> std::unique_ptr<EntityBase> {
    return EntityExtension::Take<T>();
  });
}
}  // namespace

void PlayerTurret::Init() {
  TurretBase::Init();
  // Without a row for ConfigId the group and path stay as they were, and the components are added
  // all the same.
  if (const auto* row = GameApp::Config().Tables().TbTurretData().GetOrDefault(ConfigId)) {
    EntityGroup = ToolsUtils::GetLastName(row->Prefab);
    PrefabPath = std::string(GameDef::TurretPrefabPath) + row->Prefab;
  }
  AddComponent<HightLightComponent>();
  // The inherited PropertyComp and this class's Property name the same component; both are set
  // before the control is added, so it can already find them.
  Property = AddComponent<TurretPropertyComp>();
  PropertyComp = Property;
  CompTurret = AddControl();
}

void PlayerTurret::OnInit(const std::any& user_data) {
  TurretBase::OnInit(user_data);
  if (scene::Node* root = SceneNode()) {
    LookAtDummy = root->FindDeep("LookAtDummy");
    FollowDummy = root->FindDeep("FollowDummy");
  }
  // Sent last, so a listener that turns the camera to this turret at once finds the dummies
  // already looked up.
  EventMgr::Dispatch(EventDefine::TurretInitOK, false, Id);
}

void PlayerTurret::AddListener() {
  ListenEvent(scope(), EntityEvent::LookAtTurret, [this] { OnLookAtTurret(); });
}

void PlayerTurret::Clear() {
  TurretBase::Clear();
  // The buff, ultimate and relic-control methods test these pointers, so on a cleared turret they
  // do nothing.
  CompTurret = nullptr;
  Property = nullptr;
  LookAtDummy = FollowDummy = nullptr;
}

void PlayerTurret::OnLookAtTurret() {
  EventMgr::Dispatch(EventDefine::ChangeVirtualCamera, eCameraType::Turret, Id, FollowDummy.get(),
                     LookAtDummy.get(), kTurretFollowOffset);
}

eTurretSiteType PlayerTurret::GetTurretSiteType() const {
  auto* site = dynamic_cast<TurretSite*>(EntityExtension::GetEntity(SiteId));
  return site ? site->TurretSiteType : eTurretSiteType::Station;
}

EntityBase* PlayerTurret::GetTurretParrent() const {
  auto* site = dynamic_cast<TurretSite*>(EntityExtension::GetEntity(SiteId));
  return site ? site->GetSiteParrent() : nullptr;
}

void PlayerTurret::SetRelicControlled(bool on) {
  if (CompTurret) CompTurret->SetRelicControlled(on);
}

// The level indexes Param1 directly, and a level outside the row is ignored. The percentage is
// taken of the prime value, so levels do not compound: with 20 in the row, a prime attack of 50
// gets 10 added and a prime cool time of 2 gets -0.4. Any other type changes nothing.
void PlayerTurret::CardChange(int cardId, int level, int type) {
  TurretItemInfo* item = Property ? Property->Info() : nullptr;
  const auto* row = GameApp::Config().Tables().TbCardData().GetOrDefault(cardId);
  if (!item || !row || level < 0 || level >= int(row->Param1.size())) return;
  float p = float(row->Param1[size_t(level)]);
  if (type == CardAttack) item->m_Attack.SetAddVal(item->m_Attack.PrimeVal() * p / 100);
  if (type == CardCoolTime) item->m_CoolTime.SetAddVal(item->m_CoolTime.PrimeVal() * -p / 100);
}

void PlayerTurret::OnSpaceCraftUltimateFire(bool on) {
  TurretItemInfo* item = Property ? Property->Info() : nullptr;
  if (!item) return;
  if (on) {
    // Adds the whole prime attack once more, and takes away the cool time as it stands at this
    // moment; the other branch sets both dynamic parts back to zero.
    item->m_Attack.SetDynamicVal(item->m_Attack.PrimeVal());
    item->m_CoolTime.SetDynamicVal(-item->m_CoolTime.FinalVal());
  } else {
    item->m_Attack.SetDynamicVal(0);
    item->m_CoolTime.SetDynamicVal(0);
  }
}

// Sockets keep their places: with the second one empty, the third gem still lands in the third
// slot and the second stays (0, 0).
GemPropComp GemSlots(const TurretItemInfo& turret) {
  std::array<glm::vec2, 3> slots{};
  for (size_t i = 0; i < slots.size(); ++i)
    if (const auto& gem = turret.m_GemInfos()[i])
      slots[i] = {float(gem->m_GemData().FunctionType), gem->m_PropValue()};
  return {slots[0], slots[1], slots[2]};
}

void RegisterTurrets() {
  RegisterTurret<TurretGun>(100);
  RegisterTurret<TurretMissile>(101);
  RegisterTurret<TurretRay>(102);
  RegisterTurret<TurretLaser>(103);
  RegisterTurret<TurretSilo>(104);
  RegisterTurret<TurretSoloGun>(105);
  RegisterTurret<TurretElectricField>(106);
  RegisterTurret<TurretPhalanx>(107);
  RegisterTurret<TurretGravitationalField>(108);
  RegisterEnemyTurrets();
  RegisterBullets();
  FireServices& fire = BattleSimulation::Hooks().fire;
  fire.create_bullet_object = &CreateBulletObject;
  fire.gem_slots = &GemSlots;
  fire.muzzle_flashes = &CD_TurretBase::FineEffects;
}

}  // namespace kestrune::battle
