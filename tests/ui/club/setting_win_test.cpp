#include "ui/club/setting_win.h"

#include "club_fixture.h"
#include "core/def/ui_setting.h"
#include "platform/host/prefs.h"
#include "platform/store/local_store.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/rect.h"
#include "ui/club/privacy_dlg.h"
#include "ui/club/rank_dlg.h"
#include "ui/common/ui_toggle.h"
#include "ui/hub/hub_state.h"

namespace kestrune {
namespace {

struct Settings : testing_support::ClubWorld {
  GArch::ArchSetting& S() { return models->setting.ArchSetting(); }
  std::vector<std::pair<eUISetting, bool>> changes;
  Scope listen;
  Settings() {
    UI_Toggle::PlayClick = [] {};
    Listen(listen, EventDefine::UI_SettingChanged, [this](eUISetting s, bool on) {
      changes.push_back({s, on});
    });
  }
  ~Settings() override { UI_Toggle::PlayClick = nullptr; }
};

TEST_F(Settings, OpeningRaisesTheStoredAutomationAndAChangeIsSavedOnClose) {
  S().set_bautoskill(true);
  UIExtension::OpenUI<SettingWin>();
  Step();
  EXPECT_GE(changes.size(), 3u);
  EXPECT_TRUE(S().bautoskill());
  EXPECT_FALSE(Shown("SettingWin", "AutoSkill"));  // automatic skills are not unlocked yet

  Node("SettingWin", "BgmSlider")->Get<widgets::Slider>()->SetValue(0.25f);
  EXPECT_FLOAT_EQ(S().bgmvalue(), 0.25f);
  Node("SettingWin", "ShowHp/ShowToggle")->Get<widgets::Toggle>()->SetOn(!S().bshowhptip());
  bool shown = S().bshowhptip();
  Tap("SettingWin", "Button_Close");
  Step();
  EXPECT_EQ(UIExtension::GetUI<SettingWin>(), nullptr);
  archives->LoadGameData();
  EXPECT_FLOAT_EQ(archives->Data()->msetting().bgmvalue(), 0.25f);
  EXPECT_EQ(archives->Data()->msetting().bshowhptip(), shown);
}

// A cloud save or load would cost one card: the counts show it against the cards held.
// A store account shows its id; the device's own account says where the progress is kept.
TEST_F(Settings, TheUserLineShowsTheStoreIdOrThatTheGameIsOffline) {
  for (auto [id, shown] : std::vector<std::pair<std::string, std::string>>{
           {"5f3a9c", "用户ID:5f3a9c"}, {store::LocalStore::kObjectId, "离线游戏 · 进度保存在本机"}}) {
    archives->Data()->mutable_mplayer()->set_id(id);
    UIExtension::OpenUI<SettingWin>();
    Step();
    EXPECT_EQ(Text("SettingWin", "UserIDText"), shown) << id;
    UIExtension::CloseUI<SettingWin>();
    Steps(0.5f);
  }
}

TEST_F(Settings, TheCloudCountsSetOneCardAgainstTheCardsHeld) {
  for (int32_t cards : {3, 0}) {
    archives->Data()->mutable_mbag()->mutable_basicres()->set_mcloudnum(cards);
    UIExtension::OpenUI<SettingWin>();
    Step();
    const std::string want = cards ? "1/3" : "<color=red>1</color><color=white>/0</color>";
    EXPECT_EQ(Text("SettingWin", "TextSaveNum"), want);
    EXPECT_EQ(Text("SettingWin", "TextLoadNum"), want);
    EXPECT_FALSE(Shown("SettingWin", "Btn_Save"));
    UIExtension::CloseUI<SettingWin>();
    Step();
  }
}

TEST_F(Settings, TheAutomationSwitchesShowOnceUnlocked) {
  hub::SetEnabled(eEnableUI::AutoSkill, 1);
  UIExtension::OpenUI<SettingWin>();
  Step();
  for (auto name : {"AutoSelSkill", "AutoSkill", "AutoSpeed2X"})
    EXPECT_TRUE(Shown("SettingWin", name)) << name;
}

TEST_F(Settings, AcceptingThePrivacyTermsStoresTheConsentAndRefusingQuits) {
  PrivacyDlg::PrefsOverride = &prefs;
  bool quit = false;
  PrivacyDlg::Quit = [&] { quit = true; };
  int ok = 0;
  Listen(listen, EventDefine::UI_PrivacyOk, [&] { ++ok; });
  UIExtension::OpenUI<PrivacyDlg>();
  Step();
  EXPECT_NE(Text("PrivacyDlg", "PrivacyText")
                .find("<link=\"" + PrivacyDlg::DocumentUrl + "\"><#2080FF><u>《用户协议》"),
            std::string::npos);
  Tap("PrivacyDlg", "Btn_Cancel");
  EXPECT_TRUE(quit);
  EXPECT_FALSE(PrivacyDlg::Accepted());
  Tap("PrivacyDlg", "Btn_OK");
  Step();
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(prefs.Get(std::string(GameDef::QuorvalePrivacy)), "PrivacyOK");
  EXPECT_EQ(UIExtension::GetUI<PrivacyDlg>(), nullptr);
  PrivacyDlg::PrefsOverride = nullptr;
  PrivacyDlg::Quit = nullptr;
}

TEST_F(Settings, TheRankBoardsShowMedalsForTheTopThreeAndTheWholeValue) {
  UIExtension::OpenUI<RankDlg>();
  Steps(0.3f);
  std::vector<RankItemInfo> rows;
  for (int i = 1; i <= 5; ++i)
    rows.emplace_back("u" + std::to_string(i), i, "玩家" + std::to_string(i), 12345.9);
  std::vector<RankItemInfo*> list;
  for (auto& r : rows) list.push_back(&r);
  RankItemInfo own("me", 2, "我", 99.5);
  EventMgr::Dispatch(EventDefine::Sdk_GetStatisticsOk, list, std::vector<RankItemInfo*>{}, &own,
                     static_cast<RankItemInfo*>(nullptr));
  Steps(0.2f);
  auto* dlg = UIExtension::GetUI<RankDlg>();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->RowCount(0), 5);
  EXPECT_EQ(dlg->RowCount(1), 0);
  EXPECT_EQ(UIExtension::GetUI<MaskWin>(), nullptr);
  EXPECT_EQ(Text("RankDlg", "PowerItem/TextVal"), "99");
  EXPECT_TRUE(Shown("RankDlg", "PowerItem/ImgRank"));
  // No row of the player on the endless board: their own row says so instead of a rank of 0.
  EXPECT_EQ(Text("RankDlg", "InfiniteItem/TextVal"), "未上榜");
  EXPECT_FALSE(Shown("RankDlg", "InfiniteItem/ImgRank"));
  // A board the player is not on says so in place of an empty list (on its tab, not yet open);
  // a full one shows its list.
  EXPECT_TRUE(Node("RankDlg", "SVInfinite/FewRows")->active_self());
  EXPECT_FALSE(Node("RankDlg", "SVInfinite/List")->active_self());
  EXPECT_EQ(Text("RankDlg", "SVInfinite/TextAlone"), "你还未上榜");
  EXPECT_FALSE(Shown("RankDlg", "SVPower/FewRows"));
  // The panel is as tall as the board in view needs: the list, or the note and the own row.
  auto panel_height = [&] { return Node("RankDlg", "Panel")->Get<widgets::Rect>()->size.y; };
  const float listed = panel_height();
  Tap("RankDlg", "TogInfinite");
  EXPECT_LT(panel_height(), listed - 400);
  Tap("RankDlg", "TogPower");
  EXPECT_EQ(panel_height(), listed);
  scene::Node* content = Node("RankDlg", "SVPower/Content");
  ASSERT_GE(content->children().size(), 4u);
  EXPECT_EQ(content->children()[0]->FindDeep("TextVal")->Get<widgets::Label>()->text(), "1.2万");
  EXPECT_FALSE(content->children()[3]->FindDeep("ImgRank")->ActiveInHierarchy());
  dlg->OnItemClicked(0, 2);
  dlg->OnItemClicked(0, 2);
  EXPECT_EQ(dlg->Selected(0), 2);
  // A score of nothing is no place on a board: the player alone with 0 is not ranked first.
  RankItemInfo zero("me", 1, "我", 0);
  std::vector<RankItemInfo*> alone{&zero};
  EventMgr::Dispatch(EventDefine::Sdk_GetStatisticsOk, list, alone, &own, &zero);
  Steps(0.2f);
  EXPECT_EQ(dlg->RowCount(1), 0);
  EXPECT_EQ(Text("RankDlg", "InfiniteItem/TextVal"), "未上榜");
}

}  // namespace
}  // namespace kestrune
