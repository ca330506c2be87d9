#pragma once
// The scene type and the level the last scene change asked for: the application phases read
// it to know what to load, the worlds to know what to play. It hears the scene change before
// every other model, so their preparations already see the new scene.
#include <cstdint>

#include "config/tables.h"
#include "platform/async/scope.h"

namespace kestrune {

enum class eSceneType : int32_t {
  Main = 0,
  Battlefield = 1,
  Explore = 2,
  Infinite = 3,
  MineField = 4,
  Trial = 5,
  OilField = 6,
  Relic = 7,
};

class SceneModel {
 public:
  // Subscribes the scene change at once, before the hub subscribes anything.
  explicit SceneModel(const cfg::Tables& tables);

  void Init() { SelLevelData = nullptr; }
  // For the relic mode the level id is the relic difficulty, and no level row applies.
  void OnSceneChange(int32_t sceneType, int32_t levelId);

  eSceneType SceneType = eSceneType::Main;
  int32_t SelLevelID = 0;
  const cfg::LevelMapData* SelLevelData = nullptr;

 private:
  const cfg::Tables& tables_;
  Scope listeners_;
};

}  // namespace kestrune
