/*
 * Fills the window registry with the hub's windows and gives the message window its lookup for
 * item icons. Opening one of these windows by name relies on this having run before.
 */
#include "ui/hub/hub_windows.h"

#include "core/ui/message_win.h"
#include "core/ui/ui_extension.h"
#include "ui/common/item_parts.h"
#include "ui/hub/cover_windows.h"
#include "ui/hub/level/battlefield_win.h"
#include "ui/hub/level/level_info_dlg.h"
#include "ui/hub/level/mine_field.h"
#include "ui/hub/level/mine_field_dlg.h"
#include "ui/hub/main_win.h"
#include "ui/hub/start_win.h"
#include "ui/hub/tutorial/guide_panel.h"

namespace kestrune::hub {

void RegisterHubWindows() {
  UIExtension::Register<StartWin>();
  UIExtension::Register<MainWin>();
  UIExtension::Register<LoadingWin>();
  UIExtension::Register<MaskWin>();
  UIExtension::Register<PlayWin>();
  RegisterGuideMask();  // the pause window frames its play button
  UIExtension::Register<BattlefieldWin>();
  UIExtension::Register<LevelInfoDlg>();
  UIExtension::Register<OilDlg>();
  UIExtension::Register<MineFieldDlg>();
  // The table row and its sprite are looked up when an icon is asked for, not at registration.
  MessageWin::ItemIcon = [](int item_id) { return ItemSprite(ItemRow(item_id).Icon); };
}

}  // namespace kestrune::hub
