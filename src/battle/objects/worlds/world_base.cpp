/*
 * Carries a world from entry through loading to play and back out, mostly by answering events. The
 * LoadEntity condition starts ObjectManagerInit, which listens for turrets; once their count
 * returns to zero, the InitTurret condition is sent. BeginWorld is then reached either from
 * OnBeginWorld or from OnUpdate, whichever finds the gate complete. Waiting steps run as routines
 * in the world's scope, while the event listeners have scopes of their own that can be dropped
 * earlier.
 */
#include "battle/objects/worlds/world_base.h"

#include <charconv>
#include <string>

#include "battle/bridge/command_help.h"
#include "battle/objects/entities/save_view.h"
#include "battle/objects/input/custom_input_mgr.h"
#include "battle/objects/worlds/battle_simulation.h"
#include "battle/objects/worlds/simulation_access.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/entity/entity_extension.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/ui_extension.h"
#include "model/hub/game_model.h"
#include "platform/host/host.h"
#include "platform/math/random.h"
#include "platform/scene/camera.h"
#include "platform/scene/collider.h"
#include "platform/scene/template_assets.h"
#include "services/camera/camera_manager.h"
#include "services/sound/sound_def.h"
#include "services/sound/sound_extension.h"

namespace kestrune::battle {

namespace {

// The converted entity templates' object; the simulation refers to it for the rest of the run.
std::shared_ptr<scene::Node>& EntityTemplates() {
  // Static, so the node outlives any one world, and the next battle can skip the loading in
  // WaitForPreLoadAsset.
  static std::shared_ptr<scene::Node> node;
  return node;
}

void CloseWindow(const std::string& name) {
  if (UIExtension::forms() && UIExtension::IsOpen(name)) UIExtension::CloseUI(name);
}

}  // namespace

// Ends the routines first: members are destroyed in reverse order, so scope_ would otherwise
// outlast both listener scopes that its routines may use.
WorldBase::~WorldBase() { scope_->End(); }

void WorldBase::ForgetEntityTemplates() { EntityTemplates().reset(); }

void WorldBase::AddListener() {
  listeners_ = std::make_unique<Scope>();
  Scope& s = *listeners_;
  Listen(s, EventDefine::WorldEnter, [this] { OnWorldEnter(); });
  Listen(s, EventDefine::WorldExit, [this] { OnWorldExit(); });
  Listen(s, EventDefine::UI_ExitWorld, [this] { OnUI_ExitWorld(); });
  Listen(s, EventDefine::UI_PlayWorld, [this](bool on) { OnUI_PlayWorld(on); });
  Listen(s, EventDefine::UI_RestartWorld, [this] { OnUI_RestartWorld(); });
  Listen(s, EventDefine::RemoveEntity, this, &WorldBase::RemoveEntity);
  Listen(s, EventDefine::BeginWorldCondition, this, &WorldBase::OnBeginWorld);
}

void WorldBase::RemoveListener() {
  listeners_.reset();
  turretListen_.reset();
}

void WorldBase::OnWorldEnter() {
  m_BeginWorldCondition.Reset();
  SetFrameRate(false);
}

void WorldBase::OnWorldExit() {
  IsPlay = false;
  CommandHelp::Instance().CToECommand(CommandHelp::Instance().Acquire<ctoe_TagWorldExitComp>());
  Destroy();
}

void WorldBase::OnUI_ExitWorld() {
  // IsRun stays false from here even if IsPlay is set again. The clearing up waits for
  // OnWorldExit.
  IsWorldExit = true;
  IsPlay = false;
  EventMgr::Dispatch(EventDefine::SceneChange, 0, 0);
}

void WorldBase::OnUI_PlayWorld(bool ison) {
  // A repeated switch sends no second command. OnUI_RestartWorld sets IsPlay to false, so the next
  // switch to play gets through.
  if (ison == IsPlay) return;
  IsPlay = ison;
  SetFrameRate(ison);
  auto& cmd = CommandHelp::Instance().Acquire<ctoe_TagWorldPlayComp>();
  cmd.IsOn = ison;
  CommandHelp::Instance().CToECommand(cmd);
}

void WorldBase::OnUI_RestartWorld() {
  IsPlay = false;
  if (GameApp::Installed().base) GameApp::Base().Clock().SetGameSpeed(1);
  EntityExtension::ClearWorld();
  CommandHelp::Instance().CToECommand(CommandHelp::Instance().Acquire<ctoe_TagWorldExitComp>());
}

void WorldBase::Destroy() {
  CustomInputMgr::Instance().Reset();
  EntityExtension::ClearWorld();
  SelObj = nullptr;
  RemoveListener();
}

void WorldBase::ObjectManagerInit() {
  // A scope of its own lets the turret listener be dropped once the count is done, while the
  // world's other listeners stay.
  turretListen_ = std::make_unique<Scope>();
  Listen(*turretListen_, EventDefine::TurretInitOK, this, &WorldBase::OnTurretInitOK);
}

void WorldBase::BeginWorld() {
  turretListen_.reset();
  if (CurGuideId() != 1) EventMgr::Dispatch(EventDefine::UI_BtnPlay);
  CloseWindow("LoadingWin");
}

void WorldBase::RemoveEntity(uint64_t id) { EntityExtension::RemoveEntity(id); }

void WorldBase::OnUpdate(float, float) {
  if (m_BeginWorldCondition.bLoadWorkingFinish) return;
  // Battle objects still loading their templates keep the gate closed.
  if (auto* shown = EntityExtension::entities(); shown && !shown->Loading().empty()) return;
  // Set before the other conditions are tested, so this route gets one try after each Reset. If
  // one of them is still open, the start is left to OnBeginWorld.
  m_BeginWorldCondition.bLoadWorkingFinish = true;
  auto& c = m_BeginWorldCondition;
  if (c.bInitTurret && c.bLoadEntity && c.bObjectManagerInit) {
    log::Info("BeginWorld 2");
    BeginWorld();
  }
}

void WorldBase::SetFrameRate(bool bhigh) {
  if (!GameApp::Installed().base) return;
  GameApp::Base().Clock().SetTargetFrameRate(GameDef::IsDebug ? 200 : bhigh ? 50 : 30);
}

void WorldBase::OnBeginWorld(eBeginWorldCondition ec) {
  if (ec == eBeginWorldCondition::LoadEntity) Run(NextObjectManagerInit());
  if (m_BeginWorldCondition.SetCondition(ec)) Run(NextBeginWorld());
}

void WorldBase::OnTurretInitOK(bool bLoad, uint64_t) {
  // True counts a load begun and false one ended: true, true, false, false runs 1, 2, 1, 0 and
  // goes on at the last. Loads must overlap, because the first return to zero stops the listening.
  LoadingTurretCount += bLoad ? 1 : -1;
  if (LoadingTurretCount != 0) return;
  turretListen_.reset();
  Run(WaitForInitTurret());
}

Task<> WorldBase::WaitForInitTurret() {
  co_await async::WaitSeconds{0.5};
  EventMgr::Dispatch(EventDefine::BeginWorldCondition, eBeginWorldCondition::InitTurret);
}

Task<> WorldBase::WaitForPreLoadAsset() {
  co_await async::WaitSeconds{1};
  // Both the flag and the node are needed, since ForgetEntityTemplates drops the node and leaves
  // the flag set. The loading path sends a command and does not dispatch the condition itself.
  if (GameApp::Models().runTime.bPreLoadEntity && EntityTemplates())
    EventMgr::Dispatch(EventDefine::BeginWorldCondition, eBeginWorldCondition::LoadEntity);
  else
    co_await LoadEntityPrefab();
}

Task<> WorldBase::LoadEntityPrefab() {
  // The baked templates come first: converting the others needs their holder.
  ecs::World* sim = SimulationWorld();
  // The singleton's presence is taken to mean that this simulation already has its spawn list, so
  // a later battle in the same one does not bake it twice.
  if (sim && !sim->HasSingleton<RandomSingleton>()) {
    try {
      auto list = (co_await scene::LoadTemplate(SpawnListPrefab))->Instantiate();
      BakeSpawnList(*sim, *list, math::SharedRandom().Range(1, 99999999));
    } catch (const std::exception& e) {
      log::Error("spawn list: {}", e.what());
      co_return;
    }
  }
  auto& cmd = CommandHelp::Instance().Acquire<ctoe_InitEntityPrefab>();
  std::shared_ptr<const scene::Template> prefab;
  try {
    prefab = co_await scene::LoadTemplate(PreLoadEntityPrefab);
  } catch (const std::exception& e) {
    // The battle cannot begin without the templates; the command goes back unused.
    log::Error("entity templates: {}", e.what());
    CommandHelp::Instance().Release(cmd);
    co_return;
  }
  // Stored before the command is sent, because the command carries a bare pointer and the node has
  // to live on after this routine ends.
  EntityTemplates() = prefab->Instantiate();
  cmd.gameObject = EntityTemplates().get();
  GameApp::Models().runTime.bPreLoadEntity = true;
  CommandHelp::Instance().CToECommand(cmd);
}

Task<> WorldBase::NextObjectManagerInit() {
  // Waiting for the end of the frame keeps the set-up out of the event dispatch that asked for it.
  co_await async::EndOfFrame{};
  ObjectManagerInit();
}

Task<> WorldBase::NextBeginWorld() {
  co_await async::EndOfFrame{};
  log::Info("BeginWorld 1");
  BeginWorld();
}

void WorldBase::CheckMouseClick(int selskillid) {
  if (!GameApp::Installed().base) return;
  // At most one tap a frame is handled, the first press of pointer 0. If that press lies on a
  // window, later ones in the frame are dropped too.
  for (auto& e : GameApp::Base().GetInput().Events()) {
    if (e.kind != host::InputKind::PointerDown || e.pointer != 0) continue;
    // A tap on a button (a skill slot, say) is the window's, not a cast under it.
    if (OverWindow && OverWindow(e.position)) return;
    TapAt(e.position, selskillid);
    return;
  }
}

void WorldBase::TapAt(glm::vec2 screenPoint, int selskillid) {
  auto* cameras = GameApp::Installed().camera;
  scene::Camera* camera = cameras ? cameras->MainCamera() : nullptr;
  if (!camera) return;
  if (m_SkillManager && m_SkillManager->IsEnableSkill(selskillid)) {
    // Two points under the same screen position, at depths 1 and 800, give the skill a line
    // through the scene. An enabled skill takes the tap, so nothing is selected.
    UseSkill(selskillid, camera->ScreenToWorld({screenPoint, 1}), camera->ScreenToWorld({screenPoint, 800}));
    return;
  }
  uint32_t mask =
      scene::layers::Mask(scene::layers::SpaceStation) | scene::layers::Mask(scene::layers::TurretSite);
  auto hit = scene::Raycast(GameApp::Stage(), camera->ScreenToRay(screenPoint), 1000, mask);
  if (hit) {
    const std::string& name = hit->node->name();
    uint64_t id = 0;
    auto [end, err] = std::from_chars(name.data(), name.data() + name.size(), id);
    // The whole name has to be a number, as it is the entity's id: "1200" passes, while "12a"
    // stops at the letter and is refused. A refused name falls through to the deselection below.
    if (err != std::errc() || end != name.data() + name.size()) {
      log::Warn("sel error={}", name);
    } else {
      EntityBase* found = EntityExtension::GetEntity(id);
      // With this skill the tap goes to the skill manager and the selection stays as it is. Under
      // the automatic setting, or without a manager, it selects as usual.
      if (selskillid == ImpregnableSkill && found) {
        if (AutoSkillSetting() || !m_SkillManager)
          SelectEntity(found);
        else
          m_SkillManager->OnUseImpregnableSkill(*found);
        return;
      }
      SelectEntity(found);
      // An id with no entity behind it counts as empty space: SelectEntity ignores null, and the
      // code below deselects.
      if (found) return;
    }
  }
  if (SelObj) SelObj->Dispatch(EntityEvent::Select, false);
  SelObj = nullptr;
}

void WorldBase::SelectEntity(EntityBase* obj) {
  if (!obj) return;
  if (obj != SelObj) {
    if (SelObj) SelObj->Dispatch(EntityEvent::Select, false);
    // Set before the event goes out, so a handler that reads SelObj sees the new selection.
    // Tapping A, then B, then B again selects A, swaps to B, then sends B a DoubleSelect and
    // deselects it.
    SelObj = obj;
    obj->Dispatch(EntityEvent::Select, true);
    return;
  }
  obj->Dispatch(EntityEvent::DoubleSelect);
  obj->Dispatch(EntityEvent::Select, false);
  SelObj = nullptr;
}

void WorldMain::OnWorldEnter() {
  WorldBase::OnWorldEnter();
  // The music needs a guide id above 1, while the window opens at any id.
  if (CurGuideId() > 1 && GameApp::Installed().sound)
    SoundExtension::PlayBgm(GameApp::Sound(), SoundDef::GameBgm, 3);
  if (UIExtension::forms()) UIExtension::OpenUI("MainWin");
}

void WorldMain::OnWorldExit() {
  WorldBase::OnWorldExit();
  CloseWindow("MainWin");
}

}  // namespace kestrune::battle
