/*
 * Runs the tutorial as a chain of steps, one at a time. CheckExecute tests the current step
 * against the window and the player's level, marks the guide as running and starts the step by its
 * type. Script and skip steps move on at once through ExecuteNext, which advances the guide and
 * calls CheckExecute again; text and pointing steps open a window and wait for the player.
 * Preloads and the pointer window run as tasks in the manager's scope.
 */
#include "ui/hub/tutorial/guide_manager.h"

#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/ui_extension.h"
#include "model/hub/game_model.h"
#include "platform/host/log.h"
#include "services/preload/pre_load_res_manager.h"
#include "ui/hub/tutorial/dialog_win.h"
#include "ui/hub/tutorial/guide_progress.h"
#include "ui/hub/tutorial/guide_win.h"

namespace kestrune {

GuideManager::GuideManager() { AddListener(); }

void GuideManager::AddListener() {
  Listen(scope_, EventDefine::GuideHandClick, this, &GuideManager::OnHandPointerClick);
  Listen(scope_, EventDefine::PreloadSkill, this, &GuideManager::PreloadSkill);
}

void GuideManager::CheckExecute(const std::string& winName) {
  auto& guide = tutorial::Guide();
  // The null test comes before Check, which would otherwise log an error whenever no step is
  // current.
  if (guide.IsRun || !guide.CurStepInfo() || guide.IsAllComplete() || !Check(winName)) return;
  guide.IsRun = true;
  const cfg::GuideData& step = *guide.CurStepInfo();
  if (step.GuideType < 0 || step.GuideType > static_cast<int32_t>(eGuideType::Prologue)) {
    log::Error("CheckExecute is error id={}", step.Id);
    return;
  }
  switch (static_cast<eGuideType>(step.GuideType)) {
    case eGuideType::Interlude:
    case eGuideType::Dialogue:
    case eGuideType::Curtain:
    case eGuideType::Prologue:
      DoDialogue();
      break;
    case eGuideType::HandPointer:
      // The task keeps this pointer while the window opens, so the step's row has to outlive that
      // wait.
      scope_.Run(DoHandPointer(&step));
      break;
    case eGuideType::Execute:
      // A step whose handler is missing logs an error and is still passed, so the chain does not
      // stop on it.
      DoExecute();
      ExecuteNext(winName);
      break;
    case eGuideType::Skip:
      ExecuteNext(winName);
      break;
  }
}

bool GuideManager::Check(const std::string& winName) const {
  const auto& guide = tutorial::Guide();
  const cfg::GuideData* step = guide.CurStepInfo();
  if (!step) {
    log::Error("CheckGuide is error");
    return false;
  }
  log::Debug("check id={}", step->LevelId);
  const int32_t level = tutorial::CurLevelId();
  // A step for level 5 is refused at level 4 and allowed from 5 on; LevelId 0 sets no limit.
  if (step->LevelId > 0 && level < step->LevelId) {
    log::Info("{}/{}=Check level={}", step->Id, step->LevelId, level);
    return false;
  }
  // Level -1 marks a step for the end of the map: the current level must be the last one or
  // beyond, and already have a result.
  if (step->LevelId == -1 && !(tutorial::LevelCleared(level) && level >= tutorial::MaxLevelId()))
    return false;
  // With "0" the caller names no window, so the step's own window must be open already, unless the
  // step is bound to none.
  if (winName == "0") return step->WinName == "0" || UIExtension::GetUI(step->WinName) != nullptr;
  if (winName == "BattlefieldHud" && tutorial::SceneType() != 1) return false;
  if (step->WinName == "0" || step->WinName == winName) return true;
  log::Debug("{}=Check winname={}", step->WinName, winName);
  return false;
}

void GuideManager::ExecuteNext(const std::string& winName) {
  // The guide must advance first, and the next step starts only if IsRun is false afterwards.
  tutorial::Guide().NextGuide();
  CheckExecute(winName);
}

void GuideManager::DoDialogue() { UIExtension::OpenUI<DialogWin>(); }

void GuideManager::DoExecute() {
  const cfg::GuideData& step = *tutorial::Guide().CurStepInfo();
  if (step.Params.empty() || !RunHandler(step.Params[0]))
    log::Error("CheckExecute Error CurGuideId={}", step.Id);
}

Task<> GuideManager::DoHandPointer(const cfg::GuideData* step) {
  auto window = co_await UIExtension::OpenUIAsync<GuideWin>();
  if (auto* win = dynamic_cast<GuideWin*>(window.get())) win->ShowPointer(step);
}

void GuideManager::OnHandPointerClick(int32_t stepid) {
  const cfg::GuideData* step = tutorial::Guide().CurStepInfo();
  // A click reported for a step that is no longer current is logged and does not advance the
  // guide.
  if (step && step->Id == stepid) {
    ExecuteNext("0");
    return;
  }
  log::Error("{}=OnHandPointerClick is error stepid={}", step ? step->Id : 0, stepid);
}

void GuideManager::EnableUI(eEnableUI eui) {
  if (!tutorial::Unlock(eui)) return;
  EventMgr::Dispatch(EventDefine::GuideEnableUI, static_cast<int32_t>(eui));
}

// The path is taken by value so that the coroutine owns it; callers pass temporaries that are gone
// before the load ends.
Task<> GuideManager::Preload(std::string path) { co_await GameApp::PreResMgr().GetGameObjectAsync(path); }

void GuideManager::PreloadSkill(int32_t skillid) {
  const auto* row = GameApp::Config().Tables().TbSkillData().GetOrDefault(skillid);
  if (row) scope_.Run(Preload("Assets/Res/HotRes/Weapons/Skill/" + row->Prefab));
}

void GuideManager::PreloadTurret(int32_t TurretId) {
  const auto* row = GameApp::Config().Tables().TbTurretData().GetOrDefault(TurretId);
  if (!row) return;
  scope_.Run(Preload("Assets/Res/HotRes/Weapons/Turret/" + row->Prefab));
  PreloadBullet(row->BulletId);
}

void GuideManager::PreloadBullet(int32_t BulletId) {
  const auto* row = GameApp::Config().Tables().TbBulletData().GetOrDefault(BulletId);
  if (row && !row->Prefab.empty()) scope_.Run(Preload("Assets/Res/HotRes/Weapons/Bullet/" + row->Prefab));
}

}  // namespace kestrune
