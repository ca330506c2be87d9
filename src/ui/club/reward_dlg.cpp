/*
 * Shows reward items as cells and can credit them to the bag for a video. Both dialogs build their
 * cells from the payload and later read the item records back from those cells, so the cells are
 * the one list they work from. The ad request and its result are separate events matched by ad
 * index. RewardDlg withdraws its offer after paying and doubles the numbers on show, while
 * VideoRewardDlg credits the items and closes.
 */
#include "ui/club/reward_dlg.h"

#include <algorithm>

#include "core/app/game_app.h"
#include "core/events/event_define.h"
#include "core/ui/ui_group.h"
#include "model/hub/game_model.h"
#include "platform/host/log.h"
#include "platform/widgets/rect.h"
#include "services/sound/sound_extension.h"
#include "ui/hub/nodes.h"

namespace kestrune {
namespace {

constexpr club::Fade kCellFade{1, 0.1f, tween::Ease::InSine};
constexpr size_t kRowCells = 4;
constexpr float kCellSize = 160, kCellSpacing = 80, kRowSpacing = 56;
// The panel above the first row (title bar and margin), from the last row (its names) to the tap hint,
// the hint, and below it with and without the video button.
constexpr float kAboveCells = 190, kBelowCells = 96, kHint = 48, kUnderHint = 56, kUnderHintVideo = 200;

// Copies the records out, so the bag gets its own list, apart from the cells.
std::vector<RewardItemInfo> Records(const club::RewardCells& cells) {
  std::vector<RewardItemInfo> out;
  for (auto& cell : cells) out.push_back(cell->m_RewardItemInfo);
  return out;
}

// A short list sits in the middle: the grid is narrowed to the cells of its first row.
void CenterRow(scene::Node* content, size_t count) {
  auto* rect = content ? content->Get<widgets::Rect>() : nullptr;
  if (!rect) return;
  // An empty list counts as one cell and a long one as four, the width of a full row.
  auto cells = static_cast<float>(std::clamp<size_t>(count, 1, kRowCells));
  rect->anchor_min.x = rect->anchor_max.x = 0.5f;
  // The last cell has no spacing after it: two cells give 2 * 240 - 80 = 400, four or more 880.
  rect->size.x = cells * (kCellSize + kCellSpacing) - kCellSpacing;
}

}  // namespace

const std::vector<RewardItemInfo>* RewardList(const std::any& user_data) {
  // Null for an empty payload or one of another type. The pointer leads into user_data itself, so
  // it must not be kept longer than that object.
  auto* list = std::any_cast<std::vector<RewardItemInfo>>(&user_data);
  if (!list) log::Error("SetReward is null!");
  return list;
}

// --- RewardDlg ---

void RewardDlg::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  // The cells come first, because ShowBtnVideo fits the popup to the number of cells in the list.
  SetReward(RewardList(user_data));
  ShowBtnVideo(bShowBtnVideo);
}

void RewardDlg::SetReward(const std::vector<RewardItemInfo>* rewards) {
  ListRewardItem.clear();
  // Returns before the close buttons are locked, so a dialog without rewards can still be closed.
  if (!rewards) return;
  scene::Node* content = hub::FindNode(node(), "Content");
  CenterRow(content, rewards->size());
  ListRewardItem = club::FadeInRewards(content, *rewards, kCellFade, scope(), true, true);
  club::SetInteractable(node(), "Framebg", false);
  club::SetInteractable(node(), "Button_Close", false);
  // One step more than there are cells: four cells unlock the buttons after 5 * 0.1 = 0.5 s.
  club::After(static_cast<float>(ListRewardItem.size() + 1) * kCellFade.step, scope(), [this] {
    club::SetInteractable(node(), "Framebg", true);
    club::SetInteractable(node(), "Button_Close", true);
  });
}

void RewardDlg::AddListener() {
  UIBase::AddListener();
  for (auto name : {"Framebg", "Button_Close", "Popup"}) OnClick(name, [this] { OnClose(); });
  OnClick("BtnVideo", [this] { OnBtnVideo(); });
  Listen(EventDefine::Sdk_StoreShow_Result, &RewardDlg::OnBtnVideo_cb);
}

void RewardDlg::RemoveListener() {
  club::DestroyCells(ListRewardItem);
  UIBase::RemoveListener();
}

void RewardDlg::ShowBtnVideo(bool bshow) {
  bShowBtnVideo = bshow;
  // Without a node the flag alone is kept, and OnInit applies it once the dialog is built.
  if (node()) hub::SetActive(node()->FindDeep("BtnVideo"), bshow);
  FitPopup();
}

void RewardDlg::FitPopup() {
  auto* popup = hub::Find<widgets::Rect>(node(), "Popup");
  auto* hint = hub::Find<widgets::Rect>(node(), "TextTap");
  if (!popup || !hint) return;
  // Rounds up to whole rows and counts at least one, so an empty list still gets a row's height:
  // five cells make (5 + 3) / 4 = 2 rows.
  const auto rows =
      static_cast<float>(std::max<size_t>(1, (ListRewardItem.size() + kRowCells - 1) / kRowCells));
  const float under = bShowBtnVideo ? kUnderHintVideo : kUnderHint;
  hint->SetAnchoredPosition({0, under});
  // Gaps lie between rows, so there is one fewer than rows. Two rows without the video button give
  // 190 + 320 + 56 + 96 + 48 + 56 = 766, and 910 with it.
  popup->size.y = kAboveCells + rows * kCellSize + (rows - 1) * kRowSpacing + kBelowCells + kHint + under;
}

void RewardDlg::OnClose() {
  // Withdraws the offer as well, so a video result that arrives after closing pays nothing.
  bShowBtnVideo = false;
  SoundExtension::PlayClick(GameApp::Sound());
  DoClose();
}

void RewardDlg::OnBtnVideo() { EventMgr::Dispatch(EventDefine::Sdk_StoreAd_Show, eAdIndex::RewardDlg, 0); }

void RewardDlg::OnBtnVideo_cb(eAdIndex index, eAdResultType result, int32_t, int32_t) {
  // The offer goes with its first verified video, so the rewards are doubled once.
  if (!club::Pays(eAdIndex::RewardDlg, index, result) || !bShowBtnVideo) return;
  ShowBtnVideo(false);
  // The records are taken before the cells are multiplied, so the bag is credited with the amounts
  // as first shown: a cell of 50 pays 50 more and then shows 100.
  GameApp::Models().bag.LevelReward(Records(ListRewardItem), false);
  for (auto& cell : ListRewardItem) cell->MultiItemNum(2);
}

// --- VideoRewardDlg ---

void VideoRewardDlg::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  ListRewardItem.clear();
  if (auto* rewards = RewardList(user_data)) {
    scene::Node* content = hub::FindNode(node(), "Content");
    CenterRow(content, rewards->size());
    ListRewardItem = club::FadeInRewards(content, *rewards, kCellFade, scope(), true, true);
  }
}

void VideoRewardDlg::AddListener() {
  UIBase::AddListener();
  OnClick("BtnCancle", [this] { OnClose(); });
  OnClick("BtnVideo", [this] { OnBtnVideo(); });
  Listen(EventDefine::Sdk_StoreShow_Result, &VideoRewardDlg::OnBtnVideo_cb);
}

void VideoRewardDlg::RemoveListener() {
  club::DestroyCells(ListRewardItem);
  UIBase::RemoveListener();
}

void VideoRewardDlg::OnClose() {
  SoundExtension::PlayClick(GameApp::Sound());
  DoClose();
}

void VideoRewardDlg::OnBtnVideo() {
  EventMgr::Dispatch(EventDefine::Sdk_StoreAd_Show, eAdIndex::VideoReward, 0);
}

void VideoRewardDlg::OnBtnVideo_cb(eAdIndex index, eAdResultType result, int32_t, int32_t) {
  if (club::Pays(eAdIndex::VideoReward, index, result)) {
    // Hidden before the payout, so the offer cannot be tapped again while the dialog closes.
    hub::SetActive(node()->FindDeep("BtnVideo"), false);
    GameApp::Models().bag.LevelReward(Records(ListRewardItem), false);
    // Sent after the bag is credited, so listeners that redraw amounts read the new ones.
    EventMgr::Dispatch(EventDefine::UI_ResRefresh);
  }
  OnClose();
}

}  // namespace kestrune
