#pragma once
// The tutorial's step kinds and the hub features it unlocks, shared by the guide record, the
// tutorial engine and the windows that show or hide what is unlocked.
#include <cstdint>

namespace kestrune {

enum class eGuideType : int32_t {
  Interlude = 0,  // full-screen picture with a speaker and text
  Dialogue = 1,
  Execute = 2,  // a numbered script handler, then the next step at once
  HandPointer = 3,
  Curtain = 4,
  Skip = 5,
  Prologue = 6,
};

// What a pointing step makes the player use.
enum class eGuideButtonType : int32_t {
  Button = 1,
  Toggle = 2,
  ScrollViewButton = 3,  // a named button in the shown cell of a list's item 0
  ScrollViewItem = 4,    // the shown cell of a grid's item 0
  Point = 5,             // no control: the step ends on GuidePointClick
};

// Index into the guide record's unlocked-feature flags.
enum class eEnableUI : int32_t {
  Evolve = 0,
  Station = 1,
  BattleField = 2,
  Explore = 3,
  Club = 4,
  BottomSkill = 5,
  Turret = 6,
  Shipyard = 7,
  TurretRecycle = 8,
  TurretCompound = 9,
  TurretOneCompound = 10,
  RankingList = 11,
  AutoSkill = 12,
  Count = 13,
};

}  // namespace kestrune
