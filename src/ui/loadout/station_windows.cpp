/*
 * Makes six window and dialog classes known to UIExtension by type; the turret window later opens
 * two of them by name, "CompoundWin" and "GemlInfoDlg".
 */
#include "ui/loadout/station_windows.h"

#include "core/ui/ui_extension.h"
#include "ui/loadout/gem_dialogs.h"
#include "ui/loadout/shipyard_win.h"
#include "ui/loadout/station_hub_win.h"
#include "ui/loadout/station_win.h"
#include "ui/loadout/turret_win.h"

namespace kestrune {

void RegisterStationWindows() {
  UIExtension::Register<StationWin>();
  UIExtension::Register<SetStationWin>();
  UIExtension::Register<SetTurretWin>();
  UIExtension::Register<SetShipyardWin>();
  UIExtension::Register<CompoundWin>();
  UIExtension::Register<GemlInfoDlg>();
}

}  // namespace kestrune
