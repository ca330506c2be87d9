#pragma once
// The scene the phases are to enter: the scene type and level of the last SceneChange. It
// hears the event before any phase does, and also while no phase listens (during a change).
#include <cstdint>

#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/async/scope.h"

namespace kestrune::launcher {

// Scene types (their values are the worlds' keys).
enum class eSceneType : int32_t {
  Main = 0,
  Battlefield,
  Explore,
  Infinite,
  MineField,
  Trial,
  OilField,
  Relic
};

class SceneRequest {
 public:
  SceneRequest() { Listen(scope_, EventDefine::SceneChange, this, &SceneRequest::OnSceneChange); }
  int32_t SceneType = 0;
  int32_t SelLevelID = 0;

 private:
  void OnSceneChange(int32_t type, int32_t level) {
    SceneType = type;
    SelLevelID = level;
  }
  Scope scope_;
};

}  // namespace kestrune::launcher
