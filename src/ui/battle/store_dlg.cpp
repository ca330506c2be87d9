/*
 * Builds the list of collected items when the window opens: SetReward sizes the panel and the
 * scrolled content by the number of rows, then adds one cell per item. The cells live until
 * RemoveListener destroys them. Closing plays the click, closes the window and then sends
 * UI_PlayWorld.
 */
#include "ui/battle/store_dlg.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/ui_group.h"
#include "platform/host/log.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/text/label.h"
#include "services/sound/sound_extension.h"
#include "ui/battle/battle_widgets.h"
#include "ui/common/item_parts.h"

namespace kestrune {

void StoreDlg::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  RewardItemsRoot = RequirePart(node(), "Content");
  SetReward(user_data);
}

// Takes the list either by value or as a pointer to a const vector. An argument of another type,
// or a null pointer, counts as an empty list.
void StoreDlg::SetReward(const std::any& user_data) {
  ListRewardItem.clear();
  const auto* items = std::any_cast<std::vector<RewardItemInfo>>(&user_data);
  if (!items) {
    if (const auto* p = std::any_cast<const std::vector<RewardItemInfo>*>(&user_data)) items = *p;
  }
  const size_t n = items ? items->size() : 0;
  SetShown(node()->FindDeep("TextEmpty"), n == 0);
  scene::Node* count = node()->FindDeep("TextCount");
  SetShown(count, n > 0);
  if (auto* label = count ? count->Get<widgets::Label>() : nullptr)
    label->SetText(fmt::format("本局已拾得 {} 件宝物", n));
  // The panel fits its rows (the empty word needs less), and scrolls beyond four.
  constexpr float kRow = 250, kFrame = 144 + 112 + 32;
  constexpr size_t kRowCells = 4;
  // Rounds up: 5 items make (5 + 3) / 4 = 2 rows, and none make 0.
  const size_t rows = (n + kRowCells - 1) / kRowCells;
  // The height is 288 for the frame plus 250 a row, so 2 rows give 788, and 4 rows or more give
  // 1288.
  if (auto* panel = node()->FindDeep("Popup"))
    if (auto* rect = panel->Get<widgets::Rect>())
      rect->size.y = n == 0 ? 760.f : kFrame + kRow * static_cast<float>(std::min<size_t>(rows, 4));
  scene::Node* content = RewardItemsRoot.get();
  if (!content) return;
  // The content's height is not capped as the panel's is: 6 rows make it 1500 tall, which is why
  // it scrolls.
  if (auto* rect = content->Get<widgets::Rect>()) rect->size.y = kRow * static_cast<float>(rows);
  for (size_t i = 0; i < n; ++i) {
    auto copy = CopyTemplate(GameDef::RewardItemPrefab);
    if (!copy) return;
    scene::Node* cell = content->AddChild(copy);
    cell->scale = glm::vec3(1);
    if (auto* rect = cell->Get<widgets::Rect>()) {
      // Anchor and pivot both go to the top left, so the offsets below count from the content's
      // corner: the item at index 5 is in column 1 of row 1, at (324, -250).
      rect->anchor_min = rect->anchor_max = {0, 1};
      rect->pivot = {0, 1};
    }
    // 240 apart, so that the names stand apart.
    Anchor(cell,
           {240.f * static_cast<float>(i % kRowCells) + 84.f, -kRow * static_cast<float>(i / kRowCells)});
    ListRewardItem.push_back(
        std::make_unique<UI_RewardItem>(cell, (*items)[i], false, UI_RewardItem::ClickCallBack{}, true));
  }
}

void StoreDlg::AddListener() {
  UIBase::AddListener();
  OnClick("Framebg", [this] { OnClose(); });
  OnClick("Button_Close", [this] { OnClose(); });
  // A tap on the panel itself closes the window as well, not only one on the backdrop or the close
  // button.
  OnClick("Popup", [this] { OnClose(); });
}

void StoreDlg::RemoveListener() {
  for (auto& cell : ListRewardItem) cell->Destroy();
  ListRewardItem.clear();
  UIBase::RemoveListener();
}

void StoreDlg::OnClose() {
  SoundExtension::PlayClick(GameApp::Sound());
  DoClose();
  EventMgr::Dispatch(EventDefine::UI_PlayWorld, true);
}

}  // namespace kestrune
