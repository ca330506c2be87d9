// Pictures of the item popup over a bag grid, drawn as the game draws them, for a look:
// build/item_popup.png (a few items, the popup open) and build/item_bag.png (2,000 items,
// scrolled into the middle).
#include <gtest/gtest.h>

#include "item_ui_fixture.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/scroll/recycling_grid.h"
#include "platform/widgets/scroll/scroll_view.h"
#include "ui/common/ui_grid_view.h"
#include "ui_pictures.h"

namespace kestrune {
namespace {

struct ItemShots : testing_support::ItemUiWorld, testing_support::UiPictures {
  UI_GridView grid;

  ItemShots() : UiPictures({"items", "kit"}) {
    auto* backdrop = below->NewChild("Backdrop");
    backdrop->Add<widgets::Rect>().Stretch();
    backdrop->Add<widgets::Image>().color = {0.027f, 0.043f, 0.102f, 1};
    auto bag_window = store.Get<scene::Template>("layouts/kit/panel")->Instantiate();
    below->AddChild(bag_window);
    auto view = store.Get<scene::Template>("layouts/kit/scroll_grid")->Instantiate();
    bag_window->AddChild(view);
    grid_view = view.get();
    // The bag's root is added before the interface's root, so that the popup is drawn over the
    // bag.
    AddRoot(below.get());
    AddRoot(ui);
  }
  // Members are destroyed in reverse order, so the nodes under below would go before the grid;
  // destroying the grid here lets it finish while they still exist.
  ~ItemShots() override { grid.Destroy(); }
  void Shot(const char* file) { Save(file); }
  // Called after the bag has been filled, so that the grid takes up the items just created.
  void Fill() {
    grid.SetData(grid_view->Get<widgets::RecyclingGrid>(), eItemType::Turret, "ItemPrefab2", {}, false, true,
                 -1);
  }
  std::shared_ptr<scene::Node> below = scene::Node::Create("Hangar");
  // A plain pointer into the tree that below owns, valid as long as below is.
  scene::Node* grid_view = nullptr;
};

TEST_F(ItemShots, APopupOverAFewItems) {
  // Seven turrets, one for each quality from 0 to 6; the one of quality 3 also carries the
  // top-grade mark.
  for (int q = 0; q < 7; ++q) bag().CreateItem(100 + q, 1, 1 + q * 4, q, false, false, q == 3);
  auto turrets = bag().DicTurret();
  int i = 0;
  for (auto& [id, t] : turrets) {
    // Turret 1 gets 2 stars and turret 5 gets 12, enough for a realm badge. Since 5 % 4 is also 1,
    // the test for 5 has to come first.
    t->SetStartnum(i == 5 ? 12 : (i % 4 == 1 ? 2 : 0));
    if (i == 2) t->m_ArchItem().set_itemstate(static_cast<int32_t>(eItemState::Voyage));
    ++i;
  }
  Fill();
  UIExtension::OpenUI<ItemInfoDlg>(RewardItemInfo(103, 103, 5, 1));
  for (int f = 0; f < 8; ++f) Frame();
  ASSERT_NE(UIExtension::GetUI<ItemInfoDlg>(), nullptr);
  Shot("item_popup.png");
}

TEST_F(ItemShots, ABagOfTwoThousandItems) {
  // The periods 9, 7 and 11 share no factor, so item, quality and top mark repeat together only
  // after 693 turrets.
  for (int n = 0; n < 2000; ++n)
    bag().CreateItem(100 + n % 9, 1, 1 + n % 30, n % 7, false, false, n % 11 == 0);
  Fill();
  EXPECT_EQ(grid.GetListNum(), 2000);
  grid_view->Get<widgets::ScrollView>()->SetOffset(40000);
  // The jump needs a frame before the picture, so that the grid can bring in the cells at the new
  // offset.
  Frame();
  Shot("item_bag.png");
}

}  // namespace
}  // namespace kestrune
