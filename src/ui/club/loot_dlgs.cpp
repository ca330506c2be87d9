/*
 * Plays the reveals and puts the drawn items in the bag, at a different moment in each dialog. The
 * one-draw dialog holds its item as pending while the cell fades in, and the end of the fade and
 * the removal of listeners share one guarded grant, so whichever comes first pays. The many-draw
 * dialog lays out its cells by hand, fills the bag and saves in the same call, then lets a timer
 * unlock its close buttons. Both disable their close targets before the animation starts.
 */
#include "ui/club/loot_dlgs.h"

#include <algorithm>

#include "archive/archives_mgr.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/ui/ui_group.h"
#include "model/hub/game_model.h"
#include "platform/tween/builders.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/rect.h"
#include "services/sound/sound_extension.h"
#include "ui/club/reward_dlg.h"
#include "ui/common/ui_reward_item.h"
#include "ui/hub/nodes.h"

namespace kestrune {
namespace {

// The grid's pitch, the place of its first cell and the trim under its last row; y runs downwards
// as negative numbers.
constexpr float kCellWidth = 240, kCellHeight = 280, kLeft = 80, kTop = -40, kBottomPad = 20;
constexpr float kPanelChrome = 320, kMinPanel = 900;

}  // namespace

// --- one draw ---

void LootBoxDlg::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  SoundExtension::PlayBox(GameApp::Sound());
  // The pointer form of any_cast yields null for an empty or different payload, so pending_ stays
  // false and nothing can be granted.
  if (auto* drawn = std::any_cast<RewardItemInfo>(&user_data)) {
    drawn_ = *drawn;
    pending_ = true;
  }
  hub::SetActive(hub::FindNode(node(), "TextBack"), false);
  club::SetInteractable(node(), "Framebg", false);
  club::SetInteractable(node(), "Button_Close", false);
  scene::Node* cell = hub::FindNode(node(), "RewardItem");
  // Without a cell to animate, the dialog goes straight to its final state, and a pending item is
  // still paid there.
  if (!cell || !pending_) return Revealed();
  // The one find is named under its cell.
  ui_RewardItem = std::make_unique<UI_RewardItem>(cell, drawn_, true, UI_RewardItem::ClickCallBack{}, true);
  auto& group = cell->GetOrAdd<widgets::CanvasGroup>();
  group.alpha = 0;
  // The completion callback holds this, hence the tie to the dialog's scope.
  tween::Fade(group, 1, kRevealSeconds)
      .SetEase(tween::Ease::InQuart)
      .OnComplete([this] { Revealed(); })
      .SetOwner(scope());
}

void LootBoxDlg::Revealed() {
  club::SetInteractable(node(), "Framebg", true);
  club::SetInteractable(node(), "Button_Close", true);
  hub::SetActive(hub::FindNode(node(), "TextBack"), true);
  Grant();
}

void LootBoxDlg::Grant() {
  // Reached at the end of the reveal and again on removal. The flag is set before the bag is
  // touched, so the second call returns here.
  if (!pending_ || granted_) return;
  granted_ = true;
  GameApp::Models().bag.CreateItem(drawn_.ItemId, drawn_.ItemNum, drawn_.ItemLevel, drawn_.ItemQuality, true,
                                   false, 0);
}

void LootBoxDlg::AddListener() {
  UIBase::AddListener();
  OnClick("Framebg", [this] { OnClose(); });
  OnClick("Button_Close", [this] { OnClose(); });
}

void LootBoxDlg::RemoveListener() {
  // Closed (or the game quit) during the fade: the key is spent, so the item is due.
  Grant();
  UIBase::RemoveListener();
}

void LootBoxDlg::OnClose() {
  DoClose();
  EventMgr::Dispatch(EventDefine::UI_RefreshClub);
}

// --- ten or a hundred draws ---

glm::vec2 LootTenDlg::CellPosition(int k) {
  // Column from the remainder, row from the whole division: k = 5 is column 1 of row 1, so x = 240
  // + 80 = 320 and y = -280 - 40 = -320.
  return {static_cast<float>(k % kColumns) * kCellWidth + kLeft,
          static_cast<float>(k / kColumns) * -kCellHeight + kTop};
}

float LootTenDlg::ContentHeight(int count) {
  // Down to the last row, begun or full, and a margin under it.
  int rows = (count + kColumns - 1) / kColumns;
  // Ten items make (10 + 3) / 4 = 3 rows and 3 * 280 - 20 = 820; a hundred make 25 rows and 6980.
  return static_cast<float>(rows) * kCellHeight - kBottomPad;
}

void LootTenDlg::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  club::SetInteractable(node(), "BtnBg", false);
  club::SetInteractable(node(), "ButClose", false);
  hub::SetActive(hub::FindNode(node(), "TextBack"), false);
  ListRewardItem.clear();
  if (auto* items = RewardList(user_data)) ShowItems(*items);
}

void LootTenDlg::ShowItems(const std::vector<RewardItemInfo>& items) {
  scene::Node* content = hub::FindNode(node(), "Content");
  float height = ContentHeight(static_cast<int>(items.size()));
  if (auto* rect = content ? content->Get<widgets::Rect>() : nullptr) rect->size.y = height;
  // Ten draws need no screenful: the panel shrinks to them, a hundred scroll.
  if (auto* panel = hub::Find<widgets::Rect>(node(), "Panel")) {
    // Must be worked out before the next line overwrites the panel's height, which it compares
    // against.
    const bool scrolls = height + kPanelChrome > panel->size.y;
    // The upper bound is the panel's present height, so it can shrink but not grow: ten draws ask
    // for 820 + 320 = 1140. That height must be at least kMinPanel, as std::clamp needs ordered
    // bounds.
    panel->size.y = std::clamp(height + kPanelChrome, kMinPanel, panel->size.y);
    hub::SetText(node(), "TextBack", RewardListHint(items.size(), scrolls, "点击任意处返回"));
  }
  float step = Step(items.size());
  // Each find is named under its cell, as in the one-draw reveal.
  ListRewardItem =
      club::FadeInRewards(content, items, {0.5f, step, tween::Ease::InSine}, scope(), false, true);
  BagModel& bag = GameApp::Models().bag;
  for (size_t k = 0; k < ListRewardItem.size(); ++k) {
    if (auto* rect = ListRewardItem[k]->TransformRoot()->Get<widgets::Rect>()) {
      // Cells hang from the top left of the content by their top middle.
      rect->anchor_min = rect->anchor_max = glm::vec2(0, 1);
      // Anchor and pivot are set before the position, which is measured from them.
      rect->pivot = glm::vec2(0.5f, 1);
      rect->SetAnchoredPosition(CellPosition(static_cast<int>(k)));
    }
  }
  // Walks the drawn items rather than the cells, so what is paid does not depend on what could be
  // laid out.
  for (const RewardItemInfo& item : items)
    bag.CreateItem(item.ItemId, item.ItemNum, item.ItemLevel, item.ItemQuality, false, false, 0);
  // One save after the whole batch and before the reveal has played, so quitting during the
  // animation keeps the items.
  GameApp::Archives().SaveGameData();
  // Waits one step longer than there are cells: ten take 11 * 0.1 = 1.1 s, a hundred 101 * 0.005 =
  // about 0.5 s.
  club::After(step * static_cast<float>(items.size() + 1), scope(), [this] {
    club::SetInteractable(node(), "BtnBg", true);
    club::SetInteractable(node(), "ButClose", true);
    hub::SetActive(hub::FindNode(node(), "TextBack"), true);
    EventMgr::Dispatch(EventDefine::UI_LootTenEnd);
  });
}

void LootTenDlg::AddListener() {
  UIBase::AddListener();
  OnClick("BtnBg", [this] { DoClose(); });
  OnClick("ButClose", [this] { DoClose(); });
}

void LootTenDlg::RemoveListener() {
  club::DestroyCells(ListRewardItem);
  UIBase::RemoveListener();
}

}  // namespace kestrune
