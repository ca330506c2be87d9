#include "ui/loadout/device_item.h"

#include <fmt/format.h>

#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/ui/message_box.h"
#include "core/ui/ui_extension.h"
#include "model/hub/game_model.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/text/label.h"
#include "ui/common/item_parts.h"
#include "ui/common/ui_item_frame.h"
#include "ui/hub/hub_state.h"

namespace kestrune {
namespace {

constexpr int32_t kNoneQuality = static_cast<int32_t>(eItemQuality::None);

template <class C>
scene::Node* NodeOf(C* part) {
  return part ? &part->node() : nullptr;
}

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
  m_Button = root ? root->Get<widgets::Button>() : nullptr;
  ItemBg = root ? root->Get<widgets::Image>() : nullptr;
  ItemIcon = RequirePart<widgets::Image>(root, "ItemIcon");
  Text_Level = RequirePart<widgets::Label>(root, "Text_Level");
  LevelRoot = RequirePart(root, "Level");
  ImgStar = RequirePart<widgets::Image>(root, "ImgStar");
  RealmRoot = RequirePart(root, "ImgRealm");
  TextRealm = RequirePart<widgets::Label>(root, "TextRealm");
  JiImg = RequirePart(root, "JiImg");
  Select = FindDeepTransform(root, "Select");
  SetShown(NodeOf(ImgStar), false);
  SetShown(RealmRoot, false);
  SetShown(JiImg, false);
  SetShown(Select, false);
  Refresh();
}

void UI_DeviceItem::Refresh() {
  itemid = SlotValue(m_index);
  SetShown(JiImg, false);
  if (itemid <= 1) {
    SetItemSprite(ItemIcon, itemid == 1 ? "Item_add" : "Icon_PictoIcon_Lock02");
    SetItemSprite(ItemBg, GameDef::GetItemBg(kNoneQuality));
    SetShown(LevelRoot, false);
    SetShown(NodeOf(ImgStar), false);
    SetShown(RealmRoot, false);
    return;
  }
  auto device = GameApp::Models().bag.GetDevice(itemid);
  if (!device) return;
  SetShown(LevelRoot, true);
  SetText(Text_Level, std::to_string(device->m_ArchItem().level()));
  SetItemSprite(ItemBg, GameDef::GetItemBg(device->Quality()));
  SetItemSprite(ItemIcon, device->IconPath());
  ShowItemGrade(device->GetStarNum(), *device, ImgStar, RealmRoot, TextRealm);
  SetShown(JiImg, device->m_ArchItem().jipin() == 1);
}

void UI_DeviceItem::AddListener() {
  if (m_Button) ListenerOwner::OnClick(*m_Button, [this] { OnClick(); });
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
  if (SlotValue(m_index) != 0)
    UIExtension::OpenUI("DeviceWin", std::any(m_index));
  else
    MessageBox::Instance().ShowTip(fmt::format("基地升级到{}级解锁", 10 * m_index));
}

void UI_DeviceItem::OnSelect(int32_t selindex) {
  if (Select) SetShown(Select, selindex == m_index);
}

void UI_DeviceItem::OnLevelUpgrade() {
  if (SlotValue(m_index) == 1) SetItemSprite(ItemIcon, "Item_add");
}

}  // namespace kestrune
