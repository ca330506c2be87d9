/*
 * Raises one start condition per call and answers at once whether the battle may begin, so
 * conditions can arrive in any order; a value not listed here changes no flag.
 */
#include "battle/objects/worlds/begin_world_condition.h"

namespace kestrune::battle {

bool BeginWorldCondition::SetCondition(eBeginWorldCondition ec) {
  switch (ec) {
    case eBeginWorldCondition::LoadWorkingFinish:
      bLoadWorkingFinish = true;
      break;
    case eBeginWorldCondition::InitTurret:
      bInitTurret = bLoadWorkingFinish = true;
      break;
    case eBeginWorldCondition::LoadEntity:
      bLoadEntity = true;
      break;
    case eBeginWorldCondition::ObjectManagerInit:
      bObjectManagerInit = true;
      break;
    default:
      break;
  }
  return Check();
}

}  // namespace kestrune::battle
