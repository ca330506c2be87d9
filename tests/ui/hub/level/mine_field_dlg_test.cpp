/*
 * Checks what a mine field pays out, by collecting the hours worked or by watching a video. Each
 * test sets the field's level and backdates its start against a fixed network time, opens the
 * dialog, then compares the energy in the bag and the finds in the reward popup. Paid() closes the
 * popup after reading it, so it must be called once after each payout.
 */
#include "ui/hub/level/mine_field_dlg.h"

#include "../hub_fixture.h"
#include "config/config_manager.h"
#include "core/events/event_define.h"
#include "ui/club/reward_dlg.h"

namespace kestrune {

namespace {

constexpr int64_t kNow = 1'798'416'000;

struct MineDialog : testing_support::HubWorld {
  // The base class is built first, so the tables are already loaded when this reference is bound.
  const cfg::MineFieldData& row = config->Tables().TbMineFieldData().Get(2);
  GArch::MineFieldInfo* field = nullptr;

  MineDialog() {
    UIExtension::Register<RewardDlg>();
    NewGame();
    // Pairs the network time with the present reading of the real-time clock, so time elapsed is
    // measured from kNow.
    models->runTime.NetWorkTime = kNow;
    models->runTime.StartTime = static_cast<float>(hooks.realTime);
    field = models->minefield.GetMineFieldInfo(2);
  }
  // The worked time is given in seconds and turned into a start time before the dialog reads it.
  void Open(int level, int64_t worked) {
    field->set_level(level);
    field->set_runningtime(kNow - worked);
    UIExtension::OpenUI<MineFieldDlg>(2);
    Steps(0.3f);
  }
  // The finds of the payout the reward popup was opened with (it lists energy and metal first).
  int Paid() {
    Steps(0.3f);
    auto* popup = UIExtension::GetUI<RewardDlg>();
    // Without a popup the result is -2, which can't be mistaken for a payout that has no finds.
    int finds = popup ? static_cast<int>(popup->ListRewardItem.size()) - 2 : -2;
    UIExtension::CloseUI<RewardDlg>();
    Step();
    return finds;
  }
  void Video(eAdIndex index, eAdResultType result) {
    EventMgr::Dispatch(EventDefine::Sdk_StoreShow_Result, index, result, 0, 1);
  }
  int64_t Energy() const { return models->bag.BasicRes().menergy(); }
};

TEST_F(MineDialog, CollectingPaysTheWholeHoursWorkedUpToTheLevelsCap) {
  // One second short of an hour, so nothing may be paid.
  Open(2, 3599);
  Tap("MineFieldDlg", "BtnKey");
  Steps(0.6f);
  EXPECT_EQ(tips.back(), "工作时间不到1小时！");
  EXPECT_EQ(Energy(), 0);

  field->set_runningtime(kNow - 3600);
  Tap("MineFieldDlg", "BtnKey");
  // Pay is level times hours times the row's rate: level 2 for one hour gives twice the rate, with
  // one find per hour.
  EXPECT_EQ(Energy(), 2 * row.Energy);
  EXPECT_EQ(models->bag.BasicRes().mmetal(), 2 * row.Metal);
  EXPECT_EQ(Paid(), 1);
  EXPECT_GE(field->runningtime(), kNow);  // the clock starts again

  field->set_runningtime(field->runningtime() - 5 * 3600);
  Tap("MineFieldDlg", "BtnKey");
  EXPECT_EQ(Energy(), 2 * row.Energy + 2 * 2 * row.Energy);  // two hours at most at level 2
  EXPECT_EQ(Paid(), 2);
  EXPECT_NE(UIExtension::GetUI<MineFieldDlg>(), nullptr);  // the dialog stays
}

TEST_F(MineDialog, AVideoPaysTheMaximumAtOnceAndLeavesTheClockRunning) {
  Open(3, 600);
  EXPECT_EQ(Text("MineFieldDlg", "TextTime"), "00：10：00");
  EXPECT_EQ(Text("MineFieldDlg", "TextMaxTime"), "3级:最大连续工作时间3小时");
  int64_t started = field->runningtime();
  // Five videos use up the day's count from 4 down to 0. Each pays the full three hours at level
  // 3, nine times the rate, so the total is 45 times.
  for (int left = 4; left >= 0; --left) {
    Video(eAdIndex::MineField, eAdResultType::RewardVerify);
    EXPECT_EQ(Paid(), 3);
    EXPECT_EQ(field->obtainnum(), left);
  }
  EXPECT_EQ(Text("MineFieldDlg", "TextVideo"), "快速获取0");
  EXPECT_EQ(Energy(), 5 * 3 * 3 * row.Energy);
  EXPECT_EQ(field->runningtime(), started);
  // Other placements and outcomes pay nothing; a sixth request is refused before the video.
  Video(eAdIndex::Task, eAdResultType::RewardVerify);
  Video(eAdIndex::MineField, eAdResultType::SkippedVideo);
  EXPECT_EQ(field->obtainnum(), 0);
  Tap("MineFieldDlg", "BtnVideo");
  Steps(0.6f);
  EXPECT_EQ(tips.back(), "今日快速获取次数已经用完！");
}

TEST_F(MineDialog, AFieldNotYetWorkingOrWithoutTheTimeCollectsNothing) {
  Open(0, 0);
  EXPECT_EQ(Text("MineFieldDlg", "TextTime"), "00：00：00");
  Tap("MineFieldDlg", "BtnKey");
  Tap("MineFieldDlg", "BtnVideo");
  Steps(1.2f);
  EXPECT_EQ(tips, (std::vector<std::string>{row.Name + "还没有开始工作！", row.Name + "还没有开始工作！"}));
  UIExtension::CloseUI<MineFieldDlg>();
  Step();

  // A negative network time means it could not be fetched, so even two hours of work can't be
  // collected.
  models->runTime.NetWorkTime = -1;
  Open(1, 7200);
  EXPECT_EQ(Text("MineFieldDlg", "TextTime"), "获取网络时间异常");
  Tap("MineFieldDlg", "BtnKey");
  Steps(0.6f);
  EXPECT_EQ(tips.back(), "获取时间异常！");
  EXPECT_EQ(Energy(), 0);
}

}  // namespace
}  // namespace kestrune
