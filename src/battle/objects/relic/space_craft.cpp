/*
 * Builds and runs the player's craft in a relic run, together with its turrets, radar and jump
 * gate. The craft is an entity whose components listen for global events: the joystick drives
 * flight, cards upgrade or add turrets, and a search command to the simulation comes back as a hit
 * count that starts the sweep. The creation functions fill an entity with its data before showing
 * it, because its OnInit reads that data. The running craft is shared through the runtime model,
 * where the hooks set up at the end look it up on each call.
 */
#include "battle/objects/relic/space_craft.h"

#include <cmath>
#include <string>

#include "battle/bridge/command_help.h"
#include "battle/objects/enemies/boss_attack.h"
#include "battle/objects/enemies/boss_dead_mono.h"
#include "battle/objects/entities/entity_factory.h"
#include "battle/objects/turrets/enemy_turrets.h"
#include "battle/objects/turrets/fire_control.h"
#include "battle/objects/turrets/turrets.h"
#include "battle/objects/worlds/battle_simulation.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/entity/entity_extension.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/utils/tools_utils.h"
#include "model/hub/game_model.h"
#include "model/items/space_ship_item_info.h"
#include "model/items/turret_item_info.h"
#include "platform/scene/camera.h"
#include "services/camera/camera_manager.h"

namespace kestrune::battle {

namespace {
constexpr float kRocketLift = 6;
// The craft's own guns are drawn larger than a station's, so they read at the craft's camera.
constexpr float kGunLook = 1.35f;
constexpr float kSiteSmoothTime = 0.1f;
// The simulation's body of the craft: its shield sphere (the ship row's index numbers the
// station's ship kinds, not bodies).
constexpr int kCraftFieldPrefab = 13;

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// Inverse of Yaw: a nose along +x gives 90, and one along -x gives -90, which is wrapped to 270 to
// stay in the range FlyStep works in.
float HeadingOf(const glm::quat& q) {
  glm::vec3 f = q * glm::vec3(0, 0, 1);
  float h = glm::degrees(std::atan2(f.x, f.z));
  return h < 0 ? h + 360 : h;
}

MainSpaceCraft* Craft() { return GameApp::Models().runTime.mainSpaceCraft; }

// Falls back to level 1 while the craft has no ship record.
int CraftLevel(const SpaceCraftPropertyComp* p) {
  return p && p->SpaceShipItemInfo ? p->SpaceShipItemInfo->m_ArchItem().level() : 1;
}

void ApplyCard(TurretBase* turret, const RandCardData& card) {
  if (auto* t = dynamic_cast<PlayerTurret*>(turret)) t->CardChange(card.CardId, card.Lv, int(card.Type));
}

// A null turret is fine here, since dynamic_cast of null gives null. Card mounts whose turret does
// not exist yet are therefore passed over.
void UltimateFire(TurretBase* turret, bool fire) {
  if (auto* t = dynamic_cast<PlayerTurret*>(turret)) {
    t->SetRelicControlled(fire);
    t->OnSpaceCraftUltimateFire(fire);
  }
}
}  // namespace

// ---- flight ----

void MainSpaceCraftMove::Init() {
  // m_MoveDir is not reset here; Clear does that.
  FrostSpikeTrans = nullptr;
  bSeaching = bRotation = false;
  YawVelocity = 0;
  auto* craft = static_cast<MainSpaceCraft*>(owner());
  MoveSpeed = craft->Property ? craft->Property->m_Speed.FinalVal() : 60;
}

void MainSpaceCraftMove::OnEntityInit() {
  auto* craft = static_cast<MainSpaceCraft*>(owner());
  if (craft->shipData) Collision2D = craft->shipData->Collision2D;
  if (scene::Node* node = craft->SceneNode()) {
    FrostSpikeTrans = node->FindDeep("FrostSpike");
    // The charge effect starts hidden and shows only while the stick is in turn-only mode.
    HideCharge();
  }
  craft->SetRotation(glm::quat(1, 0, 0, 0));
}

void MainSpaceCraftMove::AddListener() {
  // The direction is kept until the next event, so the craft flies on with it each frame until a
  // zero direction arrives.
  Listen(scope(), EventDefine::SpaceCraftMove, [this](glm::vec3 dir, bool turnOnly) {
    m_MoveDir = dir;
    bRotation = turnOnly;
    if (FrostSpikeTrans) FrostSpikeTrans->SetActive(turnOnly);
  });
  owner()->ListenEvent(scope(), EntityEvent::CraftSeaching, [this](bool on) { bSeaching = on; });
  // MoveSpeed is a copy of the property's final value, so it has to be read again after a speed
  // card.
  owner()->ListenEvent(scope(), EntityEvent::CardChange, [this](const RandCardData* card) {
    auto* craft = static_cast<MainSpaceCraft*>(owner());
    if (card && card->Type == eCardType::CraftSpeed && craft->Property)
      MoveSpeed = craft->Property->m_Speed.FinalVal();
  });
}

void MainSpaceCraftMove::Update(float dt) {
  EntityBase* craft = owner();
  scene::Node* node = craft->SceneNode();
  if (!node) return;
  // The pose is read back from the node every frame, so a move made from elsewhere is the start of
  // the next step and is not overwritten.
  CraftPose pose{node->WorldPosition(), HeadingOf(node->WorldRotation())};
  CraftPose next = FlyStep(pose, {m_MoveDir, bRotation, bSeaching, MoveSpeed, Collision2D}, YawVelocity, dt);
  // Written only on change, so an idle craft leaves its transform untouched.
  if (next.heading != pose.heading) node->SetWorldRotation(Yaw(next.heading));
  if (next.position != pose.position) node->SetWorldPosition(next.position);
  // Taken from the node after the move, so the aim point and the reticle belong to this frame's
  // pose. It lies 200 ahead of the nose, and the turrets read it through CraftLockPoint.
  LockPos = node->WorldPosition() + node->Forward() * AimDistance;
  auto* cameras = GameApp::Installed().camera;
  if (scene::Camera* camera = cameras ? cameras->MainCamera() : nullptr) {
    glm::vec3 s = camera->WorldToScreen(LockPos);
    EventMgr::Dispatch(EventDefine::UI_ReticlePos, glm::vec2(s.x, s.y));
  }
}

void MainSpaceCraftMove::Clear() {
  bSeaching = bRotation = false;
  m_MoveDir = glm::vec3(0);
  FrostSpikeTrans = nullptr;
  ComponentBase::Clear();
}

void MainSpaceCraftMove::HideCharge() {
  if (FrostSpikeTrans) FrostSpikeTrans->SetActive(false);
}

// ---- fixed turrets ----

void CraftWeaponComp::OnEntityInit() {
  auto* craft = static_cast<MainSpaceCraft*>(owner());
  m_AttachTrans.clear();
  m_Turrets.clear();
  scene::Node* node = craft->SceneNode();
  // The craft's own points: the hull model has a "Platform" part of its own deeper down.
  if (scene::Node* platform = node ? node->Find("Platform") : nullptr)
    for (auto& child : platform->children()) m_AttachTrans.emplace_back(child.get());
  // Without a ship record no turret is made, yet the TurretInitOK events below still go out, so
  // listeners cannot take them as proof that turrets exist.
  auto info = craft->Property ? craft->Property->SpaceShipItemInfo : nullptr;
  if (info) {
    auto& record = info->m_ArchSpaceShipItem();
    for (int row = 0; row < 2; ++row)
      for (int column = 0; column < 2; ++column) {
        // The same index picks the turret in the record and the point under "Platform": row 1,
        // column 0 is entry 2. The order of the platform's children therefore matters.
        int index = 2 * row + column;
        // A record shorter than four entries reads as 0 for the rest, and ids below 2 count as an
        // empty slot.
        int configId = index < record.mturrets_size() ? int(record.mturrets(index)) : 0;
        if (configId < 2) continue;
        TurretBase* turret = CreateTurretByDataId(configId, info->m_ArchItem().level(), info->Quality());
        if (!turret) continue;
        turret->SetSite(0, {0, row, column});
        if (auto* t = dynamic_cast<PlayerTurret*>(turret); t && t->Property && t->Property->Info())
          t->Property->Info()->SetLocation(-1, -1, -1);
        const int size = int(m_AttachTrans.size());
        scene::Node* at = index < size ? m_AttachTrans[index].get() : nullptr;
        if (!at) {
          log::Error("{}=m_AttachTrans[index]=null", index);
        } else {
          glm::vec3 p = at->WorldPosition();
          // A rocket turret sits midway between its own point and the next one, raised by 6:
          // points at x -10 and 10 put it at x 0. On the last point there is no next one, so it
          // stays on its own.
          if (turret->IsRocket() && index + 1 < size)
            p = (p + m_AttachTrans[index + 1]->WorldPosition()) * 0.5f + glm::vec3(0, kRocketLift, 0);
          turret->SetPosition(p);
          turret->SetRotation(at->WorldRotation());
          turret->SetLocalScale(kGunLook);
        }
        // A turret without a point is logged but still listed and parented, so Clear removes it
        // with the others.
        m_Turrets.push_back(turret);
        turret->SetParent(craft->Id);
      }
  }
  EventMgr::Dispatch(EventDefine::TurretInitOK, true, craft->Id);
  log::Info("init turret----");
  EventMgr::Dispatch(EventDefine::TurretInitOK, false, craft->Id);
}

void CraftWeaponComp::AddListener() {
  Listen(scope(), EventDefine::SpaceCraftUltimateFire, [this](bool fire) {
    for (TurretBase* t : m_Turrets) UltimateFire(t, fire);
  });
  Listen(scope(), EventDefine::UseCardChange, [this](const RandCardData* card) {
    if (card)
      for (TurretBase* t : m_Turrets) ApplyCard(t, *card);
  });
}

void CraftWeaponComp::Clear() {
  // Turrets are entities of their own and are removed by id; clearing the vector alone would leave
  // them in the scene.
  for (TurretBase* t : m_Turrets) EventMgr::Dispatch(EventDefine::RemoveEntity, t->Id);
  m_Turrets.clear();
  m_AttachTrans.clear();
  ComponentBase::Clear();
}

void CraftWeaponComp::SetTurretEnable(bool enable) {
  for (TurretBase* t : m_Turrets) t->Dispatch(EntityEvent::TurretEnable, enable);
}

// ---- card turrets ----

void CraftAttachWeaponComp::OnEntityInit() {
  m_AttachTrans.clear();
  scene::Node* node = owner()->SceneNode();
  scene::Node* root = node ? node->FindDeep("PRoot") : nullptr;
  if (!root) return;
  // Mounts are matched by name, "PRoot0" upwards, whatever the order of the children. A missing
  // number leaves a null entry, so the later mounts keep their index.
  for (size_t i = 0; i < root->children().size(); ++i) {
    scene::Node* found = nullptr;
    for (auto& child : root->children())
      if (child->name() == "PRoot" + std::to_string(i)) found = child.get();
    m_AttachTrans.emplace_back(found);
  }
}

void CraftAttachWeaponComp::AddListener() {
  Listen(scope(), EventDefine::UseCardChange, [this](const RandCardData* card) {
    if (card) OnUseCard(*card);
  });
  Listen(scope(), EventDefine::SpaceCraftUltimateFire, [this](bool fire) {
    for (MainCraftSite* site : m_MainCraftSites) UltimateFire(site->m_Turret, fire);
  });
}

// Level 0 buys a new turret on the next mount; a higher level upgrades one already owned.
// m_RandCardDatas and m_MainCraftSites are parallel, with entry i of both describing the same
// turret.
void CraftAttachWeaponComp::OnUseCard(const RandCardData& card) {
  if (card.Type != eCardType::Turret) return;
  if (card.Lv == 0) {
    const size_t index = m_RandCardDatas.size();
    // With more turret cards than mounts the mount is null, and the site is still created.
    scene::Node* mount = index < m_AttachTrans.size() ? m_AttachTrans[index].get() : nullptr;
    auto* craft = static_cast<MainSpaceCraft*>(owner());
    MainCraftSite* site = CreateMainCraftSite(card, CraftLevel(craft->Property), mount);
    // Returning before either push keeps the two lists the same length and leaves the mount index
    // free for the next card.
    if (!site) return;
    site->SetParentTrans(mount);
    m_MainCraftSites.push_back(site);
    m_RandCardDatas.push_back(card);
    return;
  }
  // The first entry exactly one level lower is upgraded. With the same card held at levels 0 and
  // 1, a level 2 card raises the second and leaves the first. If nothing matches, the card has no
  // effect here.
  for (size_t i = 0; i < m_RandCardDatas.size(); ++i)
    if (m_RandCardDatas[i].CardId == card.CardId && m_RandCardDatas[i].Lv == card.Lv - 1) {
      m_RandCardDatas[i].CopyData(card);
      if (i < m_MainCraftSites.size()) m_MainCraftSites[i]->ChangeTurret(card);
      return;
    }
}

void CraftAttachWeaponComp::Clear() {
  RemoveListener();
  for (MainCraftSite* site : m_MainCraftSites) {
    EventMgr::Dispatch(EventDefine::RemoveEntity, site->Id);
    if (site->m_Turret) EventMgr::Dispatch(EventDefine::RemoveEntity, site->m_Turret->Id);
  }
  m_MainCraftSites.clear();
  m_RandCardDatas.clear();
  m_AttachTrans.clear();
  ComponentBase::Clear();
}

void CraftAttachWeaponComp::SetTurretEnable(bool enable) {
  for (MainCraftSite* site : m_MainCraftSites)
    if (site->m_Turret) site->m_Turret->Dispatch(EntityEvent::TurretEnable, enable);
}

// ---- radar ----

CraftSeacher::CraftSeacher() {
  EntityGroup = "SeacherPrefab";
  PrefabPath = "Assets/Res/HotRes/VFX/Seacher/SeacherPrefab";
}

void CraftSeacher::Init() {
  EntityBase::Init();
  TraSeacher = nullptr;
}

void CraftSeacher::OnInit(const std::any& user_data) {
  EntityBase::OnInit(user_data);
  TraSeacher = SceneNode() ? SceneNode()->FindDeep("Seacher") : nullptr;
  SetActive(false);
}

// Switches the beam node below the entity, not the entity itself. Before OnInit has found the
// node, this does nothing.
void CraftSeacher::SetActive(bool on) {
  if (TraSeacher) TraSeacher->SetActive(on);
}

void CraftSeacher::SetSeachRadius(float r) {
  if (TraSeacher) TraSeacher->scale = glm::vec3(r, 100, 1);
}

void CraftSeachComp::OnEntityInit() {
  m_Seacher = CreateCraftSeach();
  if (!m_Seacher) return;
  m_Seacher->SetParent(owner()->Id);
  m_Seacher->SetLocalPosition(glm::vec3(0));
}

void CraftSeachComp::AddListener() {
  Listen(scope(), EventDefine::SpaceCraftSeach, [this] { OnSeach(); });
  Listen(scope(), EventDefine::Ecs_SeachResult, [this](int32_t hits) { OnSeachResult(hits); });
}

// Shows the beam, tells the craft it is searching and asks the simulation for hits around its
// position. The sweep itself does not start until Ecs_SeachResult arrives, even if the hit count
// is 0.
void CraftSeachComp::OnSeach() {
  auto* craft = static_cast<MainSpaceCraft*>(owner());
  float r = craft->Property ? craft->Property->m_SeachRadius.FinalVal() : 150;
  if (m_Seacher) {
    m_Seacher->SetActive(true);
    // The radius sent to the simulation is also the beam's length, so the picture matches the area
    // searched.
    m_Seacher->SetSeachRadius(r);
  }
  craft->Dispatch(EntityEvent::CraftSeaching, true);
  auto& cmd = CommandHelp::Instance().Acquire<ctoe_Seaching>();
  cmd.seachingComp = {craft->Position(), r};
  CommandHelp::Instance().CToECommand(cmd);
}

void CraftSeachComp::OnSeachResult(int hits) {
  log::Info("OnSeachResult={}", hits);
  sweep.Start(hits, rng_);
}

void CraftSeachComp::Update(float dt) {
  if (!sweep.Running()) return;
  RadarSweep::Step step = sweep.Advance(dt);
  scene::Node* beam = m_Seacher ? m_Seacher->TraSeacher.get() : nullptr;
  // The beam turns before the reveal below reads its forward direction. At 1.5 seconds it is set
  // to 180 degrees, half of the sweep.
  if (beam) beam->rotation = Yaw(sweep.Angle());
  if (step.ended) SeachHide();
  // The step that ends the sweep carries no reveal, so after SeachHide has reset the beam the
  // method always leaves here.
  if (!step.revealRadius) return;
  glm::vec3 forward = beam ? beam->Forward() : glm::vec3(0, 0, 1);
  forward.y = 0;
  // Flattened to the map plane first. A beam pointing straight up or down would have no length
  // left to normalize, so the hit then falls on the craft's own position.
  glm::vec3 dir = glm::length(forward) < 0.00001f ? glm::vec3(0) : glm::normalize(forward);
  EventMgr::Dispatch(EventDefine::ShowSeachItem, owner()->Position() + dir * *step.revealRadius);
}

// Reached both when a sweep runs out and from SetDead in the middle of one, so it stops the sweep
// itself and takes the searching flag off the flight component.
void CraftSeachComp::SeachHide() {
  if (m_Seacher) {
    if (m_Seacher->TraSeacher) m_Seacher->TraSeacher->rotation = glm::quat(1, 0, 0, 0);
    m_Seacher->SetActive(false);
  }
  sweep.Stop();
  if (owner()) owner()->Dispatch(EntityEvent::CraftSeaching, false);
}

void CraftSeachComp::Clear() {
  m_Seacher = nullptr;
  // A new sweep also drops the pending hits, which Stop would keep for the next search.
  sweep = RadarSweep{};
  ComponentBase::Clear();
}

// ---- the craft ----

void SpaceCraftBase::CreateFromRow(int configId) {
  // A missing row is logged and leaves the group and template path as they were.
  shipData = GameApp::Config().Tables().TbSpaceShipData().GetOrDefault(configId);
  if (!shipData) return log::Error("no ship row {}", configId);
  // The relic craft wears its own template beside the ship's: the same hull with its mounts.
  std::string prefab = shipData->Prefab;
  // The extension goes before the suffix is added: "Hull.prefab" becomes "HullCraft".
  if (auto dot = prefab.rfind('.'); dot != std::string::npos) prefab.erase(dot);
  prefab += "Craft";
  EntityGroup = ToolsUtils::GetLastName(prefab);
  PrefabPath = std::string(GameDef::SpaceShipPrefabPath) + prefab;
}

void SpaceCraftBase::Init() {
  EntityBase::Init();
  m_ecsEntity = ecs::Entity::Null();
}

void MainSpaceCraft::Init() {
  SpaceCraftBase::Init();
  // Added first because MainSpaceCraftMove::Init takes its speed from Property.
  Property = AddComponent<SpaceCraftPropertyComp>();
  PropertyComp = Property;
  craftWeaponComp = AddComponent<CraftWeaponComp>();
  mainSpaceCraftMove = AddComponent<MainSpaceCraftMove>();
  craftSeachComp = AddComponent<CraftSeachComp>();
  attachWeaponComp = AddComponent<CraftAttachWeaponComp>();
  LookRootQuat = glm::quat(glm::radians(glm::vec3(70, 0, 0)));
  m_BossDeadMono = nullptr;
  bDead = false;
}

void MainSpaceCraft::OnInit(const std::any& user_data) {
  mainSpaceCraftMove->MoveSpeed = Property->m_Speed.FinalVal();
  EntityBase::OnInit(user_data);
  scene::Node* node = SceneNode();
  m_BossDeadMono = node->Get<BossDeadMono>();
  // A BossDeadMono on the root wins; otherwise the first one among the children is used, and a
  // craft without any still works.
  if (!m_BossDeadMono) {
    std::vector<BossDeadMono*> found;
    node->GetInChildren(found);
    if (!found.empty()) m_BossDeadMono = found.front();
  }
  if (m_BossDeadMono) {
    m_BossDeadMono->m_bDestroy = false;  // the wreck stays on the map
    m_BossDeadMono->Init(this);
  }
  TransLookAt = node->FindDeep("LookAtRoot");
  auto& cmd = CommandHelp::Instance().Acquire<ctoe_CreateMainSpaceCraft>();
  static MainSpaceCraftComp comp;  // read by the handler while the command runs
  // Assigned on every call, since a static is initialised only once and a later craft needs its
  // own flight component and extents here.
  comp = {mainSpaceCraftMove, mainSpaceCraftMove->Collision2D};
  cmd.PrefabIndex = kCraftFieldPrefab;
  cmd.spaceCraftComp = &comp;
  // Clears whatever the acquired command held, so without a ship record the attack, defence and
  // shield keep their default values.
  cmd.forceFieldComp = {};
  cmd.forceFieldComp.Id = Id;
  cmd.forceFieldComp.StatisticsIndex = -1;
  if (auto& info = Property->SpaceShipItemInfo) {
    cmd.forceFieldComp.Attack = int(info->m_Attack.FinalVal());
    cmd.forceFieldComp.Defense = int(info->m_Defense.FinalVal());
    cmd.forceFieldComp.Shield = info->m_Shield.FinalVal();
  }
  cmd.forceFieldComp.DefScale = 1;
  cmd.forceFieldComp.HurtTime = 0;
  cmd.forceFieldComp.iType = 1;
  cmd.forceFieldComp.sigil = 0;
  cmd.pickUpComp.PickRadius = Property->m_PickRadius.FinalVal();
  CommandHelp::Instance().CToECommand(cmd);
  EventMgr::Dispatch(EventDefine::MainSpaceCraftInit, static_cast<SpaceshipPropertyComp*>(Property));
}

void MainSpaceCraft::OnUpdate(float elapsed, float real_elapsed) {
  EntityBase::OnUpdate(elapsed, real_elapsed);
  // The look-at node is part of the craft, so its world rotation is set again each frame to hold
  // the 70 degree pitch while the hull turns.
  if (TransLookAt) TransLookAt->SetWorldRotation(LookRootQuat);
}

// Takes effect once; later calls return at the flag. Turrets are disabled and hidden but not
// removed, and the flag also makes the boss and enemy gun hooks below report no craft.
void MainSpaceCraft::SetDead() {
  if (bDead) return;
  bDead = true;
  if (m_BossDeadMono) m_BossDeadMono->Dead();
  craftWeaponComp->SetTurretEnable(false);
  attachWeaponComp->SetTurretEnable(false);
  // The guns go down with the hull.
  auto hide = [](TurretBase* t) {
    if (t && t->SceneNode()) t->SceneNode()->SetActive(false);
  };
  for (TurretBase* t : craftWeaponComp->m_Turrets) hide(t);
  for (MainCraftSite* site : attachWeaponComp->m_MainCraftSites) hide(site->m_Turret);
  mainSpaceCraftMove->HideCharge();
  craftSeachComp->SeachHide();
}

void MainSpaceCraft::Clear() {
  // The base class clears first, then the pointers to the components are forgotten; Init adds new
  // ones when the object is used again.
  EntityBase::Clear();
  craftWeaponComp = nullptr;
  mainSpaceCraftMove = nullptr;
  craftSeachComp = nullptr;
  attachWeaponComp = nullptr;
  Property = nullptr;
  TransLookAt = nullptr;
  m_BossDeadMono = nullptr;
  shipData = nullptr;
  bDead = false;
}

// ---- card turret mount ----

MainCraftSite::MainCraftSite() {
  EntityGroup = "CraftPlatform";
  PrefabPath = "Assets/Res/HotRes/VFX/Platform/CraftPlatform";
}

// Must be called before the site is shown, because OnInit builds the turret from these values.
void MainCraftSite::SetCardData(const RandCardData& card, int turretLevel, scene::Node* mount) {
  m_cardData = card;
  m_TurretLv = turretLevel;
  m_PosTransform = mount;
}

void MainCraftSite::OnInit(const std::any& user_data) {
  bForceRun = true;  // follows the craft even while the battle pauses
  EntityBase::OnInit(user_data);
  // The card may have been upgraded while the mount was still loading.
  m_Turret = CreateTurretByDataId(m_cardData.CardId, m_TurretLv, CardTurretQuality(m_cardData.Lv));
  if (!m_Turret) return;
  m_Turret->SetParent(Id);
  m_Turret->SetParentTrans(m_PosTransform.get());
  m_Turret->SetLocalPosition(glm::vec3(0));
  m_Turret->SetLocalRotation(glm::quat(1, 0, 0, 0));
  // Cards used before this turret existed are replayed, so it starts with the same upgrades as the
  // older ones.
  RefreshUseCard();
}

void MainCraftSite::OnUpdate(float elapsed, float real_elapsed) {
  EntityBase::OnUpdate(elapsed, real_elapsed);
  scene::Node* node = SceneNode();
  if (!node || !m_PosTransform) return;
  // Only the position is smoothed, with Velocity kept between frames; the rotation is copied at
  // once, so the mount lags a little in place but never in heading.
  node->SetWorldPosition(
      SmoothDamp(node->WorldPosition(), m_PosTransform->WorldPosition(), Velocity, kSiteSmoothTime, elapsed));
  node->SetWorldRotation(m_PosTransform->WorldRotation());
}

void MainCraftSite::RefreshUseCard() {
  auto& cards = GameApp::Models().runTime.m_RandCard;
  if (!cards || !m_Turret) return;
  for (const RandCardData& card : cards->UseCardDatas) ApplyCard(m_Turret, card);
}

void MainCraftSite::ChangeTurret(const RandCardData& card) {
  // Stored even when the turret does not exist yet; OnInit then creates it at the new card's
  // quality.
  m_cardData = card;
  // An upgrade keeps the turret entity and swaps its item info: a level 1 card gives quality 4.
  // The used cards are then applied again on top of the new info.
  auto info = std::make_shared<TurretItemInfo>(GameApp::Models().Context(), card.CardId, m_TurretLv,
                                               CardTurretQuality(card.Lv));
  if (m_Turret)
    if (auto* property = dynamic_cast<CompPropertyBase*>(m_Turret->PropertyComp)) property->SetInfo(info);
  RefreshUseCard();
}

void MainCraftSite::UseCardChange(const RandCardData& card) {
  if (m_Turret) ApplyCard(m_Turret, card);
}

void MainCraftSite::Clear() {
  EntityBase::Clear();
  m_cardData = {};
  m_Turret = nullptr;
  m_PosTransform = nullptr;
  // Without this a reused site would begin with the last one's smoothing speed.
  Velocity = glm::vec3(0);
}

// ---- jump gate ----

JumpGateBase::JumpGateBase() {
  EntityGroup = "JumpGate";
  PrefabPath = "Assets/Res/HotRes/VFX/JumpGate/JumpGate";
}

void JumpGateBase::Init() {
  EntityBase::Init();
  door.Reset();
}

void JumpGateBase::OnInit(const std::any& user_data) {
  EntityBase::OnInit(user_data);
  WarpJump = SceneNode()->FindDeep("WarpJump");
  if (WarpJump) WarpJump->SetActive(false);
}

void JumpGateBase::AddListener() {
  Listen(scope(), EventDefine::UI_RelicSettlement, [this](int32_t kind) {
    if (kind == 2 && WarpJump) WarpJump->SetActive(true);
  });
}

void JumpGateBase::CheckEnter(const glm::vec3& position) {
  // The test asks whether the state changed, not whether the craft is inside, so leaving is sent
  // too. Distances of 60, 90 and 101 in turn send true, nothing, then false.
  if (auto change = door.Check(Position(), position)) EventMgr::Dispatch(EventDefine::JumpGateEnter, *change);
}

// ---- creation ----

TurretBase* CreateTurretByDataId(int configId, int level, int quality) {
  auto object = EntityFactory::GetTurret(configId);
  if (!object) return nullptr;
  auto* turret = dynamic_cast<TurretBase*>(EntityExtension::SetEntity(std::move(object), configId));
  if (!turret) return nullptr;
  EntityExtension::Ready(*turret);
  auto info = std::make_shared<TurretItemInfo>(GameApp::Models().Context(), configId, level, quality);
  if (auto* property = dynamic_cast<CompPropertyBase*>(turret->PropertyComp)) property->SetInfo(info);
  EntityExtension::Show(*turret);
  return turret;
}

MainSpaceCraft* CreateMainSpaceCraft(std::shared_ptr<kestrune::SpaceShipItemInfo> record) {
  if (!record) return nullptr;
  auto object = EntityExtension::Take<MainSpaceCraft>();
  object->CreateFromRow(record->DataId());
  auto* craft = static_cast<MainSpaceCraft*>(EntityExtension::SetEntity(std::move(object), record->DataId()));
  if (!craft) return nullptr;
  craft->Property->SetInfo(record);
  // Published before Show, so a hook that runs while the craft is being shown can already find it.
  GameApp::Models().runTime.mainSpaceCraft = craft;
  EntityExtension::Show(*craft);
  return craft;
}

CraftSeacher* CreateCraftSeach() {
  auto* seacher =
      static_cast<CraftSeacher*>(EntityExtension::SetEntity(EntityExtension::Take<CraftSeacher>(), 0));
  if (seacher) EntityExtension::Show(*seacher);
  return seacher;
}

JumpGateBase* CreateJumpGate() {
  auto* gate =
      static_cast<JumpGateBase*>(EntityExtension::SetEntity(EntityExtension::Take<JumpGateBase>(), 0));
  if (gate) EntityExtension::Show(*gate);
  return gate;
}

MainCraftSite* CreateMainCraftSite(const RandCardData& card, int turretLevel, scene::Node* mount) {
  auto site = EntityExtension::Take<MainCraftSite>();
  site->SetCardData(card, turretLevel, mount);
  auto* raw = static_cast<MainCraftSite*>(EntityExtension::SetEntity(std::move(site), 0));
  if (raw) EntityExtension::Show(*raw);
  return raw;
}

// The lambdas hold no craft; each looks up the current one when called, so they stay valid from
// run to run and answer with an empty value when there is none.
void RegisterCraftServices() {
  auto& hooks = BattleSimulation::Hooks();
  hooks.spawn.flagship = [](ecs::Entity e) {
    // The craft remembers its simulation entity here; with no craft published, the entity is
    // dropped.
    if (MainSpaceCraft* craft = Craft()) craft->m_ecsEntity = e;
  };
  hooks.flagship = [] {
    MainSpaceCraft* craft = Craft();
    return craft ? craft->m_ecsEntity : ecs::Entity::Null();
  };
  // Empty while the flight component has no owner or its scene node is not there yet.
  hooks.battle.flagship_pose = [](MainSpaceCraftMove* move) -> std::optional<FlagshipPose> {
    scene::Node* node = move && move->owner() ? move->owner()->SceneNode() : nullptr;
    if (!node) return std::nullopt;
    return FlagshipPose{node->WorldPosition(), node->WorldRotation()};
  };
  CD_TurretBase::CraftLockPoint = [] {
    MainSpaceCraft* craft = Craft();
    return craft && craft->mainSpaceCraftMove ? craft->mainSpaceCraftMove->LockPos : glm::vec3(0);
  };
  RelicBossAttackComp::CraftPosition = []() -> std::optional<glm::vec3> {
    MainSpaceCraft* craft = Craft();
    if (!craft || craft->bDead) return std::nullopt;
    return craft->Position();
  };
  CD_EnTurretBase::CraftTarget = []() -> std::optional<CD_EnTurretBase::Craft> {
    MainSpaceCraft* craft = Craft();
    // A dead craft is no target, although its entity and wreck may still exist.
    if (!craft || craft->bDead) return std::nullopt;
    return CD_EnTurretBase::Craft{craft->Id, craft->Position(), craft->m_ecsEntity};
  };
}

}  // namespace kestrune::battle
