#pragma once
// What the tutorial reads of the player: the guide record, the story progress and the scene.
#include <cstdint>

#include "core/def/guide_types.h"

namespace kestrune {

class GuideModel;
namespace cfg {
struct FaceData;
}

namespace tutorial {

GuideModel& Guide();
// The guide record's current chapter.
int32_t Chapter();
int32_t CurLevelId();
// The player has a result for that level.
bool LevelCleared(int32_t levelId);
// The last level of the level map.
int32_t MaxLevelId();
int32_t SceneType();
// Marks a feature unlocked; false when it already was.
bool Unlock(eEnableUI eui);
const cfg::FaceData* Face(int32_t id);

}  // namespace tutorial
}  // namespace kestrune
