/*
 * Opens the item popup for a reward and checks what it shows and which taps close it. Open()
 * requests the window, runs a few frames and returns it; Part() finds a node by name under its
 * root, and Label() and Tap() build on Part(). Expected names and descriptions are read from the
 * item table and colours from GameDef, so the checks follow the game's data.
 */
#include "ui/common/item_info_dlg.h"

#include <gtest/gtest.h>

#include "item_ui_fixture.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/text/label.h"

namespace kestrune {
namespace {

struct ItemPopup : testing_support::ItemUiWorld {
  // By class name, as a reward window of another part of the game opens it.
  ItemInfoDlg* Open(RewardItemInfo r) {
    UIExtension::OpenUI("ItemInfoDlg", r);
    for (int i = 0; i < 5; ++i) Frame();
    // This is null if the popup did not come up, which is why callers assert on it before touching
    // its nodes.
    return UIExtension::GetUI<ItemInfoDlg>();
  }
  // Label() and Tap() use the found node at once, so the name must exist in the popup's layout.
  static scene::Node* Part(ItemInfoDlg* dlg, std::string_view name) { return dlg->node()->FindDeep(name); }
  static widgets::Label* Label(ItemInfoDlg* dlg, std::string_view name) {
    return Part(dlg, name)->Get<widgets::Label>();
  }
  static void Tap(ItemInfoDlg* dlg, std::string_view name) {
    Part(dlg, name)->Get<widgets::Button>()->Click();
  }
};

TEST_F(ItemPopup, ExplainsATopGradeTurret) {
  // A quality of 103 means quality 3 with the top-grade mark: the colour is that of 3, and JiImg
  // is shown.
  auto* dlg = Open(RewardItemInfo(100, 103, 1, 1));
  ASSERT_NE(dlg, nullptr);
  const auto& purple = GameDef::GetQualityColor(3);
  EXPECT_EQ(Label(dlg, "LineText")->text(), ItemRow(100).Name);
  EXPECT_EQ(Label(dlg, "LineText")->color, purple);
  EXPECT_EQ(Part(dlg, "LineFrame")->Get<widgets::Image>()->color, purple);
  EXPECT_TRUE(Part(dlg, "JiImg")->active_self());
  EXPECT_EQ(Label(dlg, "TextDes")->text(), ItemRow(100).DescStr);
  EXPECT_FALSE(Part(dlg, "Button_Close")->active_self());
  EXPECT_FALSE(Part(dlg, "TextItemName")->active_self());
}

TEST_F(ItemPopup, ShowsALargeCountShortOnItsCell) {
  auto* dlg = Open(RewardItemInfo(2, 7, 0, 12000));
  ASSERT_NE(dlg, nullptr);
  // Counts are shortened in units of 万, ten thousand: 12000 / 10000 gives 1.2万.
  EXPECT_EQ(Label(dlg, "Text_Number")->text(), "1.2万");
  EXPECT_EQ(Label(dlg, "LineText")->color, GameDef::GetQualityColor(7));
}

TEST_F(ItemPopup, TheCellKeepsItOpenTheBackdropAndPanelClose) {
  // Each closer gets a popup of its own, because the round before has closed the last one.
  for (const char* closer : {"Button_Dimed", "Popup"}) {
    auto* dlg = Open(RewardItemInfo(2, 3, 0, 10));
    ASSERT_NE(dlg, nullptr);
    Tap(dlg, "RewardItemPrefab");
    Frame();
    // Comparing the pointer shows that the same window survived the tap on its cell, not that
    // another took its place.
    ASSERT_EQ(UIExtension::GetUI<ItemInfoDlg>(), dlg) << closer;
    Tap(dlg, closer);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(UIExtension::GetUI<ItemInfoDlg>(), nullptr) << closer;
  }
}

TEST_F(ItemPopup, ASecondRequestWhileOpenIsIgnored) {
  UIExtension::OpenUI<ItemInfoDlg>(RewardItemInfo(2, 3, 0, 10));
  // No frame runs between the two requests, so the second arrives while the first popup is still
  // coming up; item 2 must win over item 100.
  UIExtension::OpenUI<ItemInfoDlg>(RewardItemInfo(100, 3, 0, 1));
  for (int i = 0; i < 5; ++i) Frame();
  auto* dlg = UIExtension::GetUI<ItemInfoDlg>();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->Item()->m_RewardItemInfo.ItemId, 2);
  EXPECT_EQ(Label(dlg, "LineText")->text(), ItemRow(2).Name);
}

}  // namespace
}  // namespace kestrune
