/*
 * Records each requested scene and looks up its level row, listening from construction on.
 */
#include "model/hub/scene_model.h"

#include "core/events/event_define.h"
#include "core/events/event_mgr.h"

namespace kestrune {

SceneModel::SceneModel(const cfg::Tables& tables) : tables_(tables) {
  Listen(listeners_, EventDefine::SceneChange, this, &SceneModel::OnSceneChange);
}

void SceneModel::OnSceneChange(int32_t sceneType, int32_t levelId) {
  SceneType = static_cast<eSceneType>(sceneType);
  SelLevelID = levelId;
  // A level id without a row also gives null, so readers must check the pointer.
  SelLevelData = SceneType == eSceneType::Relic ? nullptr : tables_.TbLevelMapData().GetOrDefault(levelId);
}

}  // namespace kestrune
