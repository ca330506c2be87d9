/*
 * Hands the window and dialog classes to the UI registry; no window is opened here.
 */
#include "ui/loadout/loadout_windows.h"

#include "core/ui/ui_extension.h"
#include "ui/loadout/equip_prop_dlg.h"
#include "ui/loadout/evolve_win.h"
#include "ui/loadout/gear_windows.h"
#include "ui/loadout/material_info_dlg.h"
#include "ui/loadout/skill_dialogs.h"

namespace kestrune::loadout {

// Other code opens these by name, as in OpenUI("EquipWin"), so renaming a class means changing
// those strings too.
void RegisterLoadoutWindows() {
  UIExtension::Register<EvolveWin>();
  UIExtension::Register<SignInfoWin>();
  UIExtension::Register<SkillInfoDlg>();
  UIExtension::Register<ZhenFaInfoDlg>();
  UIExtension::Register<DeviceWin>();
  UIExtension::Register<DeviceReplaceDlg>();
  UIExtension::Register<EquipWin>();
  UIExtension::Register<EquipReplaceDlg>();
  UIExtension::Register<EquipPropDlg>();
  UIExtension::Register<MagicWeaponWin>();
  UIExtension::Register<MagicWeaponReplaceDlg>();
  UIExtension::Register<MaterialInfoDlg>();
}

}  // namespace kestrune::loadout
