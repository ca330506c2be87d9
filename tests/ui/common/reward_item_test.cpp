/*
 * Exercises the reward record and the cell that draws it. The record tests compare plain values,
 * while the cell tests build a prefab through the fixture, wrap its root in a UI_RewardItem and
 * read the result back from named child nodes. The fixture remembers one node, so after a second
 * Make the readers look at the newest cell.
 */
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "item_ui_fixture.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/text/label.h"
#include "ui/common/ui_reward_item.h"

namespace kestrune {
namespace {

// The record the cells show: a quality code of 100 and up marks top grade.
TEST(RewardItemInfo, QualityCodesOfOneHundredAndUpMarkTopGrade) {
  struct Case {
    RewardItemInfo got;
    int32_t quality, jipin;
  };
  // The list form is ordered id, count, level, quality, while the four-number constructor takes
  // id, quality, level, count. Both first cases therefore describe three of item 5 at level 1.
  const std::vector<int32_t> array{5, 3, 1, 104};
  // A code of 100 or more loses its hundred and sets JiPin: 104 gives quality 4 with JiPin 1, and
  // the boundary value 100 gives quality 0 with JiPin 1. A 7 passes through unchanged.
  const Case cases[] = {
      {RewardItemInfo(5, 104, 1, 3), 4, 1},
      {RewardItemInfo(array), 4, 1},
      {RewardItemInfo(1, 7, 0, 12000), 7, 0},
      {RewardItemInfo(100, 100, 1, 1), 0, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.got.ItemQuality, c.quality);
    EXPECT_EQ(c.got.JiPin, c.jipin);
  }
  EXPECT_EQ(RewardItemInfo(array).ItemNum, 3);
  EXPECT_EQ(RewardItemInfo(array).ItemLevel, 1);
  // Cards are ids 12 to 15 inclusive; 11 and 16 probe just outside both ends.
  for (int id : {11, 12, 15, 16})
    EXPECT_EQ(RewardItemInfo(id, 3, 1, 1).IsCardCard(), id >= 12 && id <= 15) << id;
}

struct RewardCell : testing_support::ItemUiWorld {
  // Has to run before Shown, Text or Sprite, since node is null until then.
  std::unique_ptr<UI_RewardItem> Make(RewardItemInfo r, bool defclick = false,
                                      UI_RewardItem::ClickCallBack cb = {}, bool showName = false) {
    node = Instance(GameDef::RewardItemPrefab);
    return std::make_unique<UI_RewardItem>(node.get(), r, defclick, std::move(cb), showName);
  }
  bool Shown(std::string_view name) const { return node->FindDeep(name)->active_self(); }
  std::string Text(std::string_view name) const {
    return node->FindDeep(name)->Get<widgets::Label>()->text();
  }
  // An empty name reads the image on the cell's root, which carries the background.
  std::string Sprite(std::string_view name) const {
    scene::Node* n = name.empty() ? node.get() : node->FindDeep(name);
    return n->Get<widgets::Image>()->sprite_name();
  }
  std::shared_ptr<scene::Node> node;
};

TEST_F(RewardCell, ShowsCountLevelBackgroundAndIcon) {
  auto cell = Make(RewardItemInfo(1, 7, 0, 12000));
  // 万 stands for ten thousand, so 12000 is shown as 1.2万.
  EXPECT_EQ(Text("Text_Number"), "1.2万");
  EXPECT_TRUE(Shown("Number"));
  EXPECT_FALSE(Shown("Level"));
  EXPECT_EQ(Sprite(""), "items/" + std::string(GameDef::GetItemBg(7)));
  EXPECT_EQ(Sprite("ItemIcon"), "items/Item_1_heap");  // a large amount shows as a heap
  EXPECT_FALSE(Shown("JiImg"));
  EXPECT_FALSE(Shown("TextItemName"));
  // The heap picture depends on the item as well as the amount: item 2 changes between 500 and
  // 6000, yet item 5 keeps its plain icon at 9000.
  for (auto [id, count, icon] :
       {std::tuple{2, 500, "items/Item_2"}, {2, 6000, "items/Item_2_heap"}, {5, 9000, "items/Item_5"}}) {
    cell = Make(RewardItemInfo(id, 7, 0, count));
    EXPECT_EQ(Sprite("ItemIcon"), icon) << id << " x" << count;
  }

  // A count of one and a level of one are both left off the cell; level 2 and a code above 100
  // bring up the level and the JiImg mark.
  cell = Make(RewardItemInfo(100, 2, 1, 1));
  EXPECT_FALSE(Shown("Number"));
  EXPECT_FALSE(Shown("Level"));
  cell = Make(RewardItemInfo(100, 103, 2, 1));
  EXPECT_TRUE(Shown("Level"));
  EXPECT_EQ(Text("Text_Level"), "2");
  EXPECT_TRUE(Shown("JiImg"));
}

TEST_F(RewardCell, AGemShowsTheGemPictureOfItsQuality) {
  auto cell = Make(RewardItemInfo(453, 5, 1, 1));
  // The picture follows the quality, not the item's own id: gem 453 at quality 5 shows Item_455.
  EXPECT_EQ(Sprite("ItemIcon"), "items/Item_455");
}

TEST_F(RewardCell, TheNameShowsOnlyWhenAskedInTheQualityColour) {
  auto cell = Make(RewardItemInfo(100, 3, 1, 1), false, {}, true);
  ASSERT_TRUE(Shown("TextItemName"));
  EXPECT_EQ(Text("TextItemName"), ItemRow(100).Name);
  EXPECT_EQ(node->FindDeep("TextItemName")->Get<widgets::Label>()->color, GameDef::GetQualityColor(3));
}

TEST_F(RewardCell, TokensSitInACellLikeEveryOtherReward) {
  for (int32_t id : {12, 13, 15, 2}) {
    auto cell = Make(RewardItemInfo(id, 3, 1, 1));
    EXPECT_TRUE(node->Get<widgets::Image>()->enabled()) << id;
  }
}

TEST_F(RewardCell, ACellWithoutClickIsDisabledAndOpensNothing) {
  auto cell = Make(RewardItemInfo(2, 3, 1, 5));
  EXPECT_FALSE(node->Get<widgets::Button>()->interactable());
  node->Get<widgets::Button>()->Click();
  Frame();
  EXPECT_EQ(UIExtension::GetUI<ItemInfoDlg>(), nullptr);
}

TEST_F(RewardCell, ATapRunsTheCallbackThenOpensThePopup) {
  std::vector<int32_t> got;
  // Starts true so that the check below also fails if the callback never runs.
  bool open_at_callback = true;
  auto cell = Make(RewardItemInfo(2, 3, 1, 5), true, [&](int32_t id) {
    got.push_back(id);
    open_at_callback = UIExtension::GetUI<ItemInfoDlg>() != nullptr;
  });
  EXPECT_TRUE(node->Get<widgets::Button>()->interactable());
  node->Get<widgets::Button>()->Click();
  EXPECT_EQ(got, std::vector<int32_t>{2});
  EXPECT_FALSE(open_at_callback);
  EXPECT_NE(UIExtension::GetUI<ItemInfoDlg>(), nullptr);
}

TEST_F(RewardCell, MultiplyingChangesTheShownCountExceptForCards) {
  // Id 13 lies in the card range, so doubling leaves its text at 1 and its count hidden.
  auto cell = Make(RewardItemInfo(13, 3, 1, 1));
  cell->MultiItemNum(2);
  EXPECT_FALSE(Shown("Number"));
  EXPECT_EQ(Text("Text_Number"), "1");

  cell = Make(RewardItemInfo(2, 3, 1, 3));
  cell->MultiItemNum(2);
  EXPECT_TRUE(Shown("Number"));
  EXPECT_EQ(Text("Text_Number"), "6");
  // Only the label shows 3 x 2 = 6; the record keeps the original count.
  EXPECT_EQ(cell->m_RewardItemInfo.ItemNum, 3);

  // A single item normally hides its count, but MultiItemNum shows it even when the factor is 1.
  cell = Make(RewardItemInfo(2, 3, 1, 1));
  cell->MultiItemNum(1);
  EXPECT_TRUE(Shown("Number"));
}

TEST_F(RewardCell, DestroyLetsGoOfTheButtonAndTheNode) {
  int taps = 0;
  auto cell = Make(RewardItemInfo(2, 3, 1, 5), false, [&](int32_t) { ++taps; });
  auto* button = node->Get<widgets::Button>();
  cell->Destroy();
  button->Click();
  EXPECT_EQ(taps, 0);
  Frame();
  // Destroy may mark the node or detach it from its parent; either counts as letting go.
  EXPECT_TRUE(node->destroying() || node->parent() == nullptr);
}

}  // namespace
}  // namespace kestrune
