/*
 * Runs what the wave battles share: it builds the optional helpers, turns game events into
 * counters and latches, advances the fight each frame and closes a run with its settlement. Event
 * handlers record what happened in m_BattleInfo and the bUI_ flags; OnUpdate later pushes changed
 * counters to the panel and calls OnLatches, where the mode acts on the flags. Helpers may be
 * absent and the windows are held weakly, so both are tested at each use. A restart keeps the same
 * world object: it ends the spawner, waits, renews ships and counters, and only then begins the
 * waves again.
 */
#include "battle/objects/worlds/world_battle_base.h"

#include <climits>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "battle/bridge/command_help.h"
#include "battle/objects/input/custom_input_mgr.h"
#include "battle/objects/worlds/simulation_access.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/entity/entity_extension.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/ui_extension.h"
#include "core/utils/tools_utils.h"
#include "model/hub/game_model.h"
#include "model/items/space_ship_item_info.h"
#include "model/progress/progress_types.h"
#include "platform/async/loop.h"
#include "platform/host/host.h"
#include "platform/math/random.h"
#include "services/camera/camera_manager.h"
#include "services/sound/sound_def.h"
#include "services/sound/sound_extension.h"

namespace kestrune::battle {

// The function-local static is built on first call, so the launcher can fill the makers whatever
// the order of static initialisation. Init reads them once per world; a maker set later does not
// reach a world already initialised.
BattleHelpers& BattleHelpers::Makers() {
  static BattleHelpers makers;
  return makers;
}

namespace {
// An unset maker yields null instead of the std::bad_function_call that calling an empty
// std::function would throw. This is why the users of a helper test it first.
std::unique_ptr<IBattleHelper> Make(const std::function<std::unique_ptr<IBattleHelper>()>& maker) {
  return maker ? maker() : nullptr;
}
// Applies one step to the helpers that exist, in the order damage numbers, drops, skills. The step
// is a pointer to member, so a virtual method still reaches the helper's own override.
void Each(WorldBattleBase& w, void (IBattleHelper::*step)()) {
  for (auto* h : {w.m_DamageNumManager.get(), w.m_DropItemManager.get(), w.m_Skills.get()})
    if (h) (h->*step)();
}
}  // namespace

// Creates no spawner: each mode makes its own m_SqawnManager after calling this.
void WorldBattleBase::Init() {
  bCheckVictory = false;
  m_BattleInfo = {};
  auto& makers = BattleHelpers::Makers();
  m_DamageNumManager = Make(makers.damageNums);
  m_DropItemManager = Make(makers.dropItems);
  m_Skills = Make(makers.skills);
  // A second, non-owning view of the object m_Skills owns, so it must be taken after m_Skills is
  // made and taken again whenever that is replaced. It is null when there is no skills helper or
  // when the helper does not implement ISkillTaps.
  m_SkillManager = dynamic_cast<ISkillTaps*>(m_Skills.get());
}

void WorldBattleBase::AddListener() {
  WorldBase::AddListener();
  // These subscriptions live in a scope of their own, which Destroy resets before the base is torn
  // down. The lambdas below call virtual handlers, so an override such as the endless mode's
  // ChangeForceShield receives the event.
  battleListen_ = std::make_unique<Scope>();
  Scope& s = *battleListen_;
  Listen(s, EventDefine::EntityDead,
         [this](EntityRef t, bool kill, glm::vec3 pos, int32_t id, float defence) {
           OnKillNumChange(t, kill, pos, id, defence);
         });
  Listen(s, EventDefine::SubLife, [this] { OnSubLife(); });
  Listen(s, EventDefine::LevelVictory, [this] { OnLevelVictory(); });
  Listen(s, EventDefine::LevelSpawnEnemy, [this](int32_t n) { OnLevelSpawnEnemy(n); });
  Listen(s, EventDefine::Ecs_ForceFieldFlicker,
         [this](uint64_t id, float hp, bool flicker) { ChangeForceShield(id, hp, flicker); });
  Listen(s, EventDefine::SigilSkill_384, this, &WorldBattleBase::OnSigilSkill_384);
}

void WorldBattleBase::OnWorldEnter() {
  WorldBase::OnWorldEnter();
  if (UIExtension::forms() && UIExtension::IsOpen("MaskWin")) UIExtension::CloseUI("MaskWin");
  if (GameApp::Installed().sound) SoundExtension::PlayBgm(GameApp::Sound(), SoundDef::BattleBgm1, 3);
  GameApp::Models().statistics.ClearStatistics();
  // Latches left from an earlier run would settle this one on its first playing frame.
  bUI_Victory = bUI_Fail = bCheckVictory = false;
  // The windows open asynchronously, so BattleFloating() and BattlefieldHud() can still give null
  // after this returns.
  Run(OpenWindows());
}

// The panel, the HUD and the preload are awaited one after another. Without a form system the
// windows are skipped but the preload is still awaited.
Task<> WorldBattleBase::OpenWindows() {
  if (UIExtension::forms()) {
    auto panel = co_await UIExtension::OpenUIAsync(PanelWin);
    ui_BattleFloating = panel;
    auto hud = co_await UIExtension::OpenUIAsync(HudWin);
    ui_BattlefieldHud = hud;
  }
  co_await WaitForPreLoadAsset();
}

// Gives null when the window is gone or does not implement IBattlePanel. The locked shared_ptr
// dies on return and the raw pointer keeps nothing alive, so use it at once and do not store it.
IBattlePanel* WorldBattleBase::BattleFloating() const {
  return dynamic_cast<IBattlePanel*>(ui_BattleFloating.lock().get());
}

IBattleHud* WorldBattleBase::BattlefieldHud() const {
  return dynamic_cast<IBattleHud*>(ui_BattlefieldHud.lock().get());
}

void WorldBattleBase::ObjectManagerInit() {
  WorldBase::ObjectManagerInit();
  m_SiteManager.Init();
  m_SpaceShipsManager.Init();
  Each(*this, &IBattleHelper::Init);
  // Hands over the starting figures directly, without waiting for bChange and a running frame.
  if (auto* panel = BattleFloating()) panel->SetBattleInfo(m_BattleInfo);
}

void WorldBattleBase::ShowTopCamera() {
  EventMgr::Dispatch(EventDefine::ChangeVirtualCamera, eCameraType::Top, m_SiteManager.Id(),
                     static_cast<scene::Node*>(nullptr), static_cast<scene::Node*>(nullptr), glm::vec3(0));
}

void WorldBattleBase::BeginWorld() {
  ShowTopCamera();
  WorldBase::BeginWorld();
}

void WorldBattleBase::OnWorldExit() {
  ShowTopCamera();
  WorldBase::OnWorldExit();
}

// The spawner ends first, so no wave falls due while the helpers and ships are taken down. The
// helper objects themselves stay in their pointers here; a later Init replaces them.
void WorldBattleBase::Destroy() {
  ui_BattleFloating.reset();
  ui_BattlefieldHud.reset();
  if (m_SqawnManager) m_SqawnManager->End();
  if (m_DamageNumManager) m_DamageNumManager->Destroy();
  if (m_DropItemManager) m_DropItemManager->Destroy();
  if (m_Skills) m_Skills->Destroy();
  m_SpaceShipsManager.Destroy();
  battleListen_.reset();
  WorldBase::Destroy();
}

void WorldBattleBase::UseSkill(int skillid, glm::vec3 fromPos, glm::vec3 toPos) {
  if (m_SkillManager) m_SkillManager->UseSkill(skillid, fromPos, toPos);
}

void WorldBattleBase::OnUI_RestartWorld() {
  WorldBase::OnUI_RestartWorld();
  // Waves of the abandoned attempt must not fall due during the wait and spawn into the new one.
  if (m_SqawnManager) m_SqawnManager->End();
  GameApp::Models().statistics.ClearStatistics();
  // Cleared before the wait, so that a result of the abandoned attempt is not settled while frames
  // go on during it.
  bUI_Victory = bUI_Fail = bCheckVictory = false;
  // Returns before the restart is done; UI_RestartWorld_OK marks the end of the base steps.
  // WaitForRestart is virtual, so a mode can add its own clean-up.
  Run(WaitForRestart());
}

Task<> WorldBattleBase::WaitForRestart() {
  co_await async::WaitSeconds{0.5};
  m_SiteManager.Init();
  m_SpaceShipsManager.Init();
  if (m_SqawnManager) m_SqawnManager->Restart();
  if (m_Skills) m_Skills->Restart();
  if (m_DamageNumManager) m_DamageNumManager->Clear();
  m_BattleInfo.Clear();
  // Set after Clear, so the reset cannot undo it.
  m_BattleInfo.SpawnNum = StartSpawnNum();
  if (auto* panel = BattleFloating()) panel->SetBattleInfo(m_BattleInfo);
  // Waves begin only once ships, skills and counters are renewed, so their LevelSpawnEnemy events
  // count down the new SpawnNum and not the old one.
  if (m_SqawnManager) m_SqawnManager->Begin(StartRow());
  ShowTopCamera();
  EventMgr::Dispatch(EventDefine::UI_RestartWorld_OK);
}

// Input, waves, recovery and latches advance only while the world runs. Sound, the helpers and
// entity removal go on regardless, so damage numbers and drop icons still move when the battle is
// paused.
void WorldBattleBase::OnUpdate(float elapseSeconds, float realElapseSeconds) {
  WorldBase::OnUpdate(elapseSeconds, realElapseSeconds);
  if (IsRun()) {
    CustomInputMgr::Instance().Update(elapseSeconds);
    CheckMouseClick(m_SkillManager ? m_SkillManager->CurSkillId() : 0);
    if (m_SqawnManager) m_SqawnManager->Update(elapseSeconds);
    RecoverLingqi(elapseSeconds);
    // Gathers all changes since the last push into one: three kills between two frames raise
    // KillNum by 3 but call SetBattleInfo once.
    if (m_BattleInfo.bChange) {
      m_BattleInfo.bChange = false;
      if (auto* panel = BattleFloating()) panel->SetBattleInfo(m_BattleInfo);
    }
    // Comes after the push, so the panel already shows the final figures when a settlement starts.
    OnLatches();
  }
  SoundExtension::Update(elapseSeconds);
  for (auto* h : {m_DamageNumManager.get(), m_Skills.get(), m_DropItemManager.get()})
    if (h) h->Update(elapseSeconds);
  EntityExtension::LateRemoveEntity();
}

// Reached only from the running part of OnUpdate, so nothing recovers during a pause. The slider
// is refreshed every such frame and does not go through bChange.
void WorldBattleBase::RecoverLingqi(float dt) {
  GameApp::Models().role.RecoverLingqi(dt);
  if (auto* hud = BattlefieldHud()) hud->RefreshLingqiSlider();
}

// An entity that dies without being killed is neither counted nor rewarded. GainDrop and the
// modes' KillDrop add metal and energy without setting bChange themselves; they rely on it being
// set here.
void WorldBattleBase::OnKillNumChange(EntityRef, bool bkill, glm::vec3 pos, int configid, float defence) {
  if (!bkill) return;
  ++m_BattleInfo.KillNum;
  m_BattleInfo.bChange = true;
  KillDrop(pos, configid, defence);
}

// With r 1 and divisor 20, a defence of 50 gives 2.5 and so 2, while 70 gives 3.5 and so 4. Small
// results can round to 0, and the divisor must not be zero.
int WorldBattleBase::DropAmount(float r, float defence, float divisor, int cap) {
  auto amount = static_cast<int>(std::nearbyint(r * defence / divisor));
  return amount > cap ? cap : amount;
}

void WorldBattleBase::GainDrop(const DropRule& rule, float defence) {
  auto& station = GameApp::Models().station;
  // One roll serves both currencies; INT_MAX stands for no cap.
  int amount = DropAmount(math::SharedRandom().Range(rule.lo, rule.hi), defence, rule.divisor, INT_MAX);
  // The cast cuts the fraction off: an amount of 10 at a factor of 1.25 is 12.5 and adds 12.
  if (rule.metal)
    m_BattleInfo.MetalNum += static_cast<int>(station.m_PercentMetal.FinalVal() * static_cast<float>(amount));
  if (rule.energy)
    m_BattleInfo.EnergyNum +=
        static_cast<int>(station.m_PercentEnergy.FinalVal() * static_cast<float>(amount));
}

// A run with 12 kills and no income shows the kills alone. The braces fill ConfettiNote by
// position, so their order must follow its fields.
ConfettiNote WorldBattleBase::Note(bool win, std::string title, std::string line) const {
  std::string figures = fmt::format("击杀 {}", m_BattleInfo.KillNum);
  // Only what the run collected.
  if (m_BattleInfo.EnergyNum > 0) figures += "    灵能 " + ToolsUtils::AmountText(m_BattleInfo.EnergyNum);
  if (m_BattleInfo.MetalNum > 0) figures += "    星金 " + ToolsUtils::AmountText(m_BattleInfo.MetalNum);
  return {win, std::move(title), std::move(line), std::move(figures)};
}

// The record arrives as a std::any holding its own copy, so clearing the battle's counters
// afterwards does not change what the settlement window shows.
void WorldBattleBase::OpenSettlement(std::string win, std::any record, ConfettiNote note,
                                     double confettiDelay) {
  // Tests for the form system at the moment of opening, because two of the calls run seconds
  // later.
  auto open = [](const std::string& name, std::any data) {
    if (UIExtension::forms()) UIExtension::OpenUI(name, std::move(data));
  };
  open("MaskWin", {});
  GameApp::Models().statistics.SaveStatistics();
  EventMgr::Dispatch(EventDefine::UI_PlayWorld, false);
  if (GameApp::Installed().sound) SoundExtension::StopBgm(GameApp::Sound());
  if (GameApp::Installed().base) GameApp::Base().Clock().SetGameSpeed(1);
  // The callbacks outlive this call, so they own their note, window name and record by capture and
  // refer to no locals.
  async::Current().AfterRealTime(
      confettiDelay, scope().Bind([open, note = std::move(note)] { open("LeveConfetti", note); }));
  // Both delays count from this call, not from each other: with a confettiDelay of 0.8 the
  // settlement window follows the confetti by 3.2 s.
  async::Current().AfterRealTime(
      4.0, scope().Bind([open, win = std::move(win), record = std::move(record)] { open(win, record); }));
}

// Sends the run's total, not an increase, so it belongs once in each settlement; a second call
// would report the same kills again.
void WorldBattleBase::ReportKills() {
  EventMgr::Dispatch(EventDefine::Task_Msg, TaskType::Kill, m_BattleInfo.KillNum);
  EventMgr::Dispatch(EventDefine::Achievement_Msg, AchievementType::Kill, m_BattleInfo.KillNum);
}

// Stops at zero, however many events follow. It sets no latch: failure comes from the shield in
// ChangeForceShield.
void WorldBattleBase::OnSubLife() {
  m_BattleInfo.Life = m_BattleInfo.Life > 0 ? m_BattleInfo.Life - 1 : 0;
  m_BattleInfo.bChange = true;
  log::Info("OnSubLife={}", m_BattleInfo.Life);
}

void WorldBattleBase::ChangeForceShield(uint64_t id, float attackHp, bool) {
  auto& station = GameApp::Models().station;
  // The same event also carries changes for ships, whose ids are ignored here.
  if (id != station.StationId) return;
  if (attackHp == 0) {
    // A hit the shield took whole still counts as a shot at the field.
    auto& statistics = GameApp::Models().statistics;
    statistics.Fire(GameDef::m_MaxTurreNum, std::to_string(GameDef::m_MaxTurreNum), GameDef::m_MaxTurreNum,
                    0);
    statistics.Bullet(GameDef::m_MaxTurreNum);
  }
  station.ChangeForceShield(attackHp);
  // Checked after the model has applied the change. The flag only marks the failure; the mode
  // settles it from OnUpdate.
  if (station.CurForceShield <= 0) {
    bUI_Fail = true;
    if (m_SiteManager.stationPlatfrom) m_SiteManager.stationPlatfrom->Bomb();
  }
  if (auto* hud = BattlefieldHud()) hud->RefreshShieldSlider();
}

void WorldBattleBase::OnLevelVictory() {
  // While the spawner still runs more enemies can come, so an empty field is not yet a victory.
  if (m_SqawnManager && m_SqawnManager->bRun) return;
  bUI_Victory = true;
}

// Counts the scheduled enemies down. From 10, groups of 4 and 6 bring SpawnNum to 0, and only then
// is the simulation asked to check for victory.
void WorldBattleBase::OnLevelSpawnEnemy(int spawnNum) {
  if (spawnNum < 1) return;
  m_BattleInfo.SpawnNum -= spawnNum;
  m_BattleInfo.bChange = true;
  if (m_BattleInfo.SpawnNum > 0) return;
  if (bCheckVictory) {
    log::Error("{}=OnLevelSpawnEnemy={}", m_BattleInfo.SpawnNum, spawnNum);
    return;
  }
  // Lets the command go out once per run; entering the world and restarting clear it.
  bCheckVictory = true;
  CommandHelp::Instance().CToECommand(CommandHelp::Instance().Acquire<ctoe_CheckVictory>());
}

void WorldBattleBase::OnSigilSkill_384(int location, glm::vec3, float value) {
  if (location < 0 || location > 8) return;
  // The shield the enemies hit lives in the simulation: it gains what the model gained, so the
  // bar and the field agree. The battle's figures credit the gain to the sigil skill.
  constexpr int kNexusSkill = 384;
  auto& figures = GameApp::Models().statistics;
  if (location == 0) {
    auto& station = GameApp::Models().station;
    uint64_t id = station.StationId;
    float before = station.CurForceShield;
    // The gain is measured by reading the shield before and after, so this relies on the event
    // being handled before Dispatch returns. If the model's shield goes from 950 to 1000 on a
    // value of 100, the simulation and the statistics get 50, while the UI event carries the full
    // 100.
    EventMgr::Dispatch(EventDefine::Ecs_ForceFieldFlicker, id, value, false);
    AddSimulationShield(id, station.CurForceShield - before);
    figures.OnCredit(kNexusSkill, station.CurForceShield - before, -1);
    EventMgr::Dispatch(EventDefine::UI_NexusAddForce, id, value);
    return;
  }
  // Locations 1 to 8 map onto rows of two ships: 1 is [0][0], 5 is [2][0] and 8 is [3][1].
  SpaceShipBase* ship = m_SpaceShipsManager.SpaceShips[(location - 1) / 2][(location - 1) % 2];
  if (!ship) return;
  auto* info = ship->Property ? ship->Property->SpaceShipItemInfo.get() : nullptr;
  float before = info ? info->m_CurShield : 0;
  EventMgr::Dispatch(EventDefine::Ecs_ForceFieldFlicker, ship->Id, value, false);
  // A ship without item info still gets the event, but there is no shield figure to measure, so
  // nothing is mirrored or credited.
  if (info) {
    AddSimulationShield(ship->Id, info->m_CurShield - before);
    figures.OnCredit(kNexusSkill, info->m_CurShield - before, -1);
    EventMgr::Dispatch(EventDefine::UI_NexusAddForce, info->ID(), value);
  }
}

}  // namespace kestrune::battle
