/*
 * Runs the relic trial's windows before and after a run. The difficulty dialog writes the chosen
 * level and the bonus flag into the shared run state, then starts the mode from it. The transmit
 * offer keeps a copy of the run's record and passes it to the settlement with its loot list intact
 * or emptied. The settlement shows the outcome and puts whatever the list still holds into the bag
 * as it opens. Both loot windows draw their cells through a RelicLoot of their own and drop them
 * in RemoveListener.
 */
#include "ui/modes/relic_windows.h"

#include <algorithm>

#include "archive/archives_mgr.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/ui_extension.h"
#include "core/ui/ui_group.h"
#include "model/hub/game_model.h"
#include "platform/tween/builders.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/text/label.h"
#include "services/sdk/sdk_types.h"
#include "services/sound/sound_def.h"
#include "services/sound/sound_extension.h"
#include "ui/battle/battle_widgets.h"
#include "ui/common/item_parts.h"
#include "ui/common/title_texts.h"
#include "ui/hub/level/mode_start.h"

namespace kestrune {
namespace {

// The difficulty is added to this base for the start call, so the third radio gives 40003.
constexpr int32_t kRelicAnalytics = 40000;

// The pointer form of any_cast gives null unless the argument holds exactly this type, so a shared
// pointer or an empty argument yields a default record instead of an exception. The caller gets
// its own copy.
battle::WorldRelicInfo RecordOf(const std::any& user_data) {
  const auto* info = std::any_cast<battle::WorldRelicInfo>(&user_data);
  return info ? *info : battle::WorldRelicInfo{};
}

void Click() {
  if (GameApp::Installed().sound) SoundExtension::PlayClick(GameApp::Sound());
}

}  // namespace

// --- the difficulty dialog ---

void RelicDiffcultDlg::ShowMarks(bool on) {
  for (const char* mark : {"ImgOk0", "ImgOk1", "ImgOk2"}) SetShown(RequirePart(node(), mark), on);
}

void RelicDiffcultDlg::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  ShowMarks(false);
  if (auto* easy = RequirePart<widgets::Toggle>(node(), "Radio1")) easy->SetOn(true);
  auto& run = GameApp::Models().runTime;
  // The level is written directly, so it does not depend on the radio's callback, which
  // AddListener connects.
  run.RelicDiffcult = eRelicDifficulty::Easy;
  run.bRelicAddProp = false;
}

void RelicDiffcultDlg::AddListener() {
  UIBase::AddListener();
  OnClick("Button_Close", [this] { DoClose(); });
  OnClick("BtnVideo", [] {
    Click();
    EventMgr::Dispatch(EventDefine::Sdk_StoreAd_Show, eAdIndex::RelicAddProp, 0);
  });
  OnClick("BtnEnter", [this] { OnBtnEnter(); });
  // The radio's number is also the enum value it stores. Only a radio going on writes, so the one
  // going off cannot overwrite the choice, whichever is told first.
  for (int d = 1; d <= 3; ++d)
    if (auto* radio = RequirePart<widgets::Toggle>(node(), "Radio" + std::to_string(d)))
      radio->on_change.Connect(scope(), [d](bool on) {
        if (on) GameApp::Models().runTime.RelicDiffcult = static_cast<eRelicDifficulty>(d);
      });
  Listen(EventDefine::Sdk_StoreShow_Result, [this](eAdIndex index, eAdResultType result, int32_t, int32_t) {
    // The event names its advert, so results for others, and outcomes other than a verified
    // reward, are dropped.
    if (index != eAdIndex::RelicAddProp || result != eAdResultType::RewardVerify) return;
    GameApp::Models().runTime.bRelicAddProp = true;
    ShowMarks(true);
  });
}

// Switching the radios off leaves the stored difficulty alone, because the handler ignores a radio
// that goes off.
void RelicDiffcultDlg::RemoveListener() {
  UIBase::RemoveListener();
  for (const char* radio : {"Radio1", "Radio2", "Radio3"})
    if (auto* t = OptionalPart<widgets::Toggle>(node(), radio)) t->SetOn(false);
}

void RelicDiffcultDlg::OnBtnEnter() {
  auto* daily = GameApp::Archives().Data()->mutable_mhangup();
  // The run is counted and saved before the mode starts, so the count does not depend on how the
  // run ends.
  daily->set_relicnum(daily->relicnum() + 1);
  GameApp::Archives().SaveGameData();
  const auto difficulty = static_cast<int32_t>(GameApp::Models().runTime.RelicDiffcult);
  hub::StartMode(hub::eSceneType::Relic, difficulty, false, kRelicAnalytics + difficulty);
  DoClose();
  UIExtension::CloseUI("ExploreWin");
}

// --- loot cells ---

int RelicLoot::Show(scene::Node* content, const std::vector<RewardItemInfo>& lines) {
  // Old cells go first, so a second call replaces the list rather than adding to it.
  Destroy();
  if (!content) return 0;
  constexpr int kRowCells = 4;
  // Rounds up: five lines give (5 + 3) / 4 = 2 rows, and an empty list gives 0.
  const int total = static_cast<int>(lines.size()), rows = (total + kRowCells - 1) / kRowCells;
  if (auto* rect = content->Get<widgets::Rect>()) rect->size.y = kRowStep * static_cast<float>(rows);
  for (int i = 0; i < total; ++i) {
    auto copy = CopyTemplate(GameDef::RewardItemPrefab);
    if (!copy) break;
    scene::Node* cell = content->AddChild(copy);
    cell->scale = glm::vec3(1);
    // Rows grow down from the content's top, 240 apart so that the names stand apart, each
    // centred: a short last row sits in the middle.
    if (auto* rect = cell->Get<widgets::Rect>()) rect->anchor_min = rect->anchor_max = rect->pivot = {0, 1};
    // The number of cells in this cell's row sets the indent. With six lines, the cell at i = 5
    // has in_row = min(4, 6 - 4) = 2, so x = 240 + 240 + 84 = 564 and y = -236. A full row has no
    // indent and starts at 84.
    const int in_row = std::min(kRowCells, total - i / kRowCells * kRowCells);
    Anchor(cell,
           {240.f * static_cast<float>(i % kRowCells) + 120.f * static_cast<float>(kRowCells - in_row) + 84.f,
            -kRowStep * static_cast<float>(i / kRowCells)});
    cells_.push_back(std::make_unique<UI_RewardItem>(cell, lines[static_cast<size_t>(i)], false,
                                                     UI_RewardItem::ClickCallBack{}, true));
  }
  return rows;
}

void RelicLoot::Destroy() {
  for (auto& cell : cells_) cell->Destroy();
  cells_.clear();
}

// --- the settlement ---

void RelicSettlementWin::AddListener() {
  UIBase::AddListener();
  OnClick("BtnReceive", [this] { OnBtnBack(); });
  OnClick("BtnBg", [this] { OnBtnBack(); });
}

void RelicSettlementWin::OnOpen(const std::any& user_data) {
  UIBase::OnOpen(user_data);
  UIExtension::CloseUI("MaskWin");
  if (GameApp::Installed().sound) SoundExtension::PlayBgm(GameApp::Sound(), SoundDef::VictoryBgm, 10);
  const battle::WorldRelicInfo info = RecordOf(user_data);
  // A settlement value of 1 or less counts as a failed run; it changes the texts and effects,
  // while the loot is granted from the list either way.
  const bool success = info.iUI_Settlement > 1;
  scene::Node* glow = RequirePart(node(), "ImgEffect");
  scene::Node* dim = RequirePart(node(), "ImgEffectFail");
  SetShown(glow, success);
  SetShown(dim, !success);
  SetShown(RequirePart(node(), "RewardRoot"), true);
  SetText(RequirePart<widgets::Label>(node(), "ReceiveText"), success ? "领取奖励" : "返回");
  DoubleText outcome(RequirePart(node(), "DoubleText"));
  outcome.SetText(success ? "探索成功" : "探索失败");
  outcome.ShowOutcome(RequirePart(node(), "Banner"), nullptr, success);
  if (success && glow) {
    glow->rotation = glm::quat(1, 0, 0, 0);
    // One even turn takes ten seconds and repeats without end, so the tween is tied to the
    // window's scope.
    tween::Value(0, 360, 10,
                 [node = scene::NodeRef(glow)](float deg) {
                   if (node) node->rotation = glm::angleAxis(glm::radians(deg), glm::vec3(0, 0, 1));
                 })
        .SetEase(tween::Ease::Linear)
        .SetLoops(-1)
        .SetOwner(scope());
  } else if (auto* image = dim ? dim->Get<widgets::Image>() : nullptr) {
    tween::Tint(*image, glm::vec4(1, 1, 1, 0), 3)
        .SetEase(tween::Ease::InOutQuad)
        .SetLoops(-1, tween::LoopType::Yoyo)
        .SetOwner(scope());
  }
  // The loot is the player's as soon as the window opens. The panel is as tall as its rows, its
  // top under the banner; with nothing carried home it says so.
  const int rows = loot_.Show(RequirePart(node(), "Content"), info.ListRewardItemInfo);
  SetShown(RequirePart(node(), "TextEmpty"), rows == 0);
  SetText(RequirePart<widgets::Label>(node(), "Caption"), rows > 0  ? "遗迹所得"
                                                          : success ? "一无所获"
                                                                    : "遗物尽失");
  if (rows == 0)
    SetText(RequirePart<widgets::Label>(node(), "TextEmpty"),
            success ? "这一趟没有找到遗物。" : "遗物已随残骸散失，\n下次可观看视频将它们传送回来。");
  if (auto* panel = RequirePart<widgets::Rect>(node(), "RewardRoot")) {
    // The top edge is worked out before the height changes, then the centre is moved to keep it in
    // place. Two rows need 328 + 472 = 800: a panel 600 high at y = 0 has its top at 300 and moves
    // to y = -100.
    const float top = panel->AnchoredPosition().y + panel->size.y / 2;
    panel->size.y = rows == 0 ? 460.f : 328.f + RelicLoot::kRowStep * static_cast<float>(rows);
    panel->SetAnchoredPosition({panel->AnchoredPosition().x, top - panel->size.y / 2});
  }
  // Items come from the record, not from the cells drawn. Each opening grants the full list it is
  // given, so one record must not be settled twice. A single save follows the whole list.
  for (const auto& line : info.ListRewardItemInfo)
    GameApp::Models().bag.CreateItem(line.ItemId, line.ItemNum, line.ItemLevel, line.ItemQuality, false,
                                     false, line.JiPin);
  GameApp::Archives().SaveGameData();
}

void RelicSettlementWin::OnBtnBack() {
  // Set before the exit event goes out, so that its handlers can already read it.
  GameApp::Models().runTime.OpenMainUI = true;
  EventMgr::Dispatch(EventDefine::UI_ExitWorld);
}

void RelicSettlementWin::RemoveListener() {
  loot_.Destroy();
  UIBase::RemoveListener();
}

// --- the transmit offer ---

void TransmitResDlg::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  UIExtension::CloseUI("MaskWin");
  // Kept as a member because either answer, given later, hands this record to the settlement.
  RelicInfo = RecordOf(user_data);
  // An empty list still gets the room of one row: 468 + 236 = 704.
  const int rows = std::max(1, loot_.Show(RequirePart(node(), "Content"), RelicInfo.ListRewardItemInfo));
  if (auto* popup = RequirePart<widgets::Rect>(node(), "Popup"))
    popup->size.y = 468.f + RelicLoot::kRowStep * static_cast<float>(rows);
}

void TransmitResDlg::AddListener() {
  UIBase::AddListener();
  OnClick("BtnTransmit", [] {
    Click();
    EventMgr::Dispatch(EventDefine::Sdk_StoreAd_Show, eAdIndex::RelicTransmit, 0);
  });
  OnClick("BtnCancle", [this] { OnBtnCancle(); });
  OnClick("Button_Close", [this] { OnBtnCancle(); });
  Listen(EventDefine::Sdk_StoreShow_Result, &TransmitResDlg::Transmit_cb);
}

void TransmitResDlg::Transmit_cb(eAdIndex index, eAdResultType result, int32_t, int32_t) {
  // Any other result leaves the dialog open, so the player can try again or decline.
  if (index != eAdIndex::RelicTransmit || result != eAdResultType::RewardVerify) return;
  UIExtension::OpenUI<RelicSettlementWin>(RelicInfo);
  DoClose();
}

void TransmitResDlg::OnBtnCancle() {
  Click();
  // Emptying the list is what forfeits the loot: the settlement then finds no rows to show and
  // nothing to grant.
  RelicInfo.ListRewardItemInfo.clear();
  UIExtension::OpenUI<RelicSettlementWin>(RelicInfo);
  DoClose();
}

void TransmitResDlg::RemoveListener() {
  loot_.Destroy();
  UIBase::RemoveListener();
}

}  // namespace kestrune
