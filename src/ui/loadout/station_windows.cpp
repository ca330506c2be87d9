#include "ui/loadout/station_windows.h"

#include "core/ui/ui_extension.h"
#include "ui/loadout/station_hub_win.h"
#include "ui/loadout/station_win.h"

namespace kestrune {

void RegisterStationWindows() {
  UIExtension::Register<StationWin>();
  UIExtension::Register<SetStationWin>();
}

}  // namespace kestrune
