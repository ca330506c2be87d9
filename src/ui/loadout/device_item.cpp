/*
 * Binds one cell to one station slot and draws it from the saved slot value: 0 and 1 are the empty
 * states, and a greater value is a device id looked up in the bag. Depending on DeviceType, a tap
 * dispatches a selection event that the cells themselves listen to, or opens a window or a tip.
 */
#include "ui/loadout/device_item.h"

#include <fmt/format.h>

#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/ui/message_box.h"
#include "core/ui/ui_extension.h"
#include "model/hub/game_model.h"
#include "platform/widgets/controls/controls.h"
#include "ui/common/item_parts.h"
#include "ui/hub/hub_state.h"

namespace kestrune {
namespace {

// An index outside the saved list reads as 0, the same as a locked slot.
uint64_t SlotValue(int32_t index) {
  const auto& devices = hub::Doc().mstation().m_devices();
  return index >= 0 && index < devices.size() ? devices.Get(index) : 0;
}

}  // namespace

UI_DeviceItem::UI_DeviceItem(scene::Node* trans, int32_t index, int32_t deviceType)
    : m_index(index), transform_(trans) {
  Init();
  AddListener();
  DeviceType = deviceType;
}

void UI_DeviceItem::Init() {
  scene::Node* root = transform_.get();
  parts_ = FindItemCellParts(root, kCellLevel | kCellGrade | kCellTopMark);
  Select = FindDeepTransform(root, "Select");
  SetShown(Select, false);
  Refresh();
}

void UI_DeviceItem::Refresh() {
  itemid = SlotValue(m_index);
  // Only the value 1, open but empty, asks for the add icon.
  if (itemid <= 1) {
    parts_.ShowEmpty(itemid == 1);
    return;
  }
  auto device = GameApp::Models().bag.GetDevice(itemid);
  if (!device) return;
  parts_.Show(*device);
  // A slot shows its device's level from level one.
  SetShown(parts_.levelRoot, true);
}

void UI_DeviceItem::AddListener() {
  if (parts_.button) ListenerOwner::OnClick(*parts_.button, [this] { OnClick(); });
  Listen(EventDefine::UI_StationUpgrade, &UI_DeviceItem::OnLevelUpgrade);
  Listen(EventDefine::UI_DeviceItemSelect, &UI_DeviceItem::OnSelect);
}

void UI_DeviceItem::RemoveListener() { EndScope(); }

void UI_DeviceItem::OnClick() {
  if (DeviceType == kDeviceWindow) {
    if (itemid != 0) EventMgr::Dispatch(EventDefine::UI_DeviceItemSelect, m_index);
    return;
  }
  if (DeviceType != kStationPanel) return;
  // Any value but 0 opens the window, so an open empty slot does too; a locked slot 3 names level
  // 30.
  if (SlotValue(m_index) != 0)
    UIExtension::OpenUI("DeviceWin", std::any(m_index));
  else
    MessageBox::Instance().ShowTip(fmt::format("基地升级到{}级解锁", 10 * m_index));
}

void UI_DeviceItem::OnSelect(int32_t selindex) {
  // The cell that loses the selection gets the same event and clears its own mark.
  if (Select) SetShown(Select, selindex == m_index);
}

void UI_DeviceItem::OnLevelUpgrade() {
  if (SlotValue(m_index) == 1) SetItemSprite(parts_.icon, "Item_add");
}

}  // namespace kestrune
