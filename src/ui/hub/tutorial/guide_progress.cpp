/*
 * Gives the tutorial short access to the models, the archive and the config tables, holding no
 * state of its own.
 */
#include "ui/hub/tutorial/guide_progress.h"

#include "archive/archives_mgr.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "model/hub/game_model.h"

namespace kestrune::tutorial {

GuideModel& Guide() { return GameApp::Models().guide; }

int32_t Chapter() { return Guide().ArchGuide().curguideid(); }

int32_t CurLevelId() { return GameApp::Models().mainPlayer.GetCurLevelId(); }

bool LevelCleared(int32_t levelId) {
  const auto* doc = GameApp::Archives().Data();
  if (!doc) return false;
  const auto& infos = doc->mplayer().levelinfos();
  // A level with a record of zero stars counts as cleared; a negative star number or no record
  // does not.
  auto it = infos.find(levelId);
  return it != infos.end() && it->second.starnum() >= 0;
}

int32_t MaxLevelId() { return GameApp::Models().mainPlayer.m_MaxLevelID; }

int32_t SceneType() { return static_cast<int32_t>(GameApp::Models().scene.SceneType); }

bool Unlock(eEnableUI eui) {
  auto* flags = Guide().ArchGuide().mutable_enableuis();
  const int i = static_cast<int>(eui);
  // An index outside the stored list also answers false, so false does not prove that the feature
  // is unlocked.
  if (i < 0 || i >= flags->size() || flags->Get(i) > 0) return false;
  flags->Set(i, 1);
  return true;
}

const cfg::FaceData* Face(int32_t id) { return GameApp::Config().Tables().TbFaceData().GetOrDefault(id); }

}  // namespace kestrune::tutorial
