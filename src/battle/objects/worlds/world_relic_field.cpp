/*
 * Runs one relic trial from its first window to its settlement. Entering the world starts the
 * windows and background requests, ObjectManagerInit then places fortresses, gate and craft, and
 * OnUpdate drives the gate check, spawner and input while the run is live. Kills become drop
 * commands for the simulation, while found items go straight into the reward list of the shared
 * WorldRelicInfo record. Event handlers end the run only by writing iUI_Settlement in that record;
 * OnUpdate polls it and hands over to Settle. Init must come first, since it creates the record
 * and the managers.
 */
#include "battle/objects/worlds/world_relic_field.h"

#include "battle/bridge/command_help.h"
#include "battle/bridge/components/enemies.h"
#include "battle/objects/entities/save_view.h"
#include "battle/objects/input/custom_input_mgr.h"
#include "battle/objects/relic/space_craft.h"
#include "battle/objects/worlds/world_battle_base.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/entity/entity_extension.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/ui_extension.h"
#include "model/hub/game_model.h"
#include "model/items/space_ship_item_info.h"
#include "platform/async/loop.h"
#include "platform/host/log.h"
#include "platform/math/random.h"
#include "services/camera/camera_manager.h"
#include "services/sound/sound_def.h"
#include "services/sound/sound_extension.h"

namespace kestrune::battle {

namespace {

constexpr const char* kHud = "ControllerHud";
constexpr const char* kFlicker = "FlickerWin";
constexpr const char* kReticle = "RelicReticleHud";
constexpr int kGemItem = 1, kGemQuality = 7, kGemWorth = 10;

// Does nothing without a form service or when the window is not open, so callers can close windows
// without tracking which ones ever opened.
void CloseWindow(const std::string& name) {
  if (UIExtension::forms() && UIExtension::IsOpen(name)) UIExtension::CloseUI(name);
}

void OpenWindow(const std::string& name, std::any data = {}) {
  if (UIExtension::forms()) UIExtension::OpenUI(name, std::move(data));
}

// The window once open; none when the game has no such window.
Task<std::shared_ptr<UIBase>> TryOpen(std::string name, std::any data) {
  if (!UIExtension::forms() || !WindowKinds::Instance().Contains(name)) co_return nullptr;
  // A window that throws while opening is logged and comes back as null, just like an unknown one,
  // so OpenWindows carries on with the next.
  try {
    co_return co_await UIExtension::OpenUIAsync(name, std::move(data));
  } catch (const std::exception& e) {
    log::Warn("{}: {}", name, e.what());
  }
  co_return nullptr;
}

// An unset maker gives null, which is why the damage number and drop item managers are tested
// before each use.
std::unique_ptr<IBattleHelper> Make(const std::function<std::unique_ptr<IBattleHelper>()>& maker) {
  return maker ? maker() : nullptr;
}

}  // namespace

void WorldRelicField::Init() {
  m_SqawnManager = std::make_unique<SpawnRelicMgr>();
  m_DamageNumManager = Make(BattleHelpers::Makers().damageNums);
  m_DropItemManager = Make(BattleHelpers::Makers().dropItems);
  // The fortress manager is a plain member, not a pointer made anew like its neighbours, so it has
  // to be emptied by hand before a new run.
  m_fortressManager.Destroy();
  m_WorldRelicInfo = std::make_unique<WorldRelicInfo>();
  m_RandDrop = std::make_unique<RandDrop>();
  log::Info("WorldRelicField init");
}

void WorldRelicField::AddListener() {
  WorldBase::AddListener();
  // The mode's own listeners share one scope apart from the base's, so RemoveListener ends them
  // together by resetting it.
  relicListen_ = std::make_unique<Scope>();
  Scope& s = *relicListen_;
  Listen(s, EventDefine::EntityDead,
         [this](EntityRef t, bool kill, glm::vec3 pos, int32_t id, float defence) {
           OnKillNumChange(t, kill, pos, id, defence);
         });
  Listen(s, EventDefine::Ecs_ForceFieldFlicker,
         [this](uint64_t id, float hp, bool flicker) { ChangeForceShield(id, hp, flicker); });
  Listen(s, EventDefine::EcS_ForceFieldDestroy, this, &WorldRelicField::OnForceFieldDestroy);
  Listen(s, EventDefine::ShowSeachItem, this, &WorldRelicField::OnShowSeachItem);
  Listen(s, EventDefine::UI_RelicSettlement, [this](int32_t v) { OnRelicSettlement(v); });
}

void WorldRelicField::RemoveListener() {
  WorldBase::RemoveListener();
  relicListen_.reset();
}

// Null when the window never opened, has gone, or does not implement the interface. The lock lasts
// only for this call, so use the pointer at once and never store it; the same holds for
// FlickerWin.
IRelicPanel* WorldRelicField::RelicFloating() const {
  return dynamic_cast<IRelicPanel*>(panel_.lock().get());
}
IFlicker* WorldRelicField::FlickerWin() const { return dynamic_cast<IFlicker*>(flicker_.lock().get()); }

void WorldRelicField::OnWorldEnter() {
  WorldBase::OnWorldEnter();
  CloseWindow("MaskWin");
  GameApp::Models().statistics.ClearStatistics();
  if (CurGuideId() > 1 && GameApp::Installed().sound)
    SoundExtension::PlayBgm(GameApp::Sound(), SoundDef::BattleBgm1, 3);
  mainSpaceCraft = nullptr;
  // Without this reset a world entered a second time could not settle, because Settle returns at
  // once while the flag is set.
  bSettled = false;
  // The coroutine is started, not awaited, so the rest of the setup may run before the panel
  // exists. Code that wants the panel must cope with null.
  Run(OpenWindows());
}

Task<> WorldRelicField::OpenWindows() {
  co_await TryOpen(kHud, {});
  // The panel gets a pointer to the live record, so it sees changes during the run; the settlement
  // window is given a copy instead.
  panel_ = co_await TryOpen(PanelWin, m_WorldRelicInfo.get());
  flicker_ = co_await TryOpen(kFlicker, {});
  OpenWindow(kReticle);

  auto& help = CommandHelp::Instance();
  auto& space = help.Acquire<ctoe_CreateSpaceBg>();
  space.createSpaceBgComp = {1000, 2000, 100};
  help.CToECommand(space);
  auto& treasure = help.Acquire<ctoe_CreateTreasureBg>();
  treasure.createTreasureBgComp = {{1000, 0, 1000}, 1000, 1000, 80};
  help.CToECommand(treasure);
  co_await WaitForPreLoadAsset();
}

void WorldRelicField::ObjectManagerInit() {
  WorldBase::ObjectManagerInit();
  if (m_DamageNumManager) m_DamageNumManager->Init();
  if (m_DropItemManager) m_DropItemManager->Init();
  m_fortressManager.InitFortress(GameDef::m_RelicLv, int(GameApp::Models().runTime.RelicDiffcult));
  CreatJumpGate();

  // The run's own craft, gold and at one and a half times the relic level; it never enters the bag.
  auto& models = GameApp::Models();
  // The cast cuts the fraction: a relic level of 5 gives 7.5 and so a craft of level 7.
  craftRecord_ = models.bag.CreateSpaceShip(CraftShipId, 1, int(GameDef::m_RelicLv * 1.5), 6,
                                            {100, 100, 0, 0}, {}, {}, false);
  // The item info is made from the address of craftRecord_. That record is a member so that it
  // outlives this call; a local would leave the address dangling.
  mainSpaceCraft = CreateMainSpaceCraft(SpaceShipItemInfo::Make(models.Context(), &craftRecord_));
  models.runTime.mainSpaceCraft = mainSpaceCraft;
  if (mainSpaceCraft) mainSpaceCraft->SetPosition(GameDef::m_SpaceCraftBron);
  EventMgr::Dispatch(EventDefine::BeginWorldCondition, eBeginWorldCondition::ObjectManagerInit);
}

// Uses the spawner without a test, so Init must have run. A missing craft is tolerated: the camera
// event then carries null for both of its nodes.
void WorldRelicField::BeginWorld() {
  scene::Node* look = mainSpaceCraft ? mainSpaceCraft->TransLookAt.get() : nullptr;
  EventMgr::Dispatch(EventDefine::ChangeVirtualCamera, eCameraType::Spacecraft, uint64_t(0), look, look,
                     glm::vec3(0));
  m_SqawnManager->Begin(0);
  if (auto* panel = RelicFloating()) panel->UserRelicAddProp();
  WorldBase::BeginWorld();
  EventMgr::Dispatch(EventDefine::UI_PlayWorld, true);
}

void WorldRelicField::OnUI_ExitWorld() {
  for (const char* win : {kHud, PanelWin, kReticle, kFlicker}) CloseWindow(win);
  WorldBase::OnUI_ExitWorld();
}

// Drops the craft pointer here and in the runtime model, so neither is left pointing at a craft of
// a finished run. The managers are shut down but not freed; the next Init replaces them.
void WorldRelicField::Destroy() {
  WorldBase::Destroy();
  mainSpaceCraft = nullptr;
  if (GameApp::Models().runTime.mainSpaceCraft) GameApp::Models().runTime.mainSpaceCraft = nullptr;
  jumpGate = nullptr;
  panel_.reset();
  flicker_.reset();
  if (m_SqawnManager) m_SqawnManager->End();
  if (m_DamageNumManager) m_DamageNumManager->Destroy();
  if (m_DropItemManager) m_DropItemManager->Destroy();
  m_fortressManager.Destroy();
  if (m_RandDrop) m_RandDrop->Destroy();
}

// Gate, spawner, input and settlement advance only while the world runs. Damage numbers and drop
// items are updated outside that test, so they go on moving when play is paused.
void WorldRelicField::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  WorldBase::OnUpdate(elapseSeconds, realElapseSeconds);
  if (IsRun()) {
    if (jumpGate && mainSpaceCraft) jumpGate->CheckEnter(mainSpaceCraft->Position());
    m_SqawnManager->Update(elapseSeconds);
    CustomInputMgr::Instance().Update(elapseSeconds);
    SoundExtension::Update(elapseSeconds);
    EntityExtension::LateRemoveEntity();
    // Zero means the run goes on and any positive value ends it. Polling here, after the frame's
    // other steps, keeps the teardown out of the event handlers.
    if (m_WorldRelicInfo && m_WorldRelicInfo->iUI_Settlement > 0) Settle();
  }
  if (m_DamageNumManager) m_DamageNumManager->Update(elapseSeconds);
  if (m_DropItemManager) m_DropItemManager->Update(elapseSeconds);
}

void WorldRelicField::Settle() {
  // Nothing here sets iUI_Settlement back to zero, so this flag is what stops a later call from
  // adding the gems again and opening a second window.
  if (bSettled) return;
  bSettled = true;
  OpenWindow("MaskWin");
  CloseWindow(kHud);
  EventMgr::Dispatch(EventDefine::UI_PlayWorld, false);
  if (GameApp::Installed().sound) SoundExtension::StopBgm(GameApp::Sound());
  WorldRelicInfo* info = m_WorldRelicInfo.get();
  // With 25 gems this adds 250 of the gem item. It goes through AddDropItem, so it joins an
  // existing line of the same id and quality, and it is done before the window copies the record.
  if (info->GemNum > 0) AddDropItem(RewardItemInfo(kGemItem, kGemQuality, 1, info->GemNum * kGemWorth));
  // A value of 1, as set when the shield breaks, picks the transmit dialog; 2 or more picks the
  // settlement window.
  std::string win = info->iUI_Settlement > 1 ? "RelicSettlementWin" : "TransmitResDlg";
  // The windows take the run's record as it stands at the end.
  async::Current().AfterRealTime(SettlementDelay, scope().Bind([win, info] { OpenWindow(win, *info); }));
}

// Keeps one line for each pair of id and quality: 3 of an item followed by 2 more of the same
// quality become one line of 5, while another quality gets its own line.
void WorldRelicField::AddDropItem(const RewardItemInfo& item) {
  for (RewardItemInfo& line : m_WorldRelicInfo->ListRewardItemInfo)
    if (line.ItemId == item.ItemId && line.ItemQuality == item.ItemQuality) {
      line.ItemNum += item.ItemNum;
      return;
    }
  m_WorldRelicInfo->ListRewardItemInfo.push_back(item);
}

// Deaths that do not count as kills leave nothing behind.
void WorldRelicField::OnKillNumChange(EntityRef, bool bkill, glm::vec3 pos, int configid, float defence) {
  if (bkill) KillDrop(pos, configid, defence);
}

// An id without a row in the enemy table drops nothing, and so does a type the switch does not
// name. Drops are laid at height 0 whatever height the enemy died at.
void WorldRelicField::KillDrop(glm::vec3 pos, int configid, float) {
  const cfg::EnemyData* enemy = GameApp::Config().Tables().TbEnemyData().GetOrDefault(configid);
  if (!enemy) return;
  const glm::vec3 at(pos.x, 0, pos.z);
  auto drop = [&](eDropItemType type, int num, int prefab) {
    auto& cmd = CommandHelp::Instance().Acquire<ctoe_CreateDropItem>();
    cmd.pos = at;
    cmd.itemType = int(type);
    cmd.num = num;
    cmd.PrefabIndex = prefab;
    CommandHelp::Instance().CToECommand(cmd);
  };
  switch (eEnemyType(enemy->EnemyType)) {
    case eEnemyType::Normal:
      drop(eDropItemType::BlueGem, 1, 1025);
      break;
    case eEnemyType::Elite:
      drop(eDropItemType::PurpleGem, 100, 1026);
      break;
    case eEnemyType::Boss:
      drop(eDropItemType::GoldGem, 200, 1027);
      // Only these three bosses also reveal treasure, with radius 0 at the spot itself; a fortress
      // uses 500.
      if (configid == 1006 || configid == 1034 || configid == 1200) ShowTreasure(at, 0);
      break;
    case eEnemyType::Fortress:
      Run(CToEFortress(at, configid));
      break;
    default:
      break;
  }
}

// Both parameters are taken by value because the coroutine outlives the KillDrop call that starts
// it; references would dangle after the wait.
Task<> WorldRelicField::CToEFortress(glm::vec3 pos, int configId) {
  // A fortress that falls as the run ends leaves nothing.
  if (IsWorldExit || !IsPlay) co_return;
  co_await async::WaitSeconds{FortressDropDelay};
  auto& cmd = CommandHelp::Instance().Acquire<ctoe_CreateDropItem>();
  cmd.pos = pos;
  cmd.itemType = int(eDropItemType::MixDrop);
  // For a MixDrop num carries the fortress's configuration id, not an amount as it does for the
  // gems.
  cmd.num = configId;
  CommandHelp::Instance().CToECommand(cmd);
  ShowTreasure(pos, 500);
}

void WorldRelicField::ShowTreasure(glm::vec3 pos, float radius) {
  auto& cmd = CommandHelp::Instance().Acquire<ctoe_ShowTreasure>();
  cmd.showTreasureComp = {radius, pos};
  CommandHelp::Instance().CToECommand(cmd);
}

void WorldRelicField::ChangeForceShield(uint64_t id, float attackHp, bool) {
  if (!mainSpaceCraft || id != mainSpaceCraft->Id || !mainSpaceCraft->Property) return;
  auto& info = mainSpaceCraft->Property->SpaceShipItemInfo;
  if (!info) return;
  // The shield changes first, so the progress sent to the panel below already includes this hit.
  info->ChangeShield(attackHp);
  if (auto* panel = RelicFloating()) panel->ChangeForceShield(info->GetShieldProgress());
  if (auto* flicker = FlickerWin()) flicker->OnFlicker();
}

// Only marks the end; the settlement itself follows when OnUpdate next reads the value.
void WorldRelicField::OnForceFieldDestroy(uint64_t id) {
  if (!mainSpaceCraft || id != mainSpaceCraft->Id) return;
  m_WorldRelicInfo->iUI_Settlement = 1;
  mainSpaceCraft->SetDead();
}

void WorldRelicField::OnShowSeachItem(glm::vec3 position) {
  if (!m_RandDrop) return;
  RewardItemInfo item = m_RandDrop->GetRewardItemInfo();
  // An id of zero or less means the search found nothing, so neither loot nor icon follows.
  if (item.ItemId <= 0) return;
  // The loot is booked before the icon flies. The flight is only for show and is skipped when the
  // panel or the icon interface is missing.
  AddDropItem(item);
  auto* icons = dynamic_cast<IDropIcons*>(m_DropItemManager.get());
  if (auto* panel = RelicFloating(); icons && panel)
    icons->DropItem(position, panel->GetDropPos(), item.ItemId, item.ItemQuality, 2);
}

// The upper bound of Range is exclusive, so the index stays within the three corners. Corner
// (1500, 0, 0) with offsets 120 and 499 puts the gate at (1620, 0, 499).
glm::vec3 WorldRelicField::GetJumpGatePos() {
  auto& r = math::SharedRandom();
  const float dx = float(r.Range(0, 500)), dz = float(r.Range(0, 500));
  static constexpr glm::vec3 kCorners[] = {{0, 0, 1500}, {1500, 0, 1500}, {1500, 0, 0}};
  return kCorners[r.Range(0, 3)] + glm::vec3(dx, 0, dz);
}

void WorldRelicField::CreatJumpGate() {
  jumpGate = CreateJumpGate();
  m_JumpGatePos = GetJumpGatePos();
  if (jumpGate) jumpGate->SetPosition(m_JumpGatePos);
}

}  // namespace kestrune::battle
