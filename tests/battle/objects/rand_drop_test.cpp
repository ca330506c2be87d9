// What a relic run's radar finds are worth by the player's chapter: a share of a sweep of the
// last level won, never the club box's whole sweep.
#include "battle/objects/worlds/rand_drop.h"

#include <map>
#include <set>

#include <gtest/gtest.h>

#include "battle_fixture.h"

namespace kestrune::battle {
namespace {

using testing_support::BattleFixture;

struct Finds : BattleFixture {
  // The player stands at `level`, the one before it won.
  void StandAt(int level, int previous) {
    game->mainPlayer.ArchPlayer().set_curlevelid(level);
    GArch::ArchLevelInfo won;
    won.set_starnum(2);
    game->mainPlayer.SetArchLevelInfo(previous, won);
  }
  // Each resource's amounts over many finds, by item id.
  std::map<int, std::set<int>> Draw() {
    RandDrop drop;
    std::map<int, std::set<int>> amounts;
    for (int i = 0; i < 2000; ++i) {
      const RewardItemInfo item = drop.GetRewardItemInfo();
      EXPECT_GT(item.ItemId, 0);
      EXPECT_GT(item.ItemNum, 0);
      if (item.ItemId == 1 || item.ItemId == 2) amounts[item.ItemId].insert(item.ItemNum);
    }
    return amounts;
  }
};

TEST_F(Finds, PayAShareOfTheChaptersBattleInEnergyAndMetal) {
  struct Case {
    int level, previous;
    int energy, metal;  // one find's
  };
  // A sweep of level 905 pays 49698 energy and 99396 metal, of 1405 538462 and 1076926, of 1905
  // 5834097 and 11668194: a find pays a quarter.
  for (const Case& c : {Case{1001, 905, 12425, 24849}, Case{1501, 1405, 134616, 269232},
                        Case{2001, 1905, 1458524, 2917049}}) {
    SCOPED_TRACE(c.level);
    StandAt(c.level, c.previous);
    const auto amounts = Draw();
    ASSERT_EQ(amounts.count(1), 1u);
    ASSERT_EQ(amounts.count(2), 1u);
    EXPECT_EQ(amounts.at(1), std::set<int>{c.energy});
    EXPECT_EQ(amounts.at(2), std::set<int>{c.metal});
  }
}

}  // namespace
}  // namespace kestrune::battle
