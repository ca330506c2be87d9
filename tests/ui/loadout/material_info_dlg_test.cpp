// The material dialog: selling (energy, with a question for rare stacks), using, compounding
// three into one and strengthening a ship property, each telling the shipyard what is left.
#include "ui/loadout/material_info_dlg.h"

#include "evolve_fixture.h"

namespace kestrune {
namespace {

// Drives the material dialog by its buttons and compares the bag's stock, the energy, the tips and
// the events sent. Stack puts pieces of material 500 into the bag, OpenFor shows the dialog for
// them and Press taps a button and lets the frames run. What the dialog announces through
// UI_RefreshMaterialView is collected in refreshed: the stack's id while pieces are left, 0 once
// they are gone.
struct Material : testing_support::Evolve {
  // Declared before heard and so destroyed after it, because the handler registered there writes
  // to this vector.
  std::vector<uint64_t> refreshed;
  Scope heard;
  Material() {
    Listen(heard, EventDefine::UI_RefreshMaterialView, [this](uint64_t id) { refreshed.push_back(id); });
  }
  // Pieces of a quality already in the bag join its stack: Stack(2, 2) followed by Stack(2, 1)
  // leaves three in one stack.
  std::shared_ptr<ItemInfoBase> Stack(int quality, int num) {
    models->bag.CreateItem(500, num, 1, quality, false, false, 0);
    return models->bag.GetMatItem(500, quality);
  }
  int Count(int quality) { return models->bag.GetMatItemNum(500, quality); }
  void OpenFor(const std::shared_ptr<ItemInfoBase>& item) {
    UIExtension::OpenUI<MaterialInfoDlg>(item);
    Steps(0.5f);
    ASSERT_NE(UIExtension::GetUI<MaterialInfoDlg>(), nullptr);
  }
  void Press(const char* button) {
    Tap("MaterialInfoDlg", button);
    Steps(0.3f);
  }
  bool Open() const { return UIExtension::GetUI<MaterialInfoDlg>() != nullptr; }
};

TEST_F(Material, SellingCreditsEnergyAndClosesWithTheLastOne) {
  auto stack = Stack(1, 2);
  // Starting from zero makes the energy below the exact price of what was sold.
  Res().set_menergy(0);
  OpenFor(stack);
  EXPECT_EQ(Text("MaterialInfoDlg", "Text_Number"), "2");
  EXPECT_FALSE(Shown("MaterialInfoDlg", "Btn_Strength"));
  Press("Btn_Sale");
  // One piece of quality 1 brings 2000, so the second sale ends at 4000.
  EXPECT_EQ(Res().menergy(), 2000);
  EXPECT_EQ(Text("MaterialInfoDlg", "Text_Number"), "1");
  EXPECT_EQ(refreshed, std::vector<uint64_t>{stack->ID()});
  Press("Btn_Sale");
  EXPECT_EQ(Res().menergy(), 4000);
  EXPECT_EQ(Count(1), 0);
  EXPECT_EQ(refreshed.back(), 0u);
  EXPECT_FALSE(Open());
}

TEST_F(Material, ARareStackAsksBeforeItSells) {
  auto stack = Stack(4, 3);
  Res().set_menergy(0);
  OpenFor(stack);
  Press("Btn_Sale");
  ASSERT_EQ(OpenBoxes(), 1);
  PressBox(false);
  Steps(0.3f);
  // Answering no leaves both the stack and the energy as they were; only yes sells one piece, for
  // 5000 at quality 4.
  EXPECT_EQ(Count(4), 3);
  EXPECT_EQ(Res().menergy(), 0);
  Press("Btn_Sale");
  PressBox(true);
  Steps(0.3f);
  EXPECT_EQ(Count(4), 2);
  EXPECT_EQ(Res().menergy(), 5000);
}

TEST_F(Material, CompoundingTakesThreeForOneOfTheNextQuality) {
  auto two = Stack(2, 2);
  OpenFor(two);
  Press("Btn_Once");
  EXPECT_EQ(tips, std::vector<std::string>{"材料数量不足，不能合成"});
  EXPECT_EQ(Count(2), 2);
  CloseTab();
  UIExtension::CloseUI<MaterialInfoDlg>();
  Steps(0.5f);

  // Adds one piece to the two left over from the refused attempt, which makes exactly the three
  // needed. The stack is then used up and the dialog closes.
  auto three = Stack(2, 1);
  OpenFor(three);
  Press("Btn_Once");
  EXPECT_EQ(Count(2), 0);
  EXPECT_EQ(Count(3), 1);
  EXPECT_FALSE(Open());
  Reload();
  EXPECT_EQ(models->bag.GetMatItemNum(500, 3), 1);

  // Five pieces are more than enough, so the refusal can only come from the quality.
  auto gold = Stack(6, 5);
  OpenFor(gold);
  // The tip of the first refusal is still in the list and would spoil the comparison.
  tips.clear();
  Press("Btn_Once");
  EXPECT_EQ(tips, std::vector<std::string>{"材料已经是最高品质"});
  EXPECT_EQ(Count(6), 5);
}

TEST_F(Material, UsingHandsTheMaterialToTheShipPanel) {
  std::vector<std::shared_ptr<ItemInfoBase>> used;
  Listen(heard, EventDefine::UseMaterial,
         [&used](std::shared_ptr<ItemInfoBase> item) { used.push_back(item); });
  auto stack = Stack(1, 3);
  OpenFor(stack);
  Press("Btn_Use");
  ASSERT_EQ(used.size(), 1u);
  EXPECT_EQ(used[0]->ID(), stack->ID());
  // The dialog takes the piece out of the stack itself; the listener only receives the item. With
  // two left it stays open.
  EXPECT_EQ(Count(1), 2);
  EXPECT_TRUE(Open());
}

TEST_F(Material, AGoldStackStrengthensAsOftenAsTheShipsGradeAllows) {
  std::vector<std::shared_ptr<ItemInfoBase>> strengthened;
  Listen(heard, EventDefine::MaterialStrength,
         [&strengthened](std::shared_ptr<ItemInfoBase> item) { strengthened.push_back(item); });
  models->bag.CreateItem(200, 1, 1, 6, false, false, 0);
  // The new ship is taken as the last entry of the bag's ships.
  auto ship = std::prev(models->bag.DicSpaceShip().end())->second;
  ship->SetStartnum(11);  // two strengthenings a property
  GArch::ShipAddProperty property;
  property.set_id(5);
  // One of the two allowed strengthenings is already used, so exactly one more press can succeed.
  property.set_strengtheningnum(1);
  auto& runTime = models->runTime;
  runTime.spaceShipItemInfo = ship;
  // This is a plain pointer to a local variable, so it has to be cleared before the test returns.
  runTime.shipAddProperty = &property;

  auto green = Stack(1, 3);
  OpenFor(green);
  EXPECT_FALSE(Shown("MaterialInfoDlg", "Btn_Strength"));
  CloseTab();
  UIExtension::CloseUI<MaterialInfoDlg>();
  Steps(0.5f);

  auto gold = Stack(6, 3);
  OpenFor(gold);
  ASSERT_TRUE(Shown("MaterialInfoDlg", "Btn_Strength"));
  Press("Btn_Strength");
  EXPECT_EQ(strengthened.size(), 1u);
  EXPECT_EQ(Count(6), 2);
  // Puts the property at its limit of two. The next press must then show the tip without sending
  // the event or using up a piece.
  property.set_strengtheningnum(2);
  Press("Btn_Strength");
  EXPECT_EQ(tips, std::vector<std::string>{"战舰的品阶不足!"});
  EXPECT_EQ(strengthened.size(), 1u);
  EXPECT_EQ(Count(6), 2);
  runTime.shipAddProperty = nullptr;
  runTime.spaceShipItemInfo.reset();
}

}  // namespace
}  // namespace kestrune
