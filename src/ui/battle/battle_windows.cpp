#include "ui/battle/battle_windows.h"

#include "core/ui/ui_extension.h"
#include "ui/battle/battle_floating.h"
#include "ui/battle/battlefield_hud.h"
#include "ui/battle/buff_select_win.h"
#include "ui/battle/level_result_win.h"

namespace kestrune {

void RegisterBattleWindows() {
  UIExtension::Register<BattleFloating>();
  UIExtension::Register<BattlefieldHud>();
  UIExtension::Register<BuffSelectWin>();
  UIExtension::Register<LevelVictoryWin>();
  UIExtension::Register<LevelFailWin>();
  UIExtension::Register<LeveConfetti>();
}

}  // namespace kestrune
