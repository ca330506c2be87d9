/*
 * Checks the club's box draws, its market offers and the times at which they renew. The fixture
 * feeds the club from plain members: lambdas read the sweep amounts, role level and relic at the
 * moment of each call, and the time comes from a network time plus the fake hooks' clock. Tests
 * change these members or the club's record, call a draw or open the window, and read the result
 * back from the same record. Until a network time has been given, nothing renews.
 */
#include <set>

#include <gtest/gtest.h>

#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/club/club_model.h"
#include "model_fixture.h"

namespace kestrune::testing {
namespace {

// 2026-12-28 00:00:00 UTC; the fixture's local zone is UTC+8.
constexpr int64_t kMidnightUtc = 1'798'416'000;
// Midnight at UTC+8 falls eight hours before midnight UTC of the same date.
constexpr int64_t kLocalMidnight = kMidnightUtc - 8 * 3600;

// Each entry is an item id and its weight. Entries fill the columns from Item1 on, and with six
// columns a seventh entry would run past the pointer list.
cfg::DrawBoxData Box(int id, std::vector<std::vector<int32_t>> entries) {
  cfg::DrawBoxData r;
  r.Id = id;
  std::vector<cfg::IntList*> items{&r.Item1, &r.Item2, &r.Item3, &r.Item4, &r.Item5, &r.Item6};
  for (size_t i = 0; i < entries.size(); ++i) *items[i] = entries[i];
  return r;
}

FixtureRows ClubRows() {
  FixtureRows rows = DefaultRows();
  // Box 700: mithril or star sand; box 701 adds energy, metal and lingqi.
  rows.drawBoxes = {Box(700, {{500, 1}, {600, 3}}), Box(701, {{500, 2}, {1, 1}, {2, 0}, {4, 1}})};
  return rows;
}

class ClubTest : public ::testing::Test {
 protected:
  ClubTest()
      : tables(BuildTables(ClubRows())),
        ctx{tables.get(), nullptr, {}, std::mt19937(5)},
        runTime(hooks),
        doc(NewDocument()),
        club(ctx, hooks, runTime,
             {[this] { return sweep; }, [this] { return roleLevel; }, [this] { return relic; }}) {
    doc.mutable_mclub()->add_turretpool(100);
    doc.mutable_mclub()->add_turretpool(105);
    doc.mutable_mclub()->add_turretpool(107);
    // The offers are addressed by index, so their slots must exist before Init: 0 to 2 resources,
    // 3 to 5 weapons, 6 to 8 turrets, 9 to 11 fixed offers, 12 to 14 devices, 15 to 17 equipment.
    for (int i = 0; i < 18; ++i) doc.mutable_mclub()->add_items();
    club.Init(doc);
    club.SetNormalPoolIndex(700);
    club.SetPerectPoolIndex(701);
  }
  void SetTime(int64_t now) {
    // Set back before the network time arrives, so that a later realTime of 7000 reads as 7000
    // seconds after now.
    hooks.realTime = 0;
    runTime.OnNetworkTime(now);
  }
  GArch::ArchClub& arch() { return club.m_ArchClub(); }

  // Members are built in the order declared here: tables must come before ctx, hooks before
  // runTime, and the three values the lambdas read before club.
  std::unique_ptr<cfg::Tables> tables;
  FakeHooks hooks;
  ItemContext ctx;
  RunTimeModel runTime;
  GArch::ArchivesData doc;
  std::array<int32_t, 3> sweep{3000, 2000, 150};
  int32_t roleLevel = 10;
  int32_t relic = 1;
  ClubModel club;
};

// After nine draws without the box's guaranteed quality the tenth is a turret of it; any
// result of that quality, mithril included, starts the count again.
TEST_F(ClubTest, PityCountsRestartOnTheGuaranteedQuality) {
  club.InitBaseeneNum();
  const std::set<int> turrets{100, 105, 107};
  struct Box {
    RewardItemInfo (ClubModel::*draw)();
    int guaranteed;
    int32_t (GArch::ArchClub::*count)() const;
  };
  for (const Box& box : {Box{&ClubModel::DrawNormal, 2, &GArch::ArchClub::drawnormal},
                         Box{&ClubModel::DrawPrefect, 3, &GArch::ArchClub::drawprefect}}) {
    int guaranteedTurrets = 0, earlyResets = 0;
    for (int i = 0; i < 1000; ++i) {
      // Read before the draw, because the draw itself changes the count; 9 means that this is the
      // tenth.
      int before = (arch().*box.count)();
      RewardItemInfo r = (club.*box.draw)();
      if (before == 9) {
        EXPECT_TRUE(turrets.contains(r.ItemId)) << r.ItemId;
        EXPECT_EQ(r.ItemQuality, box.guaranteed);
        EXPECT_EQ(r.ItemLevel, 1);
        EXPECT_EQ(r.ItemNum, 1);
        ++guaranteedTurrets;
      } else if (r.ItemQuality == box.guaranteed) {
        EXPECT_TRUE(r.ItemId == 500 || r.ItemId == 502) << r.ItemId;
        ++earlyResets;
      }
      // A draw of the guaranteed quality sets the count to 0 and another adds one, so it never
      // passes 9.
      EXPECT_EQ((arch().*box.count)(), r.ItemQuality == box.guaranteed ? 0 : before + 1);
    }
    // Both ways of restarting must really occur in the 1000 draws, or the checks inside the
    // branches would prove nothing.
    EXPECT_GT(guaranteedTurrets, 5);
    EXPECT_GT(earlyResets, 5);
  }
}

TEST_F(ClubTest, DrawsTurnPoolEntriesIntoRewards) {
  club.InitBaseeneNum();
  std::vector<int32_t> pool;
  club.SetDrawPool(pool, 701);
  // The pool repeats each id by its weight: 500 twice, 1 and 4 once, and 2 not at all because its
  // weight is 0.
  EXPECT_EQ(pool, (std::vector<int32_t>{500, 500, 1, 4}));

  // A prefect box pays twice the sweep.
  EXPECT_EQ(club.GetDrawItem(1, ClubModel::kPrefectBox).ItemNum, 6000);
  EXPECT_EQ(club.GetDrawItem(2, ClubModel::kNormalBox).ItemNum, 2000);
  // Twice the sweep's third amount: 2 × 150 = 300.
  EXPECT_EQ(club.GetDrawItem(4, ClubModel::kPrefectBox).ItemNum, 300);
  EXPECT_EQ(club.GetDrawItem(4, ClubModel::kPrefectBox).ItemQuality, 7);
  std::set<int> normalParts, otherParts, debris, magic, gems;
  for (int i = 0; i < 500; ++i) {
    normalParts.insert(club.GetDrawItem(700, ClubModel::kNormalBox).ItemNum);
    otherParts.insert(club.GetDrawItem(700, ClubModel::kRelicBox).ItemNum);
    debris.insert(club.GetDrawItem(800, ClubModel::kNormalBox).ItemId);
    int n = club.GetDrawItem(900, ClubModel::kNormalBox).ItemNum;
    EXPECT_TRUE(n >= 20 && n <= 99);
    // An entry of 450 stands for a gem from the whole range, not for that one id.
    int gem = club.GetDrawItem(450, ClubModel::kNormalBox).ItemId;
    EXPECT_TRUE(gem >= 450 && gem <= 468);
    int ship = club.GetDrawItem(210, ClubModel::kNormalBox).ItemQuality;
    EXPECT_TRUE(ship >= 2 && ship <= 6);
    int q = club.GetDrawItem(100, ClubModel::kPrefectBox).ItemQuality;
    EXPECT_TRUE(q >= 1 && q <= 4);
  }
  // Part counts are powers of three, 3 to 27 from a normal box and 9 to 243 from a relic box.
  // Comparing whole sets also fails if one of the values never turns up.
  EXPECT_EQ(normalParts, (std::set<int>{3, 9, 27}));
  EXPECT_EQ(otherParts, (std::set<int>{9, 27, 81, 243}));
  EXPECT_EQ(debris, (std::set<int>{800, 801, 802, 803, 804, 805}));
}

TEST_F(ClubTest, RelicMultiplierByRoleLevel) {
  // The first three points lie on 0.6 + 0.0025 × level, so 100 gives 0.85. From 180 to 200 only
  // 0.002 is added, and 400 gives no more than 200.
  const std::pair<int, float> cases[] = {{0, 0.6f},     {40, 0.7f},   {100, 0.85f},
                                         {180, 1.058f}, {200, 1.06f}, {400, 1.06f}};
  for (auto [level, multi] : cases) {
    roleLevel = level;
    EXPECT_FLOAT_EQ(club.GetNumMulti(), multi) << level;
  }
  // At level 200 on nightmare the roll is at least 1, so every turret is Green or better
  // unless 1.06 × the roll stays at 30 or below.
  roleLevel = 200;
  relic = 3;
  int white = 0;
  // White needs a roll of 28 or less: 28 × 1.06 is 29.68, while 29 × 1.06 is already 30.74.
  for (int i = 0; i < 300; ++i) white += club.GetDrawItem(105, ClubModel::kRelicBox).ItemQuality == 0;
  EXPECT_GT(white, 0);
  EXPECT_LT(white, 300 * 35 / 100);
}

TEST_F(ClubTest, DailyResetAtSixLocalTime) {
  struct Case {
    int64_t localSeconds;  // since local midnight
    int64_t nextLocal;     // the reset, since the same midnight
  };
  const Case cases[] = {
      {5 * 3600 + 1800, 6 * 3600}, {6 * 3600, 30 * 3600}, {23 * 3600, 30 * 3600}, {0, 6 * 3600}};
  for (const auto& c : cases) {
    // A refresh time of 0 is long past, so each case starts with a reset due.
    arch().set_boxrefreshtime(0);
    arch().set_normalcount(2);
    arch().set_drawnormal(7);
    SetTime(kLocalMidnight + c.localSeconds);
    int saves = hooks.saves;
    int refreshed = 0;
    // Declared after the counter it reports to, so the scope is destroyed first at the end of each
    // round.
    Scope scope;
    Listen(scope, EventDefine::UI_RefreshClub, [&refreshed] { ++refreshed; });
    club.OpenClubWin();
    EXPECT_EQ(arch().boxrefreshtime(), kLocalMidnight + c.nextLocal) << c.localSeconds;
    EXPECT_EQ(arch().normalcount(), 10);
    EXPECT_EQ(arch().drawnormal(), 7);  // the pity count survives the day
    EXPECT_EQ(refreshed, 1);
    EXPECT_GT(hooks.saves, saves);
    // At 05:30 local time this is 21,600 − 19,800 = 1800 seconds.
    EXPECT_EQ(club.GetRefreshClubTime(), c.nextLocal - c.localSeconds);
  }
  // Before the reset is due nothing is reset.
  arch().set_normalcount(3);
  // The last case left the clock at midnight and the reset at 06:00, so the 3 must stay.
  club.OpenClubWin();
  EXPECT_EQ(arch().normalcount(), 3);
}

TEST_F(ClubTest, WithoutTheNetworkTimeNothingRefreshes) {
  arch().set_normalcount(3);
  club.OpenClubWin();
  EXPECT_EQ(arch().normalcount(), 3);
  // Without a time the two countdowns answer differently: −1 for the weapons and 1 for the club.
  EXPECT_EQ(club.GetRefreshWeapontTime(), -1);
  EXPECT_EQ(club.GetRefreshClubTime(), 1);
  EXPECT_EQ(hooks.saves, 0);
}

TEST_F(ClubTest, OffersAndPrices) {
  // The market was filled at the first start: three different turrets, fixed offers, three
  // different devices and three different pieces of equipment.
  std::set<int> turrets, devices, equipment;
  for (int i = 6; i <= 8; ++i) {
    turrets.insert(arch().items(i).id());
    EXPECT_EQ(arch().items(i).count(), 20);
    EXPECT_LE(arch().items(i).quality(), 2);
  }
  // The pool holds exactly three turrets, so three different offers must use up all of them.
  EXPECT_EQ(turrets, (std::set<int>{100, 105, 107}));
  EXPECT_EQ(arch().items(9).num(), 10'000);
  EXPECT_EQ(arch().items(10).id(), 500);
  EXPECT_EQ(arch().items(11).quality(), 2);
  for (int i = 12; i <= 14; ++i) {
    int id = arch().items(i).id();
    devices.insert(id);
    EXPECT_TRUE((id >= 20001 && id <= 20009) || (id >= 21001 && id <= 21009)) << id;
    EXPECT_GE(arch().items(i).quality(), 3);
    EXPECT_LE(arch().items(i).quality(), 6);
  }
  for (int i = 15; i <= 17; ++i) {
    int id = arch().items(i).id();
    equipment.insert(id);
    // Ids run from 30001 to 35004: the thousands go from 30 to 35 and the rest from 1 to 4.
    EXPECT_TRUE(id / 1000 >= 30 && id / 1000 <= 35 && id % 1000 >= 1 && id % 1000 <= 4) << id;
  }
  EXPECT_EQ(devices.size(), 3u);
  EXPECT_EQ(equipment.size(), 3u);

  // Resource offers grow with the refreshes bought today.
  SetTime(kLocalMidnight + 8 * 3600);
  club.OpenClubWin();
  // Set only after the first opening, which runs the daily reset; the second opening then fills
  // the offers from this count.
  arch().set_resvalid(2);
  club.OpenClubWin();
  // The sweep times one more than the refreshes bought: 3000 × (2 + 1) = 9000, and likewise 6000
  // and 450 below.
  EXPECT_EQ(arch().items(0).num(), 9000);
  EXPECT_EQ(arch().items(1).num(), 6000);
  EXPECT_EQ(arch().items(2).id(), 4);
  EXPECT_EQ(arch().items(2).num(), 450);

  // Tenths of the full price, which stay at 1 however many refreshes follow the nineteenth.
  const std::pair<int, float> discounts[] = {{0, 10}, {7, 7}, {19, 1}, {20, 1}, {25, 1}};
  for (auto [valid, tenths] : discounts) {
    arch().set_weaponvalid(valid);
    EXPECT_FLOAT_EQ(club.GetWeaponDisCount(), tenths) << valid;
  }
  arch().set_normalcount(10);
  EXPECT_EQ(club.GetNormalPrice(), 0);
  arch().set_normalcount(9);
  EXPECT_EQ(club.GetNormalPrice(), 5000);

  // An empty pool gives turret offers of no item.
  arch().clear_turretpool();
  club.RefreshMarketItem();
  // With nothing to choose from, the slot gets id 0 but is still filled with its count.
  EXPECT_EQ(arch().items(6).id(), 0);
  EXPECT_EQ(arch().items(6).count(), 20);
  club.AddTurret(103);
  club.AddTurret(103);
  // Adding the same turret again leaves the pool as it was.
  EXPECT_EQ(arch().turretpool_size(), 1);
}

TEST_F(ClubTest, WeaponOffersRenewEveryTwoHours) {
  SetTime(kMidnightUtc);
  club.OpenClubWin();
  EXPECT_EQ(arch().weaponrefreshtime(), kMidnightUtc + 7200);
  std::set<int> offered;
  for (int i = 3; i <= 5; ++i) offered.insert(arch().items(i).id());
  EXPECT_EQ(offered, (std::set<int>{100, 105, 107}));
  hooks.realTime = 7000;
  // 7200 − 7000 = 200 seconds are left, so the opening below must not move the renewal.
  EXPECT_EQ(club.GetRefreshWeapontTime(), 200);
  club.OpenClubWin();
  EXPECT_EQ(arch().weaponrefreshtime(), kMidnightUtc + 7200);
  hooks.realTime = 9000;
  // At 9000 the renewal is 1800 seconds overdue, yet the countdown stops at 0 instead of going
  // negative.
  EXPECT_EQ(club.GetRefreshWeapontTime(), 0);
  // The last network time is older than the renewal: the clock's time counts from now on.
  club.OpenClubWin();
  EXPECT_EQ(arch().weaponrefreshtime(), kMidnightUtc + 9000 + 7200);
  // A network time later than the renewal counts from that time.
  SetTime(kMidnightUtc + 30'000);
  club.RefreshWeaponItem(runTime.GetCurTime());
  // The stored renewal was midnight + 16,200, and the new network time of midnight + 30,000 is
  // past it.
  EXPECT_EQ(arch().weaponrefreshtime(), kMidnightUtc + 30'000 + 7200);
}

}  // namespace
}  // namespace kestrune::testing
