/*
 * Drives the patrol window through its buttons and checks the player's resources, the shown texts
 * and the stored patrol clock. Open() writes a start time into the archive and opens the window,
 * while Energy() works out the payout to expect. Each test then taps, feeds in video results or
 * moves the time, and reads its outcome from the window or from the same archive.
 */
#include "ui/club/patrol_dlg.h"

#include "club_fixture.h"

namespace kestrune {
namespace {

struct Patrol : testing_support::ClubWorld {
  GArch::ArchHangUP& Hang() { return models->hangUp.ArchHangup(); }
  void Open(int64_t patrolled) {
    // The archive holds the moment the patrol began, so a duration is turned into a start time:
    // 3599 puts the start one second short of an hour ago.
    Hang().set_patroltime(kNow - patrolled);
    UIExtension::OpenUI<PatrolDlg>();
    Step();
  }
  // The rates of the player's level: 8 times its counts, or 8000 without a row.
  int64_t Energy(float hours) {
    const auto* row = config->Tables().TbLevelMapData().GetOrDefault(models->mainPlayer.GetCurLevelId());
    int32_t count = row ? row->Reward2[1] : 1000;
    // The product is a float cut to a whole number: 8 hours at a count of 1000 gives 8 * 1000 * 8
    // = 64000.
    return static_cast<int64_t>(hours * static_cast<float>(count) * 8.0f);
  }
};

TEST_F(Patrol, CollectingNeedsAnHourAndPaysAtMostTheMaximum) {
  Open(3599);
  Tap("PatrolDlg", "BtnKey");
  Steps(0.6f);
  EXPECT_EQ(LastTip(), "巡逻时间不到1小时！");
  EXPECT_EQ(Res().menergy(), 0);
  UIExtension::CloseUI<PatrolDlg>();
  Step();

  // Ten hours is past the maximum, so both the clock text and the payout stop at eight.
  Open(10 * 3600);
  EXPECT_EQ(Text("PatrolDlg", "TextTime"), "08：00：00");
  // Balances above the largest 32-bit number are kept: the cap is five billion.
  constexpr int64_t kRich = 4'000'000'000;
  models->bag.ChangeBasicRes(kRich, 0, 0, false, false);
  Tap("PatrolDlg", "BtnKey");
  EXPECT_EQ(Res().menergy(), kRich + Energy(8));
  EXPECT_EQ(TakeRewards().size(), 2u);
  EXPECT_GE(Hang().patroltime(), kNow);  // the clock starts again
  EXPECT_EQ(Text("PatrolDlg", "TextTime"), "00：00：00");
}

TEST_F(Patrol, AQuickPatrolPaysTheMaximumWithoutTouchingTheClock) {
  Open(1800);
  Hang().set_patrolnum(1);
  Tap("PatrolDlg", "BtnVideo");
  Video(eAdIndex::PatrolVideo, eAdResultType::SkippedVideo);
  EXPECT_EQ(Hang().patrolnum(), 1);
  Video(eAdIndex::PatrolVideo, eAdResultType::RewardVerify);
  Video(eAdIndex::PatrolVideo, eAdResultType::RewardVerify);  // none left: nothing more
  // Half an hour is too short to collect by hand, yet the video pays the full eight hours.
  EXPECT_EQ(Res().menergy(), Energy(8));
  EXPECT_EQ(Hang().patrolnum(), 0);
  EXPECT_EQ(Hang().patroltime(), kNow - 1800);
  EXPECT_EQ(Text("PatrolDlg", "TextVideo"), "快速巡逻(0)");
  TakeRewards();
  Tap("PatrolDlg", "BtnVideo");
  Steps(0.6f);
  EXPECT_EQ(LastTip(), "今日快速巡逻次数已经用完！");
}

TEST_F(Patrol, PassingSixInTheMorningRenewsTheQuickPatrolsAndTheClockPays) {
  Open(0);
  Hang().set_patrolnum(0);
  EventMgr::Dispatch(EventDefine::SecondUpdate);  // today's refresh, if still due
  // The first dispatch may itself have refilled the count, so it is zeroed again; a refill seen
  // later can then come from the next day alone.
  Hang().set_patrolnum(0);
  // A whole day passes six o'clock whatever hour kNow falls on, and it also leaves 24 hours on the
  // clock, which pay as eight.
  SetTime(kNow + 24 * 3600);
  EventMgr::Dispatch(EventDefine::SecondUpdate);
  EXPECT_EQ(Hang().patrolnum(), models->hangUp.MaxPatrol);
  EXPECT_GT(Hang().patrolnum(), 0);
  Tap("PatrolDlg", "BtnKey");
  EXPECT_EQ(Res().menergy(), Energy(8));
}

TEST_F(Patrol, WithoutTheNetworkTimeNothingIsCollected) {
  SetTime(-1);
  // Two hours would be enough to collect, so the refusal below comes from the missing time and not
  // from a short patrol.
  Open(7200);
  EXPECT_EQ(Text("PatrolDlg", "TextTime"), "获取网络时间异常");
  Tap("PatrolDlg", "BtnKey");
  Steps(0.6f);
  EXPECT_EQ(LastTip(), "获取时间异常！");
}

}  // namespace
}  // namespace kestrune
