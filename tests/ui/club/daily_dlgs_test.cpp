/*
 * Checks the task, achievement and sign-in dialogs against the archive they pay from. Each test
 * writes progress into the archive first and opens the dialog afterwards, so that its rows are
 * built from that progress. Rewards are then received by a row's button or by the one-key button,
 * whose payment usually waits for a verified video result. The tests repeat taps and results on
 * purpose, because a reward must be paid once however often it is asked for. The reward popup is
 * read and closed by TakeRewards.
 */
#include "ui/club/daily_dlgs.h"

#include "club_fixture.h"
#include "config/config_manager.h"

namespace kestrune {
namespace {

struct Daily : testing_support::ClubWorld {
  void SetTask(TaskType type, int num) {
    models->tasks.GetArchTaskInfo(static_cast<int32_t>(type)).set_num(num);
  }
  const GArch::ArchTaskInfo& Task(TaskType type) {
    return models->tasks.GetArchTaskInfo(static_cast<int32_t>(type));
  }
  // The map's [] adds an entry that is not there yet, so a kind without progress can be set as
  // well. The reference is writable and goes straight to the archive.
  GArch::ArchAchievementInfo& Ach(AchievementType type) {
    return (*archives->Data()->mutable_machievement()->mutable_dicachievement())[static_cast<int32_t>(type)];
  }
  int32_t Diamonds() const { return Res().mdiamond(); }
  template <class W>
  W& Open() {
    UIExtension::OpenUI<W>();
    Step();
    return *UIExtension::GetUI<W>();
  }
  // Rows are found by their place under Content, counted from 0. The pointer is good only while
  // the dialog keeps that row.
  scene::Node* Row(const std::string& win, int i) {
    return Node(win, "Content")->children()[static_cast<size_t>(i)].get();
  }
  // Every row names its button alike, so the button is looked up inside the row. The click goes to
  // the button itself, which lets a test press one that is already hidden.
  void TapRow(const std::string& win, int i) {
    Row(win, i)->FindDeep("BtnReceive")->Get<widgets::Button>()->Click();
  }
};

TEST_F(Daily, ATaskIsReceivedOnceAndItsRowShowsTheMark) {
  SetTask(TaskType::UpgradeStation, 1);  // 20 diamonds
  SetTask(TaskType::Video, 0);
  Open<TaskDlg>();
  // The path finds the label of the first row. The progress is coloured #fd5300 while the target
  // is not reached and #43ce9c once it is, as in the row checked below.
  EXPECT_EQ(Text("TaskDlg", "Content/TaskText"), "通关任意关卡<color=#fd5300>(0/3)</color>");
  EXPECT_TRUE(Row("TaskDlg", 0)->FindDeep("TextWait")->ActiveInHierarchy()) << "unfinished says so";
  EXPECT_FALSE(Row("TaskDlg", 0)->FindDeep("BtnRoot")->ActiveInHierarchy());
  scene::Node* row = Row("TaskDlg", 3);
  EXPECT_TRUE(row->FindDeep("BtnRoot")->ActiveInHierarchy());
  EXPECT_FALSE(row->FindDeep("TextWait")->ActiveInHierarchy());
  EXPECT_EQ(row->FindDeep("TaskText")->Get<widgets::Label>()->text(), "升级星枢<color=#43ce9c>(1/1)</color>");
  TapRow("TaskDlg", 3);
  TapRow("TaskDlg", 3);  // hidden now, and received in the model anyway
  EXPECT_EQ(Diamonds(), 20);
  EXPECT_TRUE(Task(TaskType::UpgradeStation).isreward());
  EXPECT_FALSE(row->FindDeep("BtnRoot")->ActiveInHierarchy());
  EXPECT_TRUE(row->FindDeep("ImgReceive")->ActiveInHierarchy());
  EXPECT_FALSE(row->FindDeep("TextWait")->ActiveInHierarchy());
  EXPECT_EQ(TakeRewards(), (std::vector<RewardItemInfo>{{7, 7, 0, 20}}));
}

TEST_F(Daily, TheOneKeyVideoPaysEveryTaskOnceMostOfThemTwice) {
  SetTask(TaskType::UpgradeStation, 1);  // 20 diamonds, doubled
  SetTask(TaskType::Ads, 1);             // one patrol key... at its own count
  SetTask(TaskType::Kill, 600);          // 3 of item 8, doubled
  std::vector<int32_t> announced;
  // Declared after the vector its callback fills, so at the end of the test the scope is destroyed
  // first.
  Scope listen;
  Listen(listen, EventDefine::UI_OneKeyTask, [&](int32_t id) { announced.push_back(id); });
  Open<TaskDlg>();
  Tap("TaskDlg", "BtnTaskVideo");
  Video(eAdIndex::Task, eAdResultType::SkippedVideo);
  Video(eAdIndex::Task, eAdResultType::RewardVerify, 1);  // a first parameter other than 0
  // Neither a skipped video nor a verified one with a first parameter of 1 may pay. The task is
  // still open for the good result that follows.
  EXPECT_FALSE(Task(TaskType::UpgradeStation).isreward());
  Video(eAdIndex::Task, eAdResultType::RewardVerify);
  // The same result once more finds nothing left to pay: the diamonds stay at 2 * 20 = 40.
  Video(eAdIndex::Task, eAdResultType::RewardVerify);
  EXPECT_EQ(Diamonds(), 40);
  for (TaskType t : {TaskType::UpgradeStation, TaskType::Kill, TaskType::Ads})
    EXPECT_TRUE(Task(t).isreward());
  // One popup holds the whole payment: 2 * 20 of item 7, 2 * 3 of item 8, and item 5 a single time
  // because the advert task is not doubled.
  EXPECT_EQ(TakeRewards(), (std::vector<RewardItemInfo>{{7, 7, 0, 40}, {8, 7, 0, 6}, {5, 7, 0, 1}}));
  EXPECT_EQ(announced, (std::vector<int32_t>{3, 6, 7}));
}

TEST_F(Daily, TheAdvertTaskAloneNeedsNoVideo) {
  SetTask(TaskType::Ads, 1);
  Open<TaskDlg>();
  // No video result is sent in this test, so the tap itself must pay when the advert task is the
  // only one finished.
  Tap("TaskDlg", "BtnTaskVideo");
  EXPECT_TRUE(Task(TaskType::Ads).isreward());
  EXPECT_EQ(TakeRewards(), (std::vector<RewardItemInfo>{{5, 7, 0, 1}}));
  // Nothing is left to receive now, so the same button answers with a tip.
  Tap("TaskDlg", "BtnTaskVideo");
  Steps(0.6f);
  EXPECT_EQ(LastTip(), "没有可领取的任务奖励！");
}

TEST_F(Daily, AnAchievementPaysOneStepAtATimeAndTheOneKeyAdvancesEachKindOnce) {
  Ach(AchievementType::Level).set_value(12);  // past the targets 5 and 10
  Open<AchievementDlg>();
  EXPECT_EQ(Text("AchievementDlg", "Content/TaskText"), "累计通关5次<color=#43ce9c>(12/5)</color>");
  // Progress of 12 is past two targets, yet one tap pays only the first: the step moves from 200
  // to 201 and the row then shows 12 against 10.
  TapRow("AchievementDlg", 0);
  EXPECT_EQ(Ach(AchievementType::Level).achid(), 201);
  EXPECT_EQ(Diamonds(), 20);
  EXPECT_EQ(TakeRewards(), (std::vector<RewardItemInfo>{{7, 7, 0, 20}}));
  EXPECT_EQ(Text("AchievementDlg", "Content/TaskText"), "累计通关10次<color=#43ce9c>(12/10)</color>");

  std::vector<int32_t> announced;
  Scope listen;
  Listen(listen, EventDefine::UI_OneKeyAchievement, [&](int32_t id) { announced.push_back(id); });
  Tap("AchievementDlg", "BtnAchieveVideo");
  Video(eAdIndex::Achievement, eAdResultType::RewardVerify);
  Video(eAdIndex::Achievement, eAdResultType::RewardVerify);
  // The event names the step that was paid, 201, and not the one that comes next. The repeated
  // result adds no second entry.
  EXPECT_EQ(announced, std::vector<int32_t>{201});
  EXPECT_EQ(Ach(AchievementType::Level).achid(), 202);  // the step of 20 is not reached
  // The tapped step gave 20 and the one-key video 80.
  EXPECT_EQ(Diamonds(), 20 + 80);
  EXPECT_EQ(Text("AchievementDlg", "Content/TaskText"), "累计通关20次<color=#fd5300>(12/20)</color>");
}

TEST_F(Daily, WithAdvertsWaivedTheOneKeyPaysAtOnceAndOnce) {
  // Waived adverts answer inside the request.
  Scope glue;
  // The result arrives while the dialog is still inside its request, so the dialog must be ready
  // for the answer before it asks.
  Listen(glue, EventDefine::Sdk_StoreAd_Show,
         [this](eAdIndex index, int32_t) { Video(index, eAdResultType::RewardVerify); });
  Ach(AchievementType::Kill).set_value(1'000'000);
  Open<AchievementDlg>();
  int32_t step = Ach(AchievementType::Kill).achid();
  Tap("AchievementDlg", "BtnAchieveVideo");
  // Step ids of a kind follow one another, so one payment moves the id up by exactly one, however
  // high the progress is.
  EXPECT_EQ(Ach(AchievementType::Kill).achid(), step + 1);
  EXPECT_EQ(TakeRewards().size(), 1u);
}

TEST_F(Daily, TheOneKeyAdvancesAStepEvenWithoutItsRow) {
  Ach(AchievementType::Level).set_value(5);
  std::vector<int32_t> ids;
  // A value of 5 just meets the first target, so the check counts it as reached.
  ASSERT_EQ(models->achievements.CheckAchievement(ids), 1);
  EXPECT_TRUE(models->achievements.Advance(200));
  // The kind now stands at 201, so a call with the old id is refused. This keeps a repeated call
  // from advancing or paying twice.
  EXPECT_FALSE(models->achievements.Advance(200));
  EXPECT_EQ(Ach(AchievementType::Level).achid(), 201);
}

TEST_F(Daily, TheSignInCycleCountsDaysAndEveryDayThatCameCanBeReceived) {
  // The first field is the count of days signed in, the second the day number expected on the
  // dialog's first row.
  struct Case {
    int32_t counter;
    int32_t firstDay;
  };
  // A cycle has 15 days, so the first row shows (counter - 1) / 15 * 15 + 1 in whole numbers: 15
  // gives 1, 16 gives 16 and 31 gives 31. A counter of 0 shows the first cycle too.
  for (Case c : {Case{0, 1}, {1, 1}, {15, 1}, {16, 16}, {31, 31}})
    EXPECT_EQ(SignInDlg::Day(c.counter, 0), c.firstDay);

  Ach(AchievementType::Signin).set_value(3);
  Open<SignInDlg>();
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Row("SignInDlg", i)->FindDeep("BtnReceive")->ActiveInHierarchy(), i < 3) << i;
  EXPECT_EQ(Row("SignInDlg", 14)->FindDeep("TextDay")->Get<widgets::Label>()->text(), "第15天");
  // A day still ahead says how long it is to wait in the button's place.
  EXPECT_FALSE(Row("SignInDlg", 2)->FindDeep("TextWait")->ActiveInHierarchy());
  // The wait is the row's day less the days counted: 4 - 3 = 1 reads as tomorrow, and 15 - 3 = 12
  // as twelve days.
  EXPECT_EQ(Row("SignInDlg", 3)->FindDeep("TextWait")->Get<widgets::Label>()->text(), "明日可领");
  EXPECT_EQ(Row("SignInDlg", 14)->FindDeep("TextWait")->Get<widgets::Label>()->text(), "12日后可领");
  EXPECT_TRUE(Row("SignInDlg", 14)->FindDeep("TextWait")->ActiveInHierarchy());
  TapRow("SignInDlg", 1);
  TapRow("SignInDlg", 1);
  // The second tap on the same day adds nothing, so the 30 are paid once.
  EXPECT_EQ(Diamonds(), 30);
  EXPECT_TRUE(Row("SignInDlg", 1)->FindDeep("ImgTick")->ActiveInHierarchy());

  // The sixteenth counted day starts a new cycle: the flags are cleared.
  EventMgr::Dispatch(EventDefine::Achievement_Msg, AchievementType::Signin, 13);
  // The count is now 3 + 13 = 16. The dialog is closed and opened again so that its rows are built
  // from the new cycle.
  UIExtension::CloseUI<RewardDlg>();
  UIExtension::CloseUI<SignInDlg>();
  Step();
  Open<SignInDlg>();
  EXPECT_EQ(Row("SignInDlg", 0)->FindDeep("TextDay")->Get<widgets::Label>()->text(), "第16天");
  EXPECT_TRUE(Row("SignInDlg", 0)->FindDeep("BtnReceive")->ActiveInHierarchy());
  EXPECT_FALSE(Row("SignInDlg", 1)->FindDeep("BtnReceive")->ActiveInHierarchy());
  // This row was day 2 and ticked; it now stands for day 17, which is still ahead, so it has
  // neither tick nor button.
  EXPECT_FALSE(Row("SignInDlg", 1)->FindDeep("ImgTick")->ActiveInHierarchy());
}

}  // namespace
}  // namespace kestrune
