/*
 * Drives the bag through its calls and checks three places that must agree: the records in the
 * archive document, the views the bag hands out, and the fake hooks that count saves and collect
 * tips. A grant of an item shows up both as a record and as a view, while Init rebuilds the views
 * from a document and mends its records on the way. Several tests therefore edit the document by
 * hand and call Init again. The last test runs random steps and compares the bag with one loaded
 * from its saved bytes.
 */
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "core/def/game_def.h"
#include "model_fixture.h"

namespace kestrune::testing {
namespace {

class BagTest : public ::testing::Test, public ModelFixture {};

TEST_F(BagTest, SerialIdsStartAt101) {
  // Turrets and gems draw on one serial counter, so an id is not shared between the two kinds: the
  // turret takes 101 and the gem 102.
  EXPECT_EQ(bag.CreateOneTurret(100, 0), 101u);
  EXPECT_EQ(bag.CreateGem(450, 0, 1).marchitem().id(), 102u);
  EXPECT_EQ(bag.ArchBag().serialid(), 102u);
  EXPECT_EQ(bag.GetTurret(101)->DataId(), 100);
  EXPECT_EQ(bag.GetTurret(999), nullptr);
}

TEST_F(BagTest, EnergyAndMetalStopAtTheCapButAreNeverFloored) {
  bag.ChangeBasicRes(eItemType::Energy, 4'999'999'999, false, false);
  // The two grants add up to 5,000,000,004, and the total has to stop at the cap on the way.
  bag.ChangeBasicRes(eItemType::Energy, 5, false, false);
  EXPECT_EQ(bag.BasicRes().menergy(), GameDef::m_MaxNum);
  bag.ChangeBasicRes(GameDef::m_MaxNum, GameDef::m_MaxNum + 7, 3, false, false);
  EXPECT_EQ(bag.BasicRes().menergy(), GameDef::m_MaxNum);
  EXPECT_EQ(bag.BasicRes().mmetal(), GameDef::m_MaxNum);
  EXPECT_EQ(bag.BasicRes().mreiki(), 3);
  // An overspend is kept as a debt: 0 − 4 is stored as −4. This is also the one call here with its
  // flags set, which accounts for the single save below.
  bag.ChangeBasicRes(eItemType::Diamond, -4, true, true);
  EXPECT_EQ(bag.BasicRes().mdiamond(), -4);
  EXPECT_TRUE(hooks.tips.empty());  // spending shows no tip
  EXPECT_EQ(hooks.saves, 1);
}

// Grants and spends of the 32-bit resources and of material stacks stop at the ends of their
// range instead of wrapping round to the other sign.
TEST_F(BagTest, GrantsAndSpendsSaturate) {
  constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
  constexpr int32_t kBottom = std::numeric_limits<int32_t>::min();
  auto& res = *bag.ArchBag().mutable_basicres();
  // Member pointers to getter and setter let one loop put each of these 32-bit fields through the
  // same checks.
  const struct {
    eItemType type;
    int32_t (GArch::BasicResources::*get)() const;
    void (GArch::BasicResources::*set)(int32_t);
  } kinds[] = {
      {eItemType::Reiki, &GArch::BasicResources::mreiki, &GArch::BasicResources::set_mreiki},
      {eItemType::NormalKey, &GArch::BasicResources::mnormalkey, &GArch::BasicResources::set_mnormalkey},
      {eItemType::PrefectKey, &GArch::BasicResources::mperfectkey, &GArch::BasicResources::set_mperfectkey},
      {eItemType::Diamond, &GArch::BasicResources::mdiamond, &GArch::BasicResources::set_mdiamond},
      {eItemType::LingShi, &GArch::BasicResources::mlingshi, &GArch::BasicResources::set_mlingshi},
      {eItemType::CloudNum, &GArch::BasicResources::mcloudnum, &GArch::BasicResources::set_mcloudnum},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(static_cast<int>(k.type));
    (res.*k.set)(kTop - 1);
    // (top − 1) + 5 does not fit in 32 bits and signed overflow is undefined, so the sum must be
    // bounded before it is stored.
    bag.ChangeBasicRes(k.type, 5, false, false);
    EXPECT_EQ((res.*k.get)(), kTop);
    // Here the amount alone is wider than the field, so it has to be taken in as 64 bits.
    bag.ChangeBasicRes(k.type, int64_t{1} << 40, false, false);
    EXPECT_EQ((res.*k.get)(), kTop);
    (res.*k.set)(kBottom + 1);
    bag.ChangeBasicRes(k.type, -5, false, false);
    EXPECT_EQ((res.*k.get)(), kBottom);
  }
  res.set_mreiki(kTop - 1);
  bag.ChangeBasicRes(0, 0, kTop, false, false);
  EXPECT_EQ(res.mreiki(), kTop);
  res.set_menergy(-GameDef::m_MaxNum);
  // Energy is 64 bits wide and its cap guards only the upper end; downwards the sum stops at the
  // smallest int64 value.
  bag.ChangeBasicRes(eItemType::Energy, std::numeric_limits<int64_t>::min(), false, false);
  EXPECT_EQ(res.menergy(), std::numeric_limits<int64_t>::min());

  bag.CreateMatItem(500, kTop - 1, 0, 1);
  // The second grant joins the stack of top − 1, and the call returns the whole stack after the
  // cut, not the amount granted.
  EXPECT_EQ(bag.CreateMatItem(500, kTop, 0, 1).num(), kTop);
}

TEST_F(BagTest, GrantsByType) {
  // The sixth argument asks for the tip, which names the item and the count.
  bag.CreateItem(7, 3, 0, 0, false, true, 0);
  EXPECT_EQ(bag.BasicRes().mdiamond(), 3);
  EXPECT_EQ(hooks.tips.back(), "获得:钻石+3");

  // Three gifts are 3,000,000,000 each of energy and metal: more than 32 bits hold.
  bag.CreateItem(11, 3, 0, 0, false, false, 0);
  EXPECT_EQ(bag.BasicRes().menergy(), 3'000'000'000);
  EXPECT_EQ(bag.BasicRes().mmetal(), 3'000'000'000);
  // Another 3,000,000,000 would make 6,000,000,000, which is past the cap.
  bag.CreateItem(11, 3, 0, 0, false, false, 0);
  EXPECT_EQ(bag.BasicRes().menergy(), GameDef::m_MaxNum);

  bag.CreateItem(12, 3, 0, 0, false, true, 0);  // a card is one more, whatever the count
  EXPECT_EQ(doc.mhangup().addpatrol(), 1);
  EXPECT_EQ(doc.mhangup().patrolnum(), 1);
  EXPECT_EQ(hooks.maxRefreshes, 1);
  EXPECT_EQ(hooks.tips.back(), "巡逻次数永久+1");

  bag.CreateItem(4, 20, 0, 0, false, false, 0);
  EXPECT_EQ(hooks.lingqi, 20);
  bag.CreateItem(98, 1, 0, 0, false, false, 0);
  EXPECT_EQ(doc.mtask().exemptads(), 1);

  int saves = hooks.saves;
  bag.CreateItem(10, 1, 0, 0, true, true, 0);  // nothing to grant: only the save
  EXPECT_EQ(hooks.saves, saves + 1);

  bag.CreateItem(105, 2, 3, 4, false, true, 0);
  // A count of 2 makes two turrets with a view each, while the tip gives the total, +2.
  EXPECT_EQ(bag.DicTurret().size(), 2u);
  EXPECT_EQ(hooks.tips.back(), "获得:<" + std::string(GameDef::StrColorQuality[4]) + ">单体炮</color>+2");
}

TEST_F(BagTest, GiftTexts) {
  // Level 1..100; quality 100 and up is a top roll; gems stop at Gold.
  bag.CreateItem("105/5/250/104", 1);
  // The third field is the level and the fourth the quality: 250 is cut to 100, and 104 becomes
  // quality 4 once 100 is taken off.
  auto turret = bag.DicTurret().begin()->second;
  EXPECT_EQ(turret->m_ArchItem().level(), 100);
  EXPECT_EQ(turret->Quality(), 4);
  // The x in the second field does not spoil the text. Level 0 is raised to 1 and quality −3 to 0.
  bag.CreateItem("100/x/0/-3", 1);
  auto second = std::prev(bag.DicTurret().end())->second;
  EXPECT_EQ(second->m_ArchItem().level(), 1);
  EXPECT_EQ(second->Quality(), 0);
  bag.CreateItem("450/0/1/7", 2);
  ASSERT_EQ(bag.DicGemItem().size(), 2u);
  EXPECT_EQ(bag.DicGemItem().begin()->second->Quality(), 6);

  // Unknown ids and short or garbled texts grant nothing and store nothing.
  uint64_t serial = bag.ArchBag().serialid();
  for (const char* bad : {"77777/0/1/1", "105/0/1", "", "abc/0/1/1", "105/0/1/2x"}) bag.CreateItem(bad, 1);
  // An unchanged serial shows that no id was used up, which the turret count alone would miss.
  EXPECT_EQ(bag.ArchBag().serialid(), serial);
  EXPECT_EQ(bag.DicTurret().size(), 2u);
}

TEST_F(BagTest, RewardArrays) {
  bag.CreateItem(std::vector<int32_t>{0, 5, 1, 1});
  EXPECT_TRUE(bag.DicTurret().empty());
  // The last number follows the same rule as in the texts: 103 gives quality 3.
  bag.CreateItem(std::vector<int32_t>{100, 1, 2, 103});
  ASSERT_EQ(bag.DicTurret().size(), 1u);
  EXPECT_EQ(bag.DicTurret().begin()->second->Quality(), 3);
}

TEST_F(BagTest, MaterialsStackAndLegacyStacksMerge) {
  bag.CreateItem(500, 3, 0, 6, false, false, 0);
  bag.CreateItem(500, 3, 0, 6, false, false, 0);
  EXPECT_EQ(bag.GetMatItemNum(500, 6), 6);
  EXPECT_EQ(bag.DicMatItem().size(), 1u);
  EXPECT_EQ(bag.GetMatItem(500, 6)->m_ArchItem().num(), 6);

  auto& mats = *doc.mutable_mbag()->mutable_dicmatitem();
  GArch::ArchItem legacy;
  // The key is built from id, level and quality, so a stack saved at level 2 sits beside the level
  // 0 one until Init merges them: 6 + 4 = 10.
  legacy.set_id(BagModel::GetMatItemId(500, 2, 6));
  legacy.set_itemdataid(500);
  legacy.set_level(2);
  legacy.set_quality(6);
  legacy.set_num(4);
  mats[legacy.id()] = legacy;
  GArch::ArchItem empty = legacy;
  empty.set_id(BagModel::GetMatItemId(600, 0, 1));
  empty.set_itemdataid(600);
  empty.set_level(0);
  empty.set_num(0);
  mats[empty.id()] = empty;
  bag.Init(doc);
  EXPECT_EQ(bag.GetMatItemNum(500, 6), 10);
  // Init tidies the document as well as the views, so the merged and the empty stack are gone from
  // the next save too.
  EXPECT_EQ(mats.size(), 1u);
  EXPECT_EQ(bag.DicMatItem().size(), 1u);
}

TEST_F(BagTest, ViewsOutliveTheirRecords) {
  bag.CreateItem(500, 5, 0, 1, false, false, 0);
  auto mat = bag.GetMatItem(500, 1);
  // Taking all five uses up the stack. The pointer held here keeps the view alive, and it now
  // reads 0.
  bag.RemoveMaterialItem(mat->ID(), 5);
  EXPECT_EQ(bag.GetMatItem(500, 1), nullptr);
  EXPECT_EQ(mat->m_ArchItem().num(), 0);
  EXPECT_EQ(mat->GetName(), "秘银");

  auto turret = bag.GetTurret(bag.CreateOneTurret(105, 2));
  auto gem = bag.GetGem(bag.CreateGem(450, 0, 3).marchitem().id());
  bag.DeleteTurret(turret->ID());
  bag.DeleteGem(gem->ID());
  turret->LevelUp(9);  // still works on its own copy
  EXPECT_EQ(turret->m_ArchItem().level(), 9);
  EXPECT_EQ(gem->Quality(), 3);
  EXPECT_TRUE(doc.mbag().dicturret().empty());

  // A reload replaces every view; the old ones read what their items were.
  auto kept = bag.GetTurret(bag.CreateOneTurret(100, 1));
  GArch::ArchivesData other = NewDocument();
  bag.Init(other);
  // Clearing the document destroys the record the old view was made from. It has to come after
  // Init, since the bag works on doc until then.
  doc.Clear();
  EXPECT_EQ(kept->DataId(), 100);
  EXPECT_EQ(kept->Quality(), 1);
  EXPECT_TRUE(bag.DicTurret().empty());
}

TEST_F(BagTest, StationCellsNamingMissingTurretsAreOpened) {
  uint64_t id = bag.CreateOneTurret(100, 0);
  auto& grid = *doc.mutable_mstation()->mutable_m_turrets();
  // A cell holds the id of the turret standing on it; 4242 below names no turret in the bag.
  grid[0].set_arrval(3, id);
  grid[2].set_arrval(7, 4242);
  doc.mutable_mbag()->mutable_dicturret()->at(id).set_itemstate(3);
  bag.Init(doc);
  // The location is worked out from the grid during Init, not read from the turret's record.
  EXPECT_EQ(bag.GetTurret(id)->Location(), (ItemLocation{0, 0, 3}));
  EXPECT_EQ(bag.GetTurret(id)->LocationIndex(), 3);
  EXPECT_EQ(grid[2].arrval(7), 1u);
}

TEST_F(BagTest, RandomGemByLabels) {
  // Label 4 (missile) fits 453 and the unlabelled 450 and 463; 450 weighs four, 453 four, 463 one.
  std::vector<int> seen;
  for (int pick = 0; pick < 9; ++pick) {
    // The function passed in replaces the random pick. The weights add up to 4 + 4 + 1 = 9, so
    // picks 0 to 3 take 450, 4 to 7 take 453 and 8 takes 463.
    uint64_t id = bag.CreateGemByLabels(1 << 3, 2, [pick](int32_t count) {
      EXPECT_EQ(count, 9);
      return pick;
    });
    seen.push_back(bag.GetGem(id)->DataId());
  }
  EXPECT_EQ(seen, (std::vector<int>{450, 450, 450, 450, 453, 453, 453, 453, 463}));
}

// Many random grants, level-ups, gem sockets, deletions and material spending; then the
// document is saved and loaded into a fresh bag, which must see the same items and power.
TEST_F(BagTest, SeededRunSurvivesSaveAndReload) {
  // A fixed seed makes a failing run repeatable, and the plain modulo keeps library-defined
  // distributions out of it.
  std::mt19937 rng(1234);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const int turretIds[] = {100, 101, 105};
  const int gemIds[] = {450, 451, 453, 463};
  for (int step = 0; step < 2000; ++step) {
    switch (pick(6)) {
      case 0:
        bag.CreateItem(turretIds[pick(3)], 1 + pick(2), 1 + pick(30), pick(8), false, false, 0);
        break;
      case 1:
        bag.CreateItem(gemIds[pick(4)], 1, 0, pick(7), false, false, 0);
        break;
      case 2:
        bag.CreateItem(pick(2) ? 500 : 600, 1 + pick(5), 0, pick(7), false, false, 0);
        break;
      case 3:
        if (!bag.DicTurret().empty()) {
          auto it = std::next(bag.DicTurret().begin(), pick(static_cast<int>(bag.DicTurret().size())));
          auto turret = it->second;
          turret->SetStartnum(pick(4));
          if (!bag.DicGemItem().empty()) {
            // Writes the socket straight into the record, adding the entry if the turret has none,
            // so one gem may end up in several turrets.
            auto& sockets = (*bag.ArchBag().mutable_dicturretgem())[turret->ID()];
            sockets.set_gem1(
                std::next(bag.DicGemItem().begin(), pick(static_cast<int>(bag.DicGemItem().size())))->first);
          }
          turret->LevelUp(1 + pick(60));
        }
        break;
      case 4:
        // Deletes in one of three such steps, so grants outpace deletions and enough turrets are
        // left to compare.
        if (!bag.DicTurret().empty() && pick(3) == 0) bag.DeleteTurret(bag.DicTurret().begin()->first);
        break;
      case 5:
        if (!bag.DicMatItem().empty()) {
          auto mat = bag.DicMatItem().begin()->second;
          // Spends between 1 and the whole stack. This relies on used-up stacks leaving the map,
          // as pick(0) would divide by zero.
          bag.RemoveMaterialItem(mat->ID(), 1 + pick(mat->m_ArchItem().num()));
        }
        break;
    }
  }
  std::string bytes = doc.SerializeAsString();
  GArch::ArchivesData loaded;
  ASSERT_TRUE(loaded.ParseFromString(bytes));
  FakeHooks otherHooks;
  ItemContext otherCtx{tables.get(), nullptr, {}};
  BagModel reloaded(otherCtx, otherHooks);
  // Context and bag refer to each other, so the context starts with a null bag and gets the
  // pointer before Init loads the items.
  otherCtx.bag = &reloaded;
  reloaded.Init(loaded);

  // Keeps the comparison below from passing on a nearly empty bag.
  ASSERT_GT(bag.DicTurret().size(), 10u);
  ASSERT_EQ(reloaded.DicTurret().size(), bag.DicTurret().size());
  for (const auto& [id, view] : bag.DicTurret()) {
    // Brings the live view up to date with its records before its power is compared with that of
    // the freshly loaded one.
    view->Refresh();
    auto other = reloaded.GetTurret(id);
    ASSERT_TRUE(other) << id;
    EXPECT_EQ(other->m_Power, view->m_Power) << id;
    EXPECT_EQ(other->SortIndex(), view->SortIndex()) << id;
    EXPECT_LE(other->Quality(), 6);
    EXPECT_EQ(other->State(), 0);
  }
  ASSERT_EQ(reloaded.DicMatItem().size(), bag.DicMatItem().size());
  for (const auto& [id, view] : bag.DicMatItem()) {
    EXPECT_GT(view->m_ArchItem().num(), 0);
    EXPECT_EQ(reloaded.GetMatItemNum(view->DataId(), view->Quality()), view->m_ArchItem().num());
  }
  EXPECT_EQ(reloaded.DicGemItem().size(), bag.DicGemItem().size());
}

}  // namespace
}  // namespace kestrune::testing
