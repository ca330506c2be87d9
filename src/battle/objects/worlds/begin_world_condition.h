#pragma once
// The start gate of a battle: four conditions that must all hold before the battle begins.
#include "core/events/game_types.h"

namespace kestrune::battle {

class BeginWorldCondition {
 public:
  bool bLoadWorkingFinish = false;  // no resource load was working when the world last looked
  bool bObjectManagerInit = false;  // the battle managers are initialised
  bool bInitTurret = false;         // every station, turret, ship and fortress has shown
  bool bLoadEntity = false;         // the simulation's entity templates are there

  void Reset() { *this = {}; }
  // Sets the named flag (InitTurret also sets the load flag); whether all four hold now.
  bool SetCondition(eBeginWorldCondition ec);
  bool Check() const { return bLoadWorkingFinish && bObjectManagerInit && bInitTurret && bLoadEntity; }
};

}  // namespace kestrune::battle
