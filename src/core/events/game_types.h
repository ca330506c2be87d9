#pragma once
// Names of the game's own types that events carry, declared here so that the event list can
// be read by every layer. Each is defined by the layer that owns it, in namespace kestrune and
// with the same underlying type: an enumeration as `enum class TaskType : int { ... };`, a
// class as an ordinary class.
#include <cstdint>

namespace kestrune {

// A simulation entity as events carry it. The simulation's own entity handle converts to and
// from this pair; core knows no more of the simulation than that.
struct EntityRef {
  int32_t index = 0;
  int32_t version = 0;
  friend bool operator==(const EntityRef&, const EntityRef&) = default;
};

// The four conditions a battle world waits for before it begins.
enum class eBeginWorldCondition : int {
  LoadWorkingFinish = 0,
  InitTurret = 1,
  LoadEntity = 2,
  ObjectManagerInit = 3
};
enum class eAdIndex : int;
enum class eAdResultType : int;
enum class eCameraType : int;
enum class eUISetting : int;
enum class eSigil : int;
enum class eSInputType : int;
enum class TaskType : int;
enum class AchievementType : int;

class EntityBase;
class ItemInfoBase;
class SkillItemInfo;
class RandCardData;
class RankItemInfo;
struct EcsSkillLock;

namespace scene {
class Node;
}
namespace battle {
class SpaceshipPropertyComp;
}

}  // namespace kestrune
