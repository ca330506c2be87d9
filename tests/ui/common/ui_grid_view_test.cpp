/*
 * Drives the bag's grid view against a real bag, a recycling grid and a scroll view. A test fills
 * the bag with Add, binds one tab with Set, then taps cells or calls the view and compares the
 * list, the selection and the recorded clicks. Items are often changed directly through their
 * archive record, in which case the shown cells are refreshed by hand before they are read.
 * Nothing reaches the view until Set runs, so an Add after it needs another Set.
 */
#include "ui/common/ui_grid_view.h"

#include <deque>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/utils/mark_trigger_util.h"
#include "item_ui_fixture.h"
#include "model/items/small_items.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/scroll/recycling_grid.h"
#include "platform/widgets/scroll/scroll_view.h"
#include "platform/widgets/text/label.h"
#include "ui/common/ui_item1.h"

namespace kestrune {
namespace {

using Click = std::pair<int32_t, bool>;

// A bag window's grid of 160-unit cells in a 1016 x 900 viewport, six across.
struct BagGrid : testing_support::ItemUiWorld {
  // Both anchors sit at the centre, so the rect's size is the viewport's actual size and does not
  // stretch with the canvas.
  BagGrid() {
    canvas->Add<widgets::Canvas>().size = {1080, 1920};
    auto view = store.Get<scene::Template>("layouts/kit/scroll_grid")->Instantiate();
    view->Get<widgets::Rect>()->anchor_min = view->Get<widgets::Rect>()->anchor_max = {0.5f, 0.5f};
    view->Get<widgets::Rect>()->size = {1016, 900};
    grid_node = canvas->AddChild(view);
    grid = grid_node->Get<widgets::RecyclingGrid>();
  }
  // The view is torn down in the destructor body, while the canvas, the grid and the click list
  // that its callback writes to still exist.
  ~BagGrid() override { gv.Destroy(); }

  // Turrets become one entry each, so 101 with a count of 6 lists six items, while a material such
  // as 500 with a count of 4 becomes one entry holding the number 4.
  void Add(int32_t dataid, int32_t count, int32_t level = 1, int32_t quality = 2) {
    bag().CreateItem(dataid, count, level, quality, false, false, 0);
  }
  // The meaning of turretid depends on the tab: a turret's data id, a label byte for gems, or a
  // quality for ships. For turrets -1 lists every kind, and for gems 0 applies no label filter.
  // Each click is recorded as the index and whether that item was already selected.
  void Set(eItemType type, bool initClick = false, int32_t turretid = -1, bool onlynormal = false) {
    gv.SetData(
        grid, type, "ItemPrefab2", [this](int32_t i, bool again) { clicks.emplace_back(i, again); },
        onlynormal, initClick, turretid);
  }
  std::vector<int32_t> DataIds() const {
    std::vector<int32_t> out;
    for (const auto& v : gv.Items()) out.push_back(v->DataId());
    return out;
  }
  scene::Node* Cell(int index) const { return grid->ShownCell(index); }
  bool Selected(int index) const { return Cell(index)->FindDeep("Select")->active_self(); }
  bool Shown(int index, std::string_view part) const { return Cell(index)->FindDeep(part)->active_self(); }
  std::string Text(int index, std::string_view part) const {
    return Cell(index)->FindDeep(part)->Get<widgets::Label>()->text();
  }

  std::shared_ptr<scene::Node> canvas = scene::Node::Create("Canvas");
  scene::Node* grid_node = nullptr;
  widgets::RecyclingGrid* grid = nullptr;
  UI_GridView gv;
  std::vector<Click> clicks;
};

TEST_F(BagGrid, SelectingByIndexClampsToTheList) {
  struct Case {
    int items, view_id;
    int32_t selected;
    bool reported;
  };
  // A deque grows at the back without moving its elements, so references to earlier documents stay
  // valid; a vector could relocate them.
  std::deque<GArch::ArchivesData> docs;
  // An index past the end is pulled back to the last item: 9 of 5 items selects 4, and 3 of 1
  // selects 0. A request for -1 selects nothing and reports nothing, whereas any empty list still
  // reports once, with index -1 and the flag true.
  const Case cases[] = {
      {5, 9, 4, true}, {5, 2, 2, true}, {1, 3, 0, true}, {5, -1, -1, false}, {0, 0, -1, true}};
  for (const auto& c : cases) {
    docs.push_back(doc);  // an empty bag; earlier documents stay for the views bound to them
    bag().Init(docs.back());
    Add(101, c.items);
    Set(eItemType::Turret);
    // Drops whatever Set reported, so the count below belongs to SelectItemByIndex alone.
    clicks.clear();
    gv.SelectItemByIndex(c.view_id);
    EXPECT_EQ(gv.mCurrentSelectIndex, c.selected) << c.items << " items, " << c.view_id;
    EXPECT_EQ(clicks.size(), c.reported ? 1u : 0u);
    if (c.items == 0 && !clicks.empty()) {
      EXPECT_EQ(clicks[0], Click(-1, true));
    }
  }
}

TEST_F(BagGrid, ASecondTapOnTheSelectedItemSaysSo) {
  Add(101, 6);
  Set(eItemType::Turret);
  EXPECT_EQ(gv.GetListNum(), 6);
  EXPECT_EQ(gv.mCurrentSelectIndex, -1);
  Cell(2)->Get<widgets::Button>()->Click();
  Cell(2)->Get<widgets::Button>()->Click();
  EXPECT_TRUE(Selected(2));
  Cell(3)->Get<widgets::Button>()->Click();
  // The flag is true just for the repeated tap on 2; moving to 3 starts again with false and takes
  // the highlight along.
  EXPECT_EQ(clicks, (std::vector<Click>{{2, false}, {2, true}, {3, false}}));
  EXPECT_TRUE(Selected(3));
  EXPECT_FALSE(Selected(2));
}

TEST_F(BagGrid, InitialClickAndSelectingById) {
  Add(101, 3);
  // With initClick set, binding the list selects the first item and reports it like a tap.
  Set(eItemType::Turret, true);
  EXPECT_EQ(clicks, (std::vector<Click>{{0, false}}));
  EXPECT_TRUE(Selected(0));
  gv.SelectItem(gv.GetItemInfo(2)->ID());
  EXPECT_EQ(gv.mCurrentSelectIndex, 2);
  // An id that is not on the list leaves the selection where it was.
  gv.SelectItem(999'999);
  EXPECT_EQ(gv.mCurrentSelectIndex, 2);
  EXPECT_EQ(gv.GetItemInfo(-1), nullptr);

  Set(eItemType::Gem);  // a change of tab: an empty list, nothing selected
  EXPECT_EQ(gv.GetListNum(), 0);
  EXPECT_EQ(gv.mCurrentSelectIndex, -1);
  EXPECT_EQ(gv.GetItemInfo(0), nullptr);
  EXPECT_EQ(grid->count(), 0);
}

TEST_F(BagGrid, TurretsFilterByKindAndState) {
  Add(100, 2);
  Add(103, 1);
  Set(eItemType::Turret, false, 103);
  EXPECT_EQ(DataIds(), std::vector<int32_t>{103});
  // Puts turret 103 in use, so onlynormal leaves the two 100s, and the last Set without it lists
  // all three again.
  gv.GetItemInfo(0)->m_ArchItem().set_itemstate(static_cast<int32_t>(eItemState::Using));
  Set(eItemType::Turret, false, -1, true);
  EXPECT_EQ(DataIds(), (std::vector<int32_t>{100, 100}));
  Set(eItemType::Turret);
  EXPECT_EQ(gv.GetListNum(), 3);
}

TEST_F(BagGrid, GemsForATurretFitItsLabels) {
  Add(450, 1);  // no label
  Add(454, 1);  // missile gems
  Add(453, 1);  // kinetic gems
  Add(451, 1);
  // Marks the last gem in the map as used. Gems in use are left out even without onlynormal, so
  // three of the four are listed.
  std::prev(bag().DicGemItem().end())
      ->second->m_ArchItem()
      .set_itemstate(static_cast<int32_t>(eItemState::Using));  // set in a turret
  Set(eItemType::Gem, false, 0);
  EXPECT_EQ(gv.GetListNum(), 3);
  // Label 4 keeps the missile gem 454 and also 450, because a gem without a label fits any turret;
  // the kinetic 453 drops out.
  Set(eItemType::Gem, false, MarkTriggerUtil::ToLabelByte(static_cast<eTurretLabel>(4)));
  std::vector<int32_t> ids = DataIds();
  // The order of the list is not under test, so it is sorted before comparing.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (std::vector<int32_t>{450, 454}));
}

TEST_F(BagGrid, TheShipyardListsFreshShipsOfOneQuality) {
  Add(210, 1, 1, 3);
  Add(210, 1, 2, 3);  // levelled
  Add(220, 1, 1, 4);  // another quality
  Add(201, 1, 1, 3);  // a small ship
  // Here 3 is the wanted quality. Each of the other three ships breaks one condition: level 2,
  // quality 4, or being a small ship.
  Set(eItemType::SpaceShip, false, 3);
  EXPECT_EQ(DataIds(), std::vector<int32_t>{210});
  EXPECT_EQ(gv.GetItemInfo(0)->m_ArchItem().level(), 1);
}

TEST_F(BagGrid, MaterialTabsKeepTheirKinds) {
  Add(500, 4);
  Add(600, 7);
  Set(eItemType::Mithril);
  EXPECT_EQ(DataIds(), std::vector<int32_t>{500});
  EXPECT_TRUE(Shown(0, "Number"));
  EXPECT_EQ(Text(0, "Text_Number"), "4");
  Set(eItemType::SpiritMat);
  EXPECT_EQ(DataIds(), std::vector<int32_t>{600});
}

TEST_F(BagGrid, CellsShowStarsStatesAndGems) {
  Add(101, 2, 3);
  Set(eItemType::Turret);
  auto a = gv.GetItemInfo(0), b = gv.GetItemInfo(1);
  // A count of 5 makes sure that the hidden Number below is not simply the result of a count of
  // one.
  a->m_ArchItem().set_num(5);
  a->SetStartnum(2);
  b->m_ArchItem().set_itemstate(static_cast<int32_t>(eItemState::Using));
  b->SetLocation(0, 1, 2);
  // The items were changed behind the view's back, so the cells must be redrawn. The positions of
  // a and b are looked up afterwards, which keeps the checks independent of the list's order.
  grid->RefreshShown();
  // The starred turret: its star, no count, its empty gem sockets.
  int ia = gv.GetItemInfo(0) == a ? 0 : 1, ib = 1 - ia;
  EXPECT_TRUE(Shown(ia, "ImgStar"));
  EXPECT_FALSE(Shown(ia, "Number"));
  EXPECT_TRUE(Shown(ia, "GemRoot"));
  EXPECT_FALSE(Shown(ia, "Gem0"));
  EXPECT_TRUE(Shown(ia, "Level"));
  // The turret in use: its state badge and where it stands, in the count's place.
  EXPECT_TRUE(Shown(ib, "State"));
  EXPECT_EQ(Cell(ib)->FindDeep("ImaState")->Get<widgets::Image>()->sprite_name(),
            "items/" + std::string(GameDef::GetItemState(3)));
  EXPECT_TRUE(Shown(ib, "Number"));
  EXPECT_EQ(Text(ib, "Text_Number"), b->strLocation());
  EXPECT_FALSE(Shown(ib, "GemRoot"));
}

TEST_F(BagGrid, AGemCellShowsItsSignLabelAndUnseenMarkUntilTapped) {
  Add(454, 1);
  Set(eItemType::Gem, false, 0);
  EXPECT_TRUE(Shown(0, "Text_Sign"));
  EXPECT_TRUE(Shown(0, "SignRoot"));
  EXPECT_EQ(Text(0, "Text_Sign"), config.Tables().TbGemData().Get(454).Sign);
  EXPECT_TRUE(Shown(0, "ImgRealm"));
  EXPECT_EQ(Text(0, "TextRealm"), GameDef::StrTurretLabel[4]);
  EXPECT_TRUE(Shown(0, "NewGem"));
  Cell(0)->Get<widgets::Button>()->Click();
  auto gem = std::dynamic_pointer_cast<GemItemInfo>(gv.GetItemInfo(0));
  // The tap itself records the gem as seen; the mark on the cell is checked after the next
  // refresh.
  EXPECT_EQ(gem->mNew(), 1);
  grid->RefreshShown();
  EXPECT_FALSE(Shown(0, "NewGem"));
}

TEST_F(BagGrid, MovingAnItemOutKeepsTheScrollPosition) {
  // Sixty items at six across make ten rows, 1600 units of cells against a 900-unit viewport, so
  // an offset of 400 is within range.
  Add(101, 60);
  Set(eItemType::Turret);
  auto* view = grid_node->Get<widgets::ScrollView>();
  view->SetOffset(400);
  gv.OnItemClicked(7);
  uint64_t id = gv.GetItemInfo(7)->ID();
  // Moving an item out of Normal returns its id, removes it from the list and clears the
  // selection, while the bag keeps the item in its new state.
  EXPECT_EQ(gv.ChangeItemState(7, nullptr, eItemState::Using, true), id);
  EXPECT_EQ(gv.GetListNum(), 59);
  EXPECT_EQ(gv.mCurrentSelectIndex, -1);
  EXPECT_EQ(view->offset(), 400);
  EXPECT_EQ(bag().GetTurret(id)->State(), static_cast<int32_t>(eItemState::Using));

  // Back to Normal with bNormal set: it stays on the list.
  EXPECT_EQ(gv.ChangeItemState(3, nullptr, eItemState::Normal, true), gv.GetItemInfo(3)->ID());
  EXPECT_EQ(gv.GetListNum(), 59);
  // Handing the item to the view puts it back on the list, 59 to 60, without moving the scroll.
  gv.AddItemState(bag().GetTurret(id));
  EXPECT_EQ(gv.GetListNum(), 60);
  EXPECT_EQ(view->offset(), 400);
}

// An empty list shows its card in place of the first row and the wells start below it; the
// grid gets its own padding back once items come, and the card returns with the last item gone.
TEST_F(BagGrid, AnEmptyListShowsItsCardAboveTheWells) {
  auto* card = canvas->NewChild("Card");
  card->Add<widgets::Rect>().size = {896, 160};
  // Starts hidden, so the first check proves that the view turned the card on.
  card->SetActive(false);
  const float top = grid->padding.z;
  gv.SetEmptyCard(card);
  Set(eItemType::Turret);
  EXPECT_TRUE(card->active_self());
  // The top padding grows by the card's height of 160 plus one row gap, which places the first row
  // right below the card.
  EXPECT_EQ(grid->padding.z, top + 160 + grid->spacing.y);
  Add(101, 1);
  Set(eItemType::Turret);
  EXPECT_FALSE(card->active_self());
  EXPECT_EQ(grid->padding.z, top);
  // Taking out the only item empties the list, and the card and its padding return without another
  // Set.
  gv.ChangeItemState(0, nullptr, eItemState::Using, false);
  EXPECT_TRUE(card->active_self());
  EXPECT_EQ(grid->padding.z, top + 160 + grid->spacing.y);
}

}  // namespace
}  // namespace kestrune
