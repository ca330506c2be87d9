#include "campaign_player.h"

#include <gtest/gtest.h>

#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/progress/progress_types.h"
#include "ui/club/club_ui_item.h"
#include "ui/club/daily_dlgs.h"

namespace kestrune::campaign {
namespace {

struct Player : ::testing::Test {
  CampaignPlayer player{Options{}};
  GameModel& game() { return *player.game; }
  GArch::ArchivesData& Save() { return player.Save(); }
  const GArch::BasicResources& res() { return game().bag.BasicRes(); }
  int Turrets(int kind) {
    int n = 0;
    for (const auto& [id, t] : game().bag.DicTurret()) n += t->DataId() == kind;
    return n;
  }
};

// The tutorial's steps come from its tables: none is left behind that the player's progress
// allows; what still waits needs a later level or the next battle.
TEST_F(Player, LeavesNoTutorialStepBehindItsProgress) {
  auto waiting = [&] {
    const cfg::GuideData* step = game().guide.CurStepInfo();
    if (game().guide.IsAllComplete() || !step) return true;
    const bool battle = step->WinName == "BattlefieldHud" || step->WinName == "BattleFloating";
    return battle || step->LevelId > player.CurrentLevel() || step->LevelId == -1;
  };
  EXPECT_TRUE(waiting()) << game().guide.CurStepInfo()->Id;
  EXPECT_EQ(game().skills.GetIndex(301), 0) << "the first skill is taught before the first battle";
  const LevelLine first = player.PlayLevel();
  EXPECT_EQ(first.tries, 1);
  EXPECT_GE(first.stars, 0);
  EXPECT_TRUE(waiting()) << game().guide.CurStepInfo()->Id;
}

// A purchase costs what the club window asks, once per offer left; what cannot be paid for
// stays in the shop.
TEST_F(Player, BuysWhatItCanPayForAtTheWindowsPrice) {
  auto& club = game().club;
  auto& arch = club.m_ArchClub();
  const int slot = 4;  // the weapon row's second offer, paid in metal
  const GArch::ArchClubItem offer = arch.items(slot);
  ASSERT_NE(offer.id(), 0);
  for (int s = 0; s < 3; ++s) arch.mutable_items(s)->set_count(0);  // the free offers were taken
  const int32_t price = ClubUIItem::PriceOf(ClubUIItem::Row::Weapon, 1, offer.quality(), offer.count(),
                                            arch.weaponvalid(), club.GetWeaponDisCount());
  game().bag.ChangeBasicRes(-res().menergy(), price - res().mmetal(), 0, false, false);
  game().bag.ChangeBasicRes(eItemType::Diamond, -res().mdiamond(), false, false);
  const int before = Turrets(offer.id());
  std::vector<int32_t> counts;
  for (const auto& item : arch.items()) counts.push_back(item.count());
  player.Shop();
  EXPECT_EQ(res().mmetal(), 0);
  EXPECT_EQ(arch.items(slot).count(), offer.count() - 1);
  EXPECT_EQ(Turrets(offer.id()), before + 1);
  for (int s = 3; s < arch.items_size(); ++s) {
    if (s != slot) {
      EXPECT_EQ(arch.items(s).count(), counts[static_cast<size_t>(s)]) << s;
    }
  }
}

// A finished task is received once, with the reward its row shows.
TEST_F(Player, ReceivesAFinishedTaskOnce) {
  const int32_t task = static_cast<int32_t>(TaskType::Level);
  const int32_t need = player.config.Tables().TbTaskData().Get(task).Param1;
  for (int i = 0; i < need; ++i) EventMgr::Dispatch(EventDefine::Task_Msg, TaskType::Level, 1);
  const RewardItemInfo reward = TaskDlg::Reward(task, false);
  ASSERT_EQ(reward.ItemId, static_cast<int32_t>(eItemType::Energy));
  const int64_t energy = res().menergy();
  player.Claim();
  EXPECT_EQ(res().menergy(), energy + reward.ItemNum);
  player.Claim();
  EXPECT_EQ(res().menergy(), energy + reward.ItemNum);
}

// A Rocket takes a site and the one to its right, and placing again frees and takes them anew
// rather than losing a site each time.
TEST_F(Player, ARocketStandsOnTwoNeighbouringSites) {
  auto& station = game().station;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 8; ++col)
      if (station.GetStationTurretID(row, col) == 0) station.SetStationTurretID(row, col, 1);
  game().bag.CreateOneTurret(104, 6);
  for (int round = 0; round < 2; ++round) {
    player.PlaceTurrets();
    int taken = 0, rockets = 0;
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 8; ++col) {
        const uint64_t at = station.GetStationTurretID(row, col);
        taken += at == 0;
        if (auto t = game().bag.GetTurret(at); t && t->DataId() == 104) {
          ++rockets;
          ASSERT_LT(col, 7);
          EXPECT_EQ(station.GetStationTurretID(row, col + 1), 0u);
        }
      }
    EXPECT_EQ(rockets, 1) << round;
    EXPECT_EQ(taken, 1) << round;
  }
}

// Levels taken as won open what their tutorial opens on the way: the third row of sites
// before chapter 5, the first two berths with it, and the next berths only with chapter 6.
TEST_F(Player, PassedLevelsOpenTheSitesAndBerthsOfTheirTutorial) {
  auto berth = [&](int k) { return Save().mstation().m_spaceships(k); };
  for (int level = 0; player.CurrentLevel() < 501 && player.CurrentLevel() != level;) {
    level = player.CurrentLevel();
    player.PassLevel();
  }
  ASSERT_EQ(player.CurrentLevel(), 501);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 8; ++col)
      EXPECT_NE(game().station.GetStationTurretID(row, col), 0u) << row << col;
  EXPECT_NE(berth(0), 0u);
  EXPECT_NE(berth(1), 0u);
  EXPECT_EQ(berth(2), 0u);
  while (player.CurrentLevel() < 601) player.PassLevel();
  EXPECT_NE(berth(2), 0u);
  EXPECT_EQ(berth(4), 0u);
}

// Relic runs from a player who reached chapter 10: an easy one is flown to its countdown,
// every card and search is paid for out of the crystals picked up, and the world is left so
// that the next run plays as the first.
TEST(RelicRuns, AreFlownToTheEndAndPaidForOutOfTheirCrystals) {
  Options options;
  options.relic = true;
  CampaignPlayer player(options);
  for (int level = 0; player.CurrentLevel() < 1001 && player.CurrentLevel() != level;) {
    level = player.CurrentLevel();
    player.PassLevel();
  }
  ASSERT_EQ(player.CurrentLevel(), 1001);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    const RelicLine line = player.PlayRelic(1);
    EXPECT_EQ(line.end, "countdown");
    EXPECT_FLOAT_EQ(line.seconds, 600);
    EXPECT_GT(line.cards, 0);
    EXPECT_GT(line.searches, 0);
    constexpr int kCheapestCard = 60, kSearch = 100, kGemWorth = 10;
    EXPECT_GE(line.crystals - line.crystalEnergy / kGemWorth,
              line.cards * kCheapestCard + line.searches * kSearch);
  }
  EXPECT_EQ(player.game->runTime.mainSpaceCraft, nullptr);
}

}  // namespace
}  // namespace kestrune::campaign
