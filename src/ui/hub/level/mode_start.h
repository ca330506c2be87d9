#pragma once
// The one sequence every battle starts with from the hub: the input mask while the scene
// changes (where the caller asks for it), the scene change itself and the analytics event
// naming the level played.
#include <cstdint>

namespace kestrune::hub {

enum class eSceneType : int32_t {
  Main = 0,
  Battlefield = 1,
  Infinite = 3,
  MineField = 4,
  OilField = 6,
  Relic = 7
};

// `analyticsId` names the level to analytics when it differs from the level id.
void StartMode(eSceneType scene, int32_t levelId, bool mask, int32_t analyticsId = 0);

}  // namespace kestrune::hub
