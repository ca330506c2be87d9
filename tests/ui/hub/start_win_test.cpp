/*
 * Takes the title window through login, start, new game, logout and the ways in which loading can
 * fail. Opening the title logs in by itself, and a start then loads or creates the archive and
 * sends a scene change, at once if the preload is done or else when it finishes. Tests judge the
 * outcome by the recorded scene changes, the state of the buttons, the message boxes and the files
 * in the archive folder. An archive that should be found on disk must be made with NewGame and
 * saved before the start button is tapped.
 */
#include "ui/hub/start_win.h"

#include <filesystem>
#include <fstream>

#include "archive/document.h"
#include "core/events/event_define.h"
#include "core/ui/message_win.h"
#include "hub_fixture.h"
#include "model/progress/progress_types.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/text/label.h"
#include "services/player_view.h"
#include "ui/hub/cover_windows.h"

namespace kestrune {
namespace {

// No game is created here, unlike in a hub page's fixture, so a test can see that no archive is
// bound until the player starts.
struct Title : testing_support::HubWorld {
  std::vector<std::pair<int, int>> scenes;
  int starts = 0;
  Scope heard;

  Title() {
    Listen(heard, EventDefine::SceneChange,
           [this](int32_t type, int32_t level) { scenes.emplace_back(type, level); });
    Listen(heard, EventDefine::GameStart, [this] { ++starts; });
  }
  StartWin& Open() {
    UIExtension::OpenUI<StartWin>();
    Steps(0.5f);  // the login answers on a later frame
    auto* win = UIExtension::GetUI<StartWin>();
    EXPECT_NE(win, nullptr);
    return *win;
  }
  // Demands both that the button is visible and that it accepts taps, since a title button can be
  // shown yet disabled.
  bool Usable(const char* name) const {
    auto* b = Node("StartWin", name)->Get<widgets::Button>();
    return Shown("StartWin", name) && b->interactable();
  }
  std::filesystem::path ArchiveFile() const { return archives->Paths().current; }
};

TEST_F(Title, ALoginShowsStartAndNewAndAFinishedPreloadStartsAtOnce) {
  // With the preload already done, a start goes straight to the scene change and the loading bar
  // isn't needed.
  preload.bLoadFinish = true;
  Open();
  EXPECT_TRUE(Usable("Button_Start"));
  EXPECT_TRUE(Usable("NewBtn"));
  EXPECT_TRUE(Shown("StartWin", "LoginOut"));
  EXPECT_FALSE(Shown("StartWin", "StoreLogin"));
  EXPECT_EQ(Text("StartWin", "TextVer"), "版本号:2.0.1");

  Tap("StartWin", "NewBtn");
  EXPECT_EQ(OpenBoxes(), 1);  // asks first; nothing is replaced yet
  EXPECT_EQ(archives->Data(), nullptr);
  PressBox();
  ASSERT_NE(archives->Data(), nullptr);
  EXPECT_EQ(scenes, (std::vector<std::pair<int, int>>{{0, 0}}));
  EXPECT_EQ(starts, 1);
  EXPECT_FALSE(Shown("StartWin", "Loading"));
  EXPECT_FALSE(Shown("StartWin", "Twinkles"));
  // The first tutorial chapter keeps the title on screen: no black fade.
  EXPECT_EQ(UIExtension::GetUI<MaskWin>(), nullptr);
}

TEST_F(Title, StartDuringThePreloadWaitsWithTheBar) {
  NewGame();  // an archive of this player on disk
  // Saved to disk because the start loads the archive again; the chapter in the file decides
  // whether the fade appears at the end.
  archives->Data()->mutable_mguide()->set_curguideid(3);
  archives->SaveGameData();
  Open();
  Tap("StartWin", "Button_Start");
  EXPECT_FALSE(Shown("StartWin", "Button_Start"));
  EXPECT_TRUE(Shown("StartWin", "Loading"));
  EXPECT_EQ(Text("StartWin", "TextLogin"), "游戏资源加载中...");
  // The arguments are the total and the number done, so 1 of 4 puts the bar at 0.25.
  EventMgr::Dispatch(EventDefine::PreLoadResProgress, 4, 1);
  EXPECT_FLOAT_EQ(Node("StartWin", "LoadingSlider")->Get<widgets::Slider>()->value(), 0.25f);
  EXPECT_TRUE(scenes.empty());
  // The end of the preload releases the waiting start, which must send exactly one scene change.
  EventMgr::Dispatch(EventDefine::PreLoadResOK);
  EXPECT_EQ(scenes.size(), 1u);
  EXPECT_FALSE(Shown("StartWin", "Loading"));
  EXPECT_NE(UIExtension::GetUI<MaskWin>(), nullptr);  // past the first chapter: the black fade
}

TEST_F(Title, LoggingOutWhileWaitingDropsTheStartAndALaterLoginCanStartAgain) {
  NewGame();
  archives->SaveGameData();
  Open();
  Tap("StartWin", "Button_Start");
  Tap("StartWin", "LoginOut");
  Steps(0.5f);
  // The preload finishes while nobody is logged in. The start asked for earlier was dropped with
  // the logout, so no scene may follow.
  EventMgr::Dispatch(EventDefine::PreLoadResOK);
  EXPECT_TRUE(scenes.empty());
  EXPECT_FALSE(Shown("StartWin", "Loading"));
  EXPECT_TRUE(Shown("StartWin", "StoreLogin"));
  EXPECT_FALSE(Shown("StartWin", "LoginOut"));
  EXPECT_EQ(Text("StartWin", "TextLogin"), "请点击登录...");

  Tap("StartWin", "StoreLogin");
  Steps(0.5f);
  EXPECT_TRUE(Usable("Button_Start"));
  EXPECT_TRUE(Usable("NewBtn"));
  // No second event is needed: the preload that ended during the logout still counts, and this
  // start goes through at once.
  Tap("StartWin", "Button_Start");
  EXPECT_EQ(scenes.size(), 1u);
}

TEST_F(Title, AfterALogoutNothingIsSavedUntilAnArchiveIsLoadedAgain) {
  preload.bLoadFinish = true;
  NewGame();
  archives->SaveGameData();
  Open();
  Tap("StartWin", "Button_Start");
  Tap("StartWin", "LoginOut");
  Steps(0.5f);
  // With the file gone, any save that still wrote after the logout would show up as a new file.
  std::filesystem::remove(ArchiveFile());
  archives->SaveGameData();  // a pause or a quit
  archives->OnApplicationQuit();
  EXPECT_FALSE(std::filesystem::exists(ArchiveFile()));

  Tap("StartWin", "StoreLogin");
  Steps(0.5f);
  // Beginning a new game binds an archive again, and saving works from then on.
  Tap("StartWin", "NewBtn");
  PressBox();
  EXPECT_TRUE(std::filesystem::exists(ArchiveFile()));
}

// Two starts in one session bind the models and services twice. If the listeners of the first
// start stayed, one kill event would count 10 instead of 5, and one advert request would be
// answered twice.
TEST_F(Title, StartingAgainAfterALogoutCountsEveryEventOnce) {
  preload.bLoadFinish = true;
  NewGame();
  archives->SaveGameData();
  Open();
  Tap("StartWin", "Button_Start");
  Tap("StartWin", "LoginOut");
  Steps(0.5f);
  Tap("StartWin", "StoreLogin");
  Steps(0.5f);
  Tap("StartWin", "Button_Start");
  Steps(0.5f);
  ASSERT_EQ(scenes.size(), 2u);

  int before = models->tasks.GetArchTaskInfo(static_cast<int32_t>(TaskType::Kill)).num();
  EventMgr::Dispatch(EventDefine::Task_Msg, TaskType::Kill, 5);
  EXPECT_EQ(models->tasks.GetArchTaskInfo(static_cast<int32_t>(TaskType::Kill)).num(), before + 5);

  int results = 0;
  Listen(heard, EventDefine::Sdk_StoreShow_Result,
         [&results](eAdIndex, eAdResultType, int32_t, int32_t) { ++results; });
  struct AdFree : services::PlayerView {
    bool IsExemptAds() const override { return true; }  // answered at once, without a video
  } view;
  services::UsePlayer(&view);
  EventMgr::Dispatch(EventDefine::Sdk_StoreAd_Show, eAdIndex::Task, 0);
  Steps(0.5f);
  // Withdrawn before the local view goes out of scope, as the service would otherwise keep a
  // pointer to a dead object.
  services::UsePlayer(nullptr);
  EXPECT_EQ(results, 1);
}

// Nothing readable (no copy, no recovery file): the player is told, the damaged file is kept
// under another name, and the start button then begins a new game instead of staying stuck.
TEST_F(Title, AnUnreadableArchiveIsSetAsideAndTheTitleStartsAnew) {
  NewGame();
  archives->SaveGameData();
  // The temporary stream truncates the file and closes at the end of the statement, so the damaged
  // content is on disk before the title opens.
  std::ofstream(ArchiveFile()) << "not an archive";
  preload.bLoadFinish = true;
  Open();
  Tap("StartWin", "Button_Start");
  EXPECT_EQ(OpenBoxes(), 1);
  EXPECT_NE(Text("MessageWin", "TextContent").find("存档已损坏"), std::string::npos);
  PressBox();
  EXPECT_EQ(archives->Data(), nullptr);
  EXPECT_TRUE(Usable("Button_Start"));
  EXPECT_TRUE(Usable("NewBtn"));
  int kept = 0;
  for (const auto& e : std::filesystem::directory_iterator(ArchiveFile().parent_path()))
    kept += e.path().filename().string().starts_with("ArchivesBin.Txt.damaged-");
  EXPECT_EQ(kept, 1);

  Tap("StartWin", "Button_Start");
  ASSERT_NE(archives->Data(), nullptr);
  // 101 is where a new game begins, which shows that nothing of the old archive was carried over.
  EXPECT_EQ(archives->Data()->mplayer().curlevelid(), 101);
  EXPECT_EQ(scenes.size(), 1u);
}

// With a recovery file the load takes it by itself: the player goes on from there.
TEST_F(Title, AnUnreadableArchiveLoadsTheRecoveryFile) {
  NewGame();
  // 205 goes only into the recovery file, since no ordinary save follows, so finding it after the
  // start shows which file was read.
  archives->Data()->mutable_mplayer()->set_curlevelid(205);
  archives->SaveGameDataRecover();
  std::ofstream(ArchiveFile()) << "not an archive";
  preload.bLoadFinish = true;
  Open();
  Tap("StartWin", "Button_Start");
  ASSERT_NE(archives->Data(), nullptr);
  EXPECT_EQ(archives->Data()->mplayer().curlevelid(), 205);
  EXPECT_EQ(scenes.size(), 1u);
}

TEST_F(Title, AnArchiveOfAnotherPlayerIsAdoptedOnlyAtRoleLevelOne) {
  preload.bLoadFinish = true;
  NewGame();
  GArch::ArchPlayer& player = *archives->Data()->mutable_mplayer();
  // The id is held twice, plain and scrambled. Both are changed here so that they agree with each
  // other and differ only from the logged-in player.
  player.set_id("somebody-else");
  archive::SetUserID(player, "somebody-else");
  archives->Data()->mutable_mrole()->set_level(2);
  archives->SaveGameData();
  Open();
  Tap("StartWin", "Button_Start");
  Steps(0.2f);
  EXPECT_TRUE(scenes.empty());
  EXPECT_EQ(tips, (std::vector<std::string>{"游戏存档不匹配！"}));
  EXPECT_TRUE(Usable("Button_Start"));

  // The same foreign archive at role level 1 is accepted, where level 2 was refused with a tip and
  // the button left usable for another try.
  archives->Data()->mutable_mrole()->set_level(1);
  archives->SaveGameData();
  Tap("StartWin", "Button_Start");
  EXPECT_EQ(scenes.size(), 1u);
  // The scrambled copy now follows the archive's own id, which stays as it was.
  EXPECT_EQ(archives->Data()->mplayer().id(), "somebody-else");
  EXPECT_EQ(archive::GetUserID(archives->Data()->mplayer()), "somebody-else");
}

TEST_F(Title, RefusedLoginsSayWhy) {
  struct Case {
    int code;
    std::string message, status;
    bool box;
  };
  // A cancelled login (80002) shows its message without a box, 1200 replaces the message with a
  // general text, and 1050 shows its message as it came. The last two also open a box.
  for (const Case& c :
       {Case{80002, "登录取消", "登录取消", false},
        Case{1200, "数据请求失败", "登陆异常！\n请点击右下方退出登录按钮，重新登录游戏。", true},
        Case{1050, "当前用户玩游戏时长受限", "当前用户玩游戏时长受限", true}}) {
    SCOPED_TRACE(c.code);
    Open();
    // Boxes from earlier cases may still be open, so each case checks the increase and not the
    // total.
    int boxes = OpenBoxes();
    EventMgr::Dispatch(EventDefine::UI_Login, false, c.code, c.message);
    EXPECT_EQ(Text("StartWin", "TextLogin"), c.status);
    EXPECT_TRUE(Shown("StartWin", "TextLogin"));
    EXPECT_TRUE(Usable("StoreLogin"));
    EXPECT_TRUE(Shown("StartWin", "LoginOut"));
    EXPECT_EQ(OpenBoxes(), boxes + (c.box ? 1 : 0));
    UIExtension::CloseUI<StartWin>();
    Step();
  }
}

TEST_F(Title, AnArchiveOfAnUnknownVersionStopsTheGameAfterABox) {
  Open();
  EventMgr::Dispatch(EventDefine::ArchivedError, 9, 10);
  ASSERT_EQ(OpenBoxes(), 1);
  // The newest box is last in the list; its text shows the two numbers of the event, 9 and 10, as
  // V9.0 and V10.0.
  auto* box = UIExtension::GetUI<MessageWin>()->Boxes().back()->transform.get();
  EXPECT_EQ(box->FindDeep("TextContent")->Get<widgets::Label>()->text(),
            "存档版本更新异常！\n（适配版本:V9.0/读取版本:V10.0）");
  EXPECT_FALSE(box->FindDeep("Pair")->active_self());  // no way but on
}

}  // namespace
}  // namespace kestrune
