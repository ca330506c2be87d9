/*
 * Shows what is left of the day's entries and sweeps, and spends them either at once or after a
 * rewarded video. A button handler checks the count first; the first sweep of a kind runs
 * directly, while later ones and the two challenge entries only request a video and finish in
 * VideoSweep_cb. Both routes end in the same functions, which raise the stored count, so a video
 * that earns no reward costs nothing. The counts live in the shared archive document, are saved
 * after each change, and the labels are redrawn from them.
 */
#include "ui/modes/explore_win.h"

#include <cmath>

#include <fmt/format.h>

#include "archive/archives_mgr.h"
#include "battle/objects/worlds/mine_treasure.h"
#include "core/app/game_app.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/message_box.h"
#include "core/ui/ui_extension.h"
#include "core/ui/ui_group.h"
#include "model/hub/game_model.h"
#include "platform/math/random.h"
#include "platform/widgets/text/label.h"
#include "services/sdk/sdk_types.h"
#include "ui/club/reward_dlg.h"
#include "ui/common/item_parts.h"
#include "ui/hub/level/mode_start.h"

namespace kestrune {
namespace {

constexpr std::string_view kNoEntries = "今日探索次数已用尽";
constexpr std::string_view kNoSweeps = "今日扫荡次数已用尽";
constexpr int32_t kMineOpensAtChapter = 7, kRelicOpensAtChapter = 10;

GArch::ArchivesData& Doc() { return *GameApp::Archives().Data(); }
GArch::ArchHangUP& Daily() { return *Doc().mutable_mhangup(); }
GArch::ArchPlayer& Player() { return *Doc().mutable_mplayer(); }
void Save() { GameApp::Archives().SaveGameData(); }
void Tip(std::string_view text) { MessageBox::Instance().ShowTip(std::string(text)); }
void Video(eAdIndex index) { EventMgr::Dispatch(EventDefine::Sdk_StoreAd_Show, index, 0); }
// Prints what remains, not what was used: 2 used of 5 gives "(3/5)".
std::string Left(int32_t used, int32_t limit) { return fmt::format("({}/{})", limit - used, limit); }

}  // namespace

void ExploreWin::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  scene::Node* root = node();
  SetText(RequirePart<widgets::Label>(root, "TextMineNum"), Left(Daily().minenum(), GameDef::m_MineNum));
  SetText(RequirePart<widgets::Label>(root, "TextInfinite"),
          fmt::format("探索到:{}层", Player().curinfiniteid()));
  const int32_t chapter = GameApp::Models().mainPlayer.GetCurCheaperId();
  SetShown(RequirePart(root, "MineTip"), chapter < kMineOpensAtChapter);
  SetShown(RequirePart(root, "MineRoot"), chapter >= kMineOpensAtChapter);
  SetShown(RequirePart(root, "RelicTip"), chapter < kRelicOpensAtChapter);
  SetShown(RequirePart(root, "RelicRoot"), chapter >= kRelicOpensAtChapter);
  RefreshSweepBtn();
  if (UIExtension::IsOpen("MaskWin")) UIExtension::CloseUI("MaskWin");
  // RelicSweep dereferences this without a check, so it has to be filled before a relic sweep can
  // be run.
  m_RandDrop.emplace();
}

void ExploreWin::AddListener() {
  UIBase::AddListener();
  OnClick("Btn_MfEnter", [this] { OnMfEnter(); });
  OnClick("Btn_MineSweep", [this] { OnBtn_MineSweep(); });
  OnClick("Btn_Enter", [this] { OnBtnInfinite(); });
  OnClick("Btn_Challenge", [this] { OnBtnInfiChallenge(); });
  OnClick("Btn_Challenge_100", [this] { OnBtnInfiChallenge_100(); });
  OnClick("Btn_Sweep", [this] { OnBtnInfiSweep(); });
  OnClick("Btn_RelicEnter", [this] { OnBtnRelic(); });
  OnClick("Btn_RelicSweep", [this] { OnBtnRelicSweep(); });
  Listen(EventDefine::Sdk_StoreShow_Result, &ExploreWin::VideoSweep_cb);
}

void ExploreWin::RefreshSweepBtn() {
  scene::Node* root = node();
  const auto& hangUp = GameApp::Models().hangUp;
  // The mark appears once the free sweep is gone, which is when OnBtnInfiSweep starts to ask for a
  // video; the mine and relic marks below follow the same rule.
  SetShown(RequirePart(root, "ImageSweep"), Player().infinitesweepnum() > 0);
  SetText(RequirePart<widgets::Label>(root, "TextInfiniteNum"),
          Left(Player().infinitesweepnum(), hangUp.MaxInfinite));
  SetText(RequirePart<widgets::Label>(root, "TextInfiniteEnterNum"),
          Left(Daily().infinitenum(), kInfiniteEntries));
  SetShown(RequirePart(root, "MineImageSweep"), Daily().minesweepnum() > 0);
  SetText(RequirePart<widgets::Label>(root, "TextMineSweepNum"),
          Left(Daily().minesweepnum(), hangUp.MaxMine));
  SetText(RequirePart<widgets::Label>(root, "TextRelicNum"), Left(Daily().relicnum(), GameDef::m_RelicNum));
  SetShown(RequirePart(root, "RelicImageSweep"), Daily().relicsweepnum() > 0);
  SetText(RequirePart<widgets::Label>(root, "TextRelicSweepNum"),
          Left(Daily().relicsweepnum(), hangUp.MaxRelic));
}

// --- entries ---

void ExploreWin::OnMfEnter() {
  if (Daily().minenum() >= GameDef::m_MineNum) {
    Tip(kNoEntries);
    // A debug build still shows the tip but goes on and counts the entry.
    if (!GameDef::IsDebug) return;
  }
  // The entry is counted and saved before the mode starts, so abandoning the run does not give it
  // back.
  Daily().set_minenum(Daily().minenum() + 1);
  Save();
  SetText(RequirePart<widgets::Label>(node(), "TextMineNum"), Left(Daily().minenum(), GameDef::m_MineNum));
  hub::StartMode(hub::eSceneType::MineField, 20000, false);
  UIExtension::CloseUI<ExploreWin>();
}

// Shows the tip itself when it returns false, so callers need no message of their own.
bool ExploreWin::InfiniteEntriesLeft() {
  if (Daily().infinitenum() < kInfiniteEntries) return true;
  Tip(kNoEntries);
  return false;
}

void ExploreWin::EnterInfinite(int32_t rollBack) {
  Daily().set_infinitenum(Daily().infinitenum() + 1);
  Save();
  // The roll-back travels through the shared model, not as an argument of StartMode, so it is set
  // before the mode is started.
  GameApp::Models().mainPlayer.RollBackWave = rollBack;
  hub::StartMode(hub::eSceneType::Infinite, 10000, false, 100000);
  UIExtension::CloseUI<ExploreWin>();
}

void ExploreWin::OnBtnInfinite() {
  if (InfiniteEntriesLeft()) EnterInfinite(20);
}

void ExploreWin::OnBtnInfiChallenge() {
  // Nothing is counted yet: EnterInfinite does that once the video's reward is verified.
  if (InfiniteEntriesLeft()) Video(eAdIndex::Infinite_50);
}

void ExploreWin::OnBtnInfiChallenge_100() {
  // The check runs first even in a debug build, so its tip can appear although the video is
  // requested anyway.
  if (InfiniteEntriesLeft() || GameDef::IsDebug) Video(eAdIndex::Infinite_90);
}

void ExploreWin::OnBtnRelic() {
  if (Daily().relicnum() >= GameDef::m_RelicNum) {
    Tip(kNoEntries);
    if (!GameDef::IsDebug) return;
  }
  // The difficulty dialog counts the entry and starts the run.
  UIExtension::OpenUI("RelicDiffcultDlg");
}

// --- sweeps ---

void ExploreWin::OnBtnInfiSweep() {
  const int32_t used = Player().infinitesweepnum();
  if (used >= GameApp::Models().hangUp.MaxInfinite) return Tip(kNoSweeps);
  // Without a wave reached, the sweep level would be 0 and every reward would come out as zero.
  if (Player().curinfiniteid() <= 0) return Tip("探索后才能获得扫荡资源");
  if (used == 0) return Sweep();
  Video(eAdIndex::Sweep);
}

void ExploreWin::OnBtn_MineSweep() {
  const int32_t used = Daily().minesweepnum();
  if (used >= GameApp::Models().hangUp.MaxMine) return Tip(kNoSweeps);
  if (used == 0) return scope().Run(MineSweep());
  Video(eAdIndex::MineSweep);
}

void ExploreWin::OnBtnRelicSweep() {
  const int32_t used = Daily().relicsweepnum();
  if (used >= GameApp::Models().hangUp.MaxRelic) return Tip("今日遗迹扫荡次数已用尽");
  if (used == 0) return RelicSweep();
  Video(eAdIndex::RelicSweep);
}

void ExploreWin::VideoSweep_cb(eAdIndex index, eAdResultType result, int32_t, int32_t) {
  // Any other outcome leaves the counts as they were.
  if (result != eAdResultType::RewardVerify) return;
  // The event also carries indexes this window does not handle; they fall through to the default
  // and are ignored.
  switch (index) {
    case eAdIndex::Sweep:
      Sweep();
      break;
    case eAdIndex::MineSweep:
      scope().Run(MineSweep());
      break;
    case eAdIndex::Infinite_50:
      EnterInfinite(50);
      break;
    case eAdIndex::Infinite_90:
      EnterInfinite(90);
      break;
    case eAdIndex::RelicSweep:
      RelicSweep();
      break;
    default:
      break;
  }
}

// The bands meet without a jump: 1000 gives 750 by the second rule and 2000 gives 1000 by the
// third. For example 800 gives 500 + 300 / 2 = 650, and 1600 gives 750 + 600 / 4 = 900. Integer
// division drops the remainder, so 501 still gives 500.
int32_t ExploreWin::SweepLevel(int32_t w) {
  if (w <= 500) return w;
  if (w <= 1000) return 500 + (w - 500) / 2;
  if (w <= 2000) return 750 + (w - 1000) / 4;
  return 1000;
}

void ExploreWin::Sweep() {
  const int32_t level = SweepLevel(Player().curinfiniteid());
  Player().set_infinitesweepnum(Player().infinitesweepnum() + 1);
  // Rounding up gives at least one item for any level from 1. Level 130 pays 130000 each of items
  // 1 and 2, ceil(130 / 5) = 26 of item 5 and ceil(130 / 25) = 6 of item 6.
  const auto keys = [level](float per) {
    return static_cast<int32_t>(std::ceil(static_cast<float>(level) / per));
  };
  const std::vector<RewardItemInfo> rewards{
      RewardItemInfo(1, 7, 0, level * 1000), RewardItemInfo(2, 7, 0, level * 1000),
      RewardItemInfo(5, 7, 0, keys(5)), RewardItemInfo(6, 7, 0, keys(25))};
  for (const auto& r : rewards) GameApp::Models().bag.CreateItem(r.ItemId, r.ItemNum, 0, 7, false, false, 0);
  // One save after the loop stores the raised count together with the items it paid for.
  Save();
  UIExtension::OpenUI<RewardDlg>(rewards);
  RefreshSweepBtn();
}

void ExploreWin::RelicSweep() {
  Daily().set_relicsweepnum(Daily().relicsweepnum() + 1);
  // The list is a member and outlives the sweep, so it is emptied first; otherwise the dialog
  // would show earlier draws again.
  m_ListRewardItemInfo.clear();
  for (int i = 0; i < 100; ++i) {
    RewardItemInfo info = m_RandDrop->GetRewardItemInfo();
    m_ListRewardItemInfo.push_back(info);
    GameApp::Models().bag.CreateItem(info.ItemId, info.ItemNum, info.ItemLevel, info.ItemQuality, false,
                                     false, info.JiPin);
  }
  Save();
  UIExtension::OpenUI("StoreDlg", m_ListRewardItemInfo);
  RefreshSweepBtn();
}

Task<> ExploreWin::MineSweep() {
  std::vector<RewardItemInfo> rewards;
  const int32_t roleLevel = Doc().mrole().level();
  for (int i = 0; i < 8; ++i) {
    // Each of the eight draws picks its treasure group afresh, so one sweep can mix both groups.
    const int32_t group = math::SharedRandom().Range(0, 2) == 0 ? 901 : 902;
    RewardItemInfo item = battle::DrawTreasure(group, roleLevel, battle::TreasureOdds::Sweep);
    rewards.push_back(item);
    GameApp::Models().bag.CreateItem(item.ItemId, 1, 1, item.ItemQuality, false, false, 0);
  }
  Daily().set_minesweepnum(Daily().minesweepnum() + 1);
  // Saved before the wait below, so the items and the count are stored even if the popup takes
  // long or does not open.
  Save();
  // The popup offers to pay the eight items once more for a video.
  auto popup = co_await UIExtension::OpenUIAsync<RewardDlg>(rewards);
  // The cast gives null for a failed opening or another window type, and the video button is then
  // left alone.
  if (auto* dlg = dynamic_cast<RewardDlg*>(popup.get())) dlg->ShowBtnVideo(true);
  RefreshSweepBtn();
}

}  // namespace kestrune
