/*
 * Draws a row for each line the subclass supplies and pays them singly or all at once. Rows hold
 * only nodes and reward cells; Draw asks the subclass for the line afresh each time, so a payment
 * shows by redrawing. The one-key path runs from OnOneKey to PayOneKey, directly or by way of a
 * video result, and OneKeyIds carries the chosen lines between them.
 */
#include "ui/club/claim_dlg.h"

#include "archive/archives_mgr.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/ui/message_box.h"
#include "core/ui/ui_extension.h"
#include "core/ui/ui_group.h"
#include "model/hub/game_model.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/rect.h"
#include "services/sound/sound_extension.h"
#include "ui/hub/cover_windows.h"
#include "ui/hub/nodes.h"

namespace kestrune {

ClaimDlg::ClaimDlg(std::string_view asset, RowNames names, eAdIndex video, std::string_view oneKeyButton)
    : UIBase(asset, eUIGroup::Dialog, kDialogFadeIn),
      names_(names),
      video_(video),
      oneKeyButton_(oneKeyButton) {}

void ClaimDlg::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  UIExtension::CloseUI<MaskWin>();
  OneKeyIds.clear();
  scene::Node* content = hub::FindNode(node(), "Content");
  for (int i = 0; i < LineCount(); ++i) {
    scene::Node* root = hub::Instantiate(names_.rowTemplate, content);
    if (!root) break;
    root->scale = glm::vec3(1);
    if (auto position = RowPosition(i))
      if (auto* rect = root->Get<widgets::Rect>()) rect->SetAnchoredPosition(*position);
    // The row must be in `rows_` before Draw, which looks it up by index. Ending the loop at the
    // first failed copy keeps row and line indexes equal.
    rows_.push_back({root, nullptr});
    // The handler keeps the index and not the row, since `rows_` can move its elements as it
    // grows.
    if (auto* button = hub::Find<widgets::Button>(root, names_.button))
      OnClick(*button, [this, i] { OnReceive(i); });
    Draw(i);
  }
}

void ClaimDlg::AddListener() {
  UIBase::AddListener();
  // Not every window has all three nodes, so a missing one is skipped.
  for (auto name : {"Framebg", "Button_Dimed", "Button_Close"})
    if (node()->FindDeep(name)) OnClick(name, [this] { OnClose(); });
  if (!oneKeyButton_.empty()) OnClick(oneKeyButton_, [this] { OnOneKey(); });
  Listen(EventDefine::Sdk_StoreShow_Result, &ClaimDlg::OnVideo_cb);
}

void ClaimDlg::RemoveListener() {
  // The reward cell sits inside the row's node and therefore goes first.
  for (auto& row : rows_) {
    if (row.reward) row.reward->Destroy();
    if (row.root) row.root->Destroy();
  }
  rows_.clear();
  UIBase::RemoveListener();
}

void ClaimDlg::OnClose() {
  if (clickOnClose_) SoundExtension::PlayClick(GameApp::Sound());
  DoClose();
}

void ClaimDlg::Draw(int row) {
  Row& r = rows_[static_cast<size_t>(row)];
  scene::Node* root = r.root.get();
  if (!root) return;
  ClaimLine line = Line(row);
  hub::SetText(root, names_.text, line.text);
  if (r.reward) r.reward->Destroy();
  r.reward.reset();
  if (scene::Node* cell = hub::FindNode(root, names_.reward); cell && line.reward.ItemId > 0) {
    // The cell is a part of the row: destroying the widget must not take the node with it.
    scene::Node* copy = hub::Instantiate(GameDef::RewardItemPrefab, cell);
    if (copy) r.reward = std::make_unique<UI_RewardItem>(copy, line.reward, true);
  }
  hub::SetActive(hub::FindNode(root, names_.buttonRoot), line.state == ClaimLine::State::Ready);
  hub::SetActive(hub::FindNode(root, names_.mark), line.state == ClaimLine::State::Done);
  // Runs on every draw, so the waiting words are hidden again once the line is no longer pending.
  if (!names_.wait.empty()) {
    bool waiting = line.state == ClaimLine::State::Pending && !line.wait.empty();
    hub::SetActive(hub::FindNode(root, names_.wait), waiting);
    if (waiting) hub::SetText(root, names_.wait, line.wait);
  }
}

void ClaimDlg::RefreshRows() {
  for (int i = 0; i < RowCount(); ++i) Draw(i);
}

// Claim both tests the line and marks it, so a second press gets no reward and stops before the
// bag is touched. Draw comes after it to show the new state.
void ClaimDlg::OnReceive(int row) {
  std::optional<RewardItemInfo> reward = Claim(row);
  if (!reward) return;
  GameApp::Models().bag.CreateItem(reward->ItemId, reward->ItemNum, reward->ItemLevel, reward->ItemQuality,
                                   true, false, 0);
  Draw(row);
  UIExtension::OpenUI("RewardDlg", std::vector<RewardItemInfo>{*reward});
}

void ClaimDlg::OnOneKey() {
  SoundExtension::PlayClick(GameApp::Sound());
  Receivable(OneKeyIds);
  if (OneKeyIds.empty()) {
    MessageBox::Instance().ShowTip("没有可领取的任务奖励！");
    return;
  }
  if (WithoutVideo(OneKeyIds)) {
    PayOneKey();
    return;
  }
  // Nothing is paid yet: OneKeyIds holds the lines of this press until OnVideo_cb hears of the
  // result.
  EventMgr::Dispatch(EventDefine::Sdk_StoreAd_Show, video_, 0);
}

void ClaimDlg::OnVideo_cb(eAdIndex index, eAdResultType result, int32_t param1, int32_t) {
  // Only a verified result for this window's own placement pays, and only with a `param1` of 0,
  // the value sent with the request.
  if (!club::Pays(video_, index, result) || param1 != 0) return;
  PayOneKey();
}

void ClaimDlg::PayOneKey() {
  std::vector<RewardItemInfo> paid;
  BagModel& bag = GameApp::Models().bag;
  // Each id is claimed anew, since a line may have been received by its own button while the video
  // ran; such a line is left out of `paid`.
  for (int32_t id : OneKeyIds) {
    std::optional<RewardItemInfo> reward = ClaimOneKey(id);
    if (!reward) continue;
    bag.CreateItem(reward->ItemId, reward->ItemNum, reward->ItemLevel, reward->ItemQuality, false, false, 0);
    paid.push_back(*reward);
  }
  // A second result for the same press finds the lines received and pays nothing.
  OneKeyIds.clear();
  RefreshRows();
  if (paid.empty()) return;
  // One save for the whole batch, made once every line is marked and its item is in the bag.
  GameApp::Archives().SaveGameData();
  UIExtension::OpenUI("RewardDlg", std::move(paid));
}

}  // namespace kestrune
