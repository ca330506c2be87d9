#include "ui/loadout/loadout_windows.h"

#include "core/ui/ui_extension.h"
#include "ui/loadout/evolve_win.h"
#include "ui/loadout/skill_dialogs.h"

namespace kestrune::loadout {

void RegisterLoadoutWindows() {
  UIExtension::Register<EvolveWin>();
  UIExtension::Register<SignInfoWin>();
  UIExtension::Register<SkillInfoDlg>();
  UIExtension::Register<ZhenFaInfoDlg>();
}

}  // namespace kestrune::loadout
