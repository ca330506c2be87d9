/*
 * Connects the battle displays to the rest of the program: window classes go to the UI registry,
 * and the battle layer receives makers for the helpers it uses.
 */
#include "ui/battle/battle_windows.h"

#include "battle/objects/worlds/game_services.h"
#include "battle/objects/worlds/world_battle_base.h"
#include "core/ui/ui_extension.h"
#include "ui/battle/battle_floating.h"
#include "ui/battle/battlefield_hud.h"
#include "ui/battle/buff_select_win.h"
#include "ui/battle/damage_num_manager.h"
#include "ui/battle/drop_item_manager.h"
#include "ui/battle/level_result_win.h"
#include "ui/battle/store_dlg.h"

namespace kestrune {

void RegisterBattleWindows() {
  UIExtension::Register<BattleFloating>();
  UIExtension::Register<BattlefieldHud>();
  UIExtension::Register<BuffSelectWin>();
  UIExtension::Register<LevelVictoryWin>();
  UIExtension::Register<LevelFailWin>();
  UIExtension::Register<LeveConfetti>();
  UIExtension::Register<StoreDlg>();
  // These are makers, not objects: each call returns a new manager that the caller owns.
  battle::BattleHelpers::Makers().damageNums = [] { return std::make_unique<DamageNumManager>(); };
  battle::BattleHelpers::Makers().dropItems = [] { return std::make_unique<DropItemManager>(); };
  // Fills the window's hook, so it can ask about turrets without naming the function that answers.
  BattleFloating::TurretOnShip = &battle::TurretOnShip;
}

}  // namespace kestrune
