/*
 * Checks the minefields through a whole GameModel: records made by Init, upgrades, timed
 * production, and the payout with its random items. Events matter as much as calls here, since
 * GetNetworkTime supplies the clock that production is stamped with and DailyRefresh refills the
 * daily count. Each operation works on two halves, the mutable record in the saved document and
 * the fixed row in the table, joined by the field id.
 */
#include <gtest/gtest.h>

#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/hub/game_model.h"
#include "model_fixture.h"

namespace kestrune::testing {
namespace {

// The fields differ in id and random reward alone, so the same amounts hold for all three: 300
// energy and 200 metal per hour and level.
cfg::MineFieldData Field(int id, std::vector<int> rewards) {
  cfg::MineFieldData m;
  m.Id = id;
  m.MaxLevel = 10;
  m.Res1 = 100;
  m.Res2 = 50;
  m.Energy = 300;
  m.Metal = 200;
  m.RandomRewards = std::move(rewards);
  return m;
}

class MinefieldTest : public ::testing::Test {
 protected:
  // The rows must be in place before BuildTables encodes them, and both levels are set before Init
  // reads the document.
  explicit MinefieldTest(FixtureRows rows = DefaultRows()) : doc(NewDocument()) {
    rows.mineFields = {Field(1, {500}), Field(2, {700}), Field(3, {8})};
    tables = BuildTables(rows);
    game = std::make_unique<GameModel>(*tables, host, 11);
    doc.mutable_mstation()->set_m_stationforcefieldlv(1);
    doc.mutable_mrole()->set_level(1);
    game->Init(doc);
  }
  MinefieldModel& mine() { return game->minefield; }
  const cfg::MineFieldData& Row(int id) { return tables->TbMineFieldData().Get(id); }

  // The game is declared last so that it is destroyed before the tables, hooks and document it
  // works with.
  std::unique_ptr<cfg::Tables> tables;
  FakeHooks host;
  GArch::ArchivesData doc;
  std::unique_ptr<GameModel> game;
};

TEST_F(MinefieldTest, EveryFieldGetsARecordOnce) {
  ASSERT_EQ(doc.mminefield().m_minefields_size(), 3);
  const auto& first = doc.mminefield().m_minefields(0);
  EXPECT_EQ(
      std::tuple(first.minefieldid(), first.level(), first.runningtime(), first.state(), first.obtainnum()),
      std::tuple(1, 0, 0, 1, 5));
  // A second Init on the same document must find the existing records instead of adding three
  // more.
  game->Init(doc);
  EXPECT_EQ(doc.mminefield().m_minefields_size(), 3);
  EXPECT_EQ(mine().GetMineFieldInfo(4), nullptr);

  mine().GetMineFieldInfo(2)->set_obtainnum(0);
  EventMgr::Dispatch(EventDefine::DailyRefresh);
  EXPECT_EQ(mine().GetMineFieldInfo(2)->obtainnum(), 5);
}

TEST_F(MinefieldTest, UpgradesStartProductionOnceTheTimeIsKnown) {
  auto& info = *mine().GetMineFieldInfo(1);
  mine().UpGrade(info);  // no network time yet
  EXPECT_EQ(std::tuple(info.level(), info.state(), info.runningtime()), std::tuple(1, 1, 0));
  // Puts the level back so that the same first upgrade can be repeated, this time with the clock
  // known.
  info.set_level(0);
  EventMgr::Dispatch(EventDefine::GetNetworkTime, int64_t{1'800'000'000});
  mine().UpGrade(info);
  EXPECT_EQ(info.runningtime(), 1'800'000'000);
  mine().ExploreSuccess(info);
  EXPECT_EQ(info.state(), 0);
  // Moves the clock on, so that a start time stamped anew would differ from the first one.
  host.realTime += 50;
  mine().UpGrade(info);  // production goes on from its start
  EXPECT_EQ(std::tuple(info.level(), info.state(), info.runningtime()), std::tuple(2, 1, 1'800'000'000));

  auto cost = mine().GetUpgradeRes(info, Row(1));
  // At level 2 the next upgrade costs nine times Res1 and Res2, while the hourly output and the
  // working time are twice those of level 1.
  EXPECT_EQ(std::tuple(cost.energy, cost.metal), std::tuple(900, 450));
  auto out = mine().GetOutputRes(info, Row(1));
  EXPECT_EQ(std::tuple(out.energy, out.metal), std::tuple(600, 400));
  EXPECT_EQ(mine().GetMaxWorkTime(info), 7200);
}

TEST_F(MinefieldTest, CollectingPaysAtMostTheLevelInHours) {
  struct Case {
    int level;
    int seconds;
    bool restamp;
    int metal;
    int items;
  };
  EventMgr::Dispatch(EventDefine::GetNetworkTime, int64_t{1'800'000'000});
  // Level 3 caps five hours at three, so metal is 3 × 200 × 3 = 1800 with three items. At level 2,
  // 5400 seconds pay 1.5 × 400 = 600, but the half hour earns no item.
  for (Case c : {Case{3, 5 * 3600, true, 1800, 3}, {2, 5400, true, 600, 1}, {2, 7200, false, 800, 2}}) {
    auto& info = *mine().GetMineFieldInfo(1);
    info.set_level(c.level);
    // An arbitrary old start: it survives when no restamp is asked for and otherwise gives way to
    // the network time.
    info.set_runningtime(5);
    doc.mutable_mbag()->mutable_basicres()->set_mmetal(0);
    doc.mutable_mbag()->mutable_basicres()->set_menergy(0);
    host.opened.clear();
    int saves = host.saves;
    mine().Receiver(info, Row(1), c.seconds, c.restamp);
    EXPECT_EQ(doc.mbag().basicres().mmetal(), c.metal) << c.level << " " << c.seconds;
    EXPECT_EQ(doc.mbag().basicres().menergy(), c.metal * 3 / 2);
    EXPECT_EQ(info.runningtime(), c.restamp ? 1'800'000'000 : 5);
    EXPECT_GT(host.saves, saves);
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(host.opened[0].name, "RewardDlg");
    auto list = std::any_cast<std::vector<RewardItemInfo>>(host.opened[0].data);
    // Energy and metal come first, then one entry per random item, even though the items share an
    // id.
    ASSERT_EQ(list.size(), 2u + c.items);
    EXPECT_EQ(Lines({list[0], list[1]}), Lines({{1, 7, 0, c.metal * 3 / 2}, {2, 7, 0, c.metal}}));
    EXPECT_EQ(list[2].ItemId, 500);
  }
}

TEST_F(MinefieldTest, RandomItemsByKind) {
  auto& info = *mine().GetMineFieldInfo(1);
  info.set_level(4);
  std::map<int, int> qualities;
  for (int i = 0; i < 2000; ++i) {
    auto mat = mine().GetRandomItem(info, Row(1));
    EXPECT_EQ(std::tuple(mat.ItemId, mat.ItemLevel, mat.ItemNum), std::tuple(500, 0, 1));
    ++qualities[mat.ItemQuality];
    // The kind of item follows from the row, not the record: the record of field 1 serves here for
    // its level, with the rows of fields 2 and 3.
    auto parts = mine().GetRandomItem(info, Row(2));
    EXPECT_EQ(parts.ItemQuality, 7);
    EXPECT_GE(parts.ItemNum, 32);
    EXPECT_LE(parts.ItemNum, 60);
    auto stones = mine().GetRandomItem(info, Row(3));
    EXPECT_EQ(stones.ItemLevel, 1);
    EXPECT_GE(stones.ItemNum, 1);  // ceiling of a fortieth of 32 to 60
    EXPECT_LE(stones.ItemNum, 2);
  }
  // The draws are random, so the bounds are loose: all five qualities must turn up, the lowest in
  // well over half of the 2000 draws and the highest in few.
  EXPECT_EQ(qualities.size(), 5u);
  EXPECT_GT(qualities[0], 1200);
  EXPECT_LT(qualities[4], 150);
}

}  // namespace
}  // namespace kestrune::testing
