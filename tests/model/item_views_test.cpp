/*
 * Checks what item views derive from their archive records: sort keys, labels, stats, prices and
 * resolve yields. The fixture puts a record in the bag and lays a view over it, which works out
 * its values on construction. Later changes to location, gems or bonuses reach the stats through
 * Refresh, so tests change the state first, refresh and then read. Some getters also repair the
 * record they read.
 */
#include <gtest/gtest.h>

#include "model/items/turret_item_info.h"
#include "model_fixture.h"

namespace kestrune::testing {
namespace {

class ItemViewsTest : public ::testing::Test, public ModelFixture {
 protected:
  // Star and state are written to the record before the view is built, because the view computes
  // its values while being constructed. The view points at the bag's record, so writes through it
  // change the bag as well.
  TurretView Turret(int dataid, int quality, int level, int star, int state) {
    auto& rec = bag.CreateTurret(dataid, 1, level, quality);
    rec.set_startnum(star);
    rec.set_itemstate(state);
    auto view = std::make_shared<TurretItemInfo>(ctx, &rec);
    return view;
  }
};

TEST_F(ItemViewsTest, TurretSortKeyAndLocationByState) {
  auto deployed = Turret(105, 4, 12, 2, 3);
  deployed->SetLocation(0, 1, 7);
  deployed->Refresh();
  EXPECT_EQ(deployed->SortIndex(), 32'124'007);
  EXPECT_EQ(deployed->strLocation(), "0-1-7");

  auto idle = Turret(105, 4, 12, 2, 0);
  idle->SetLocation(0, 1, 7);
  idle->Refresh();
  // The same turret without the deployed state sorts exactly 30'000'000 lower. Refresh also throws
  // away the location given to it, leaving -1 in each coordinate.
  EXPECT_EQ(idle->SortIndex(), 2'124'007);
  EXPECT_EQ(idle->Location(), (ItemLocation{-1, -1, -1}));
  EXPECT_EQ(idle->LocationIndex(), -9);
  EXPECT_EQ(idle->strLocation(), "-1--1--1");
}

TEST_F(ItemViewsTest, LocationIndices) {
  auto t = Turret(100, 0, 1, 0, 3);
  struct Case {
    int x, y, z, index;
  };
  // Index 24 for x = 1 follows directly on 23, the value for (0, 2, 7), and x = 2 starts at 28
  // right after 27. With y = 2 these two leave that run and land at 76 and 81.
  for (Case c :
       {Case{0, 2, 7, 23}, {1, 0, 0, 24}, {1, 1, 1, 27}, {1, 2, 0, 76}, {2, 2, 1, 81}, {2, 0, 0, 28}}) {
    t->SetLocation(c.x, c.y, c.z);
    EXPECT_EQ(t->LocationIndex(), c.index) << c.x << c.y << c.z;
  }
}

TEST_F(ItemViewsTest, RealmLabelsAndStarSand) {
  auto t = Turret(100, 0, 1, 0, 0);
  struct Case {
    int star;
    const char* ui;
    const char* realm;
    int sand;
  };
  // The short label counts within the realm while the long one adds the realm's name, so 13 reads
  // 3品 and 3品法器. Stars up to 10 keep the plain realm name in the long label.
  const Case cases[] = {{0, "凡器", "凡器", 0},     {2, "2品", "凡器", 3},     {3, "3品", "凡器", 6},
                        {4, "4品", "凡器", 0},      {10, "法器", "凡器", 0},   {11, "1品", "1品法器", 9},
                        {13, "3品", "3品法器", 15}, {21, "1品", "1品宝器", 39}};
  for (const Case& c : cases) {
    t->SetStartnum(c.star);
    EXPECT_EQ(t->GetUI_RealmStr(), c.ui) << c.star;
    EXPECT_EQ(t->GetRealmStr(), c.realm) << c.star;
    EXPECT_EQ(t->GetJingshaNum(), c.sand) << c.star;
  }
  for (int q : {3, 7}) {
    // Written straight to the record with no Refresh in between, so the 7 stays; building a view
    // would write it back as 6.
    t->m_ArchItem().set_quality(q);
    EXPECT_FALSE(t->IsRare()) << q;
  }
  t->m_ArchItem().set_quality(5);
  EXPECT_TRUE(t->IsRare());
  EXPECT_EQ(t->GetPrice(), 6000);
}

TEST_F(ItemViewsTest, TurretStatsFromRowQualityAndLevel) {
  // Quality 2, level 5: attack 2.5 × 5 + 30 = 42.5, cut to 42.
  auto t = Turret(100, 2, 5, 0, 0);
  EXPECT_FLOAT_EQ(t->m_Attack.FinalVal(), 42);
  EXPECT_FLOAT_EQ(t->m_CoolTime.FinalVal(), 0.8f);
  // The shown rate is shots per second, the inverse of the cool time: 1 / 0.8 = 1.25.
  EXPECT_FLOAT_EQ(t->m_UISpeed, 1.25f);
  EXPECT_EQ(t->m_MaxLevel, 30);
  EXPECT_EQ(t->GetUISpeedStr(), "<color=white>1.25/s</color>");

  // Gold: level / 100 of the attack on top; quality 7 is written back as 6.
  auto gold = Turret(100, 7, 10, 0, 0);
  EXPECT_EQ(gold->Quality(), 6);
  EXPECT_EQ(gold->m_ArchItem().quality(), 6);
  EXPECT_FLOAT_EQ(gold->m_Attack.PrimeVal(), 115);
  // Ten levels give 10 / 100 of the prime 115, which is 11.5, kept in the added part.
  EXPECT_FLOAT_EQ(gold->m_Attack.AddVal(), 11.5f);
  EXPECT_FLOAT_EQ(gold->m_UISpeed, 3.33f);
}

TEST_F(ItemViewsTest, PropertyCodes) {
  auto t = Turret(101, 3, 10, 0, 0);  // attack 3 × 10 + 40 = 70, cool 0.8, range 120, critical 10
  auto add = [&](float code, float y) {
    GArch::ArchVector2 v;
    v.set_x(code);
    v.set_y(y);
    t->AddProperty(v);
  };
  // Shares are taken from the prime 70, not from the running total, so codes 1 and 9 bring 7 each
  // and end at 84.
  add(1, 0.1f);   // attack + 7
  add(9, 0.1f);   // turret 101's own attack + 7
  add(8, 0.5f);   // turret 100's: nothing here
  // 0.8 - 0.76 would leave 0.04; the floor is a tenth of the prime cool time, 0.08.
  add(2, 0.95f);  // cool time − 0.76: floored at 0.08
  add(3, 0.5f);   // range + 60
  add(4, 0.7f);   // critical + 70: capped at 60
  add(5, 100);    // hull stats do nothing to a turret
  add(250, 50);   // ship bonuses need a ship
  EXPECT_FLOAT_EQ(t->m_Attack.FinalVal(), 84);
  EXPECT_FLOAT_EQ(t->m_CoolTime.FinalVal(), 0.08f);
  EXPECT_FLOAT_EQ(t->m_Range.FinalVal(), 180);
  EXPECT_FLOAT_EQ(t->m_CriticalStrike.FinalVal(), 60);
}

TEST_F(ItemViewsTest, StationDevicesOnlyForTurretsOnTheGrid) {
  GArch::ArchVector2 v;
  v.set_x(1);
  v.set_y(0.5f);
  // Has to be in the context before the turrets compute their stats.
  ctx.stationAdditionProps = {v};
  auto onGrid = Turret(100, 0, 0, 0, 3);
  onGrid->SetLocation(0, 0, 0);
  // The stats were first computed without a location, so the station's 50 % arrives only with this
  // Refresh: 10 becomes 15. The turret on x = 1 is refreshed too and still gets nothing.
  onGrid->Refresh();
  auto onShip = Turret(100, 0, 0, 0, 3);
  onShip->SetLocation(1, 0, 0);
  onShip->Refresh();
  auto inBag = Turret(100, 0, 0, 0, 0);
  EXPECT_FLOAT_EQ(onGrid->m_Attack.FinalVal(), 15);
  EXPECT_FLOAT_EQ(onShip->m_Attack.FinalVal(), 10);
  EXPECT_FLOAT_EQ(inBag->m_Attack.FinalVal(), 10);
}

TEST_F(ItemViewsTest, GemsCountFromOneStarAndSomeAddPower) {
  auto plain = Turret(100, 3, 10, 0, 0);
  float basePower = plain->GetPower();
  // Creates gems of quality 4 and enters their ids under the turret's id in the bag, then
  // refreshes the view. Unused sockets hold 0, and more than three gems would be cut off.
  auto socket = [&](TurretView t, std::vector<int> gemIds) {
    auto& sockets = (*bag.ArchBag().mutable_dicturretgem())[t->ID()];
    std::vector<uint64_t> ids;
    for (int g : gemIds) ids.push_back(bag.CreateGem(g, 0, 4).marchitem().id());
    ids.resize(3, 0);
    sockets.set_gem1(ids[0]);
    sockets.set_gem2(ids[1]);
    sockets.set_gem3(ids[2]);
    t->Refresh();
  };
  auto noStar = Turret(100, 3, 10, 0, 0);
  // The socket is filled but the turret has no star, so the gem is ignored and attack stays at 70.
  socket(noStar, {450});
  EXPECT_FALSE(noStar->m_GemInfos()[0]);
  EXPECT_FLOAT_EQ(noStar->m_Attack.FinalVal(), 70);

  // Attack gem (450, quality 4: value 8 %) and cool-time gem 463: stats change, no power bonus.
  auto starred = Turret(100, 3, 10, 1, 0);
  socket(starred, {450, 463});
  // 8 % of the prime 70 is 5.6.
  EXPECT_FLOAT_EQ(starred->m_Attack.AddVal(), 5.6f);
  EXPECT_FLOAT_EQ(starred->m_CoolTime.AddVal(), -0.06f);
  EXPECT_FLOAT_EQ(starred->m_UISpeed, 1.25f);  // the shown rate ignores gems

  // Range gem 453 of quality 4 adds 5 % of the power before gems.
  auto ranged = Turret(100, 3, 10, 1, 0);
  socket(ranged, {453});
  // The gem raises the range as well, which would change the power by itself. Clearing that
  // addition leaves just the 5 % bonus to compare with the gemless turret.
  ranged->m_Range.SetAddVal(0);  // compare at the same range
  EXPECT_NEAR(ranged->GetPower(), basePower * 1.05f, basePower * 1e-5f);
}

TEST_F(ItemViewsTest, SmallKinds) {
  auto gem = bag.GetGem(bag.CreateGem(451, 0, 3).marchitem().id());
  EXPECT_EQ(gem->SortIndex(), 11 + 30'000);
  EXPECT_FLOAT_EQ(gem->m_PropValue(), 5);
  EXPECT_EQ(gem->IconPath(), "Item_453");
  EXPECT_EQ(gem->m_LabelByte(), 1);
  EXPECT_EQ(bag.GetGem(bag.CreateGem(450, 0, 0).marchitem().id())->m_LabelByte(), 0);

  bag.CreateItem(401, 1, 1, 2, false, false, 0);
  // Taking the first entry works because this is the only magic weapon in the bag.
  auto mw = bag.DicMagicWeaponItem().begin()->second;
  mw->m_ArchItem().set_startnum(0);
  // Reading the step repairs the record: a star number of 0 becomes 11, the first valid code,
  // which the next check sees in the archive.
  EXPECT_EQ(mw->GetReal(), 1);
  EXPECT_EQ(mw->m_ArchItem().startnum(), 11);
  int parts = 0, energy = 0;
  mw->GetPartsNum(parts, energy);
  EXPECT_EQ(parts, 100);
  EXPECT_EQ(energy, 100'000);
  EXPECT_EQ(mw->ReslovePartsNum(), 30);
  mw->m_ArchItem().set_startnum(14);
  mw->m_ArchItem().set_quality(4);
  EXPECT_EQ(mw->ReslovePartsNum(), 530);
  // AddProp is read after Refresh, so that it reflects the values just written to the record.
  mw->Refresh();
  EXPECT_FLOAT_EQ(mw->AddProp(), 5 + 0.5f * 4);

  bag.CreateItem(600, 1, 0, 2, false, false, 0);
  EXPECT_EQ(bag.GetMatItem(600, 2)->SortIndex(), 20'000'600);
}

TEST_F(ItemViewsTest, FormationsAndEnemyTurrets) {
  // Code 13 stands for step 3, as 11 stands for step 1.
  ZhenFaItemInfo formation(ctx, 1000, 2, 13);
  EXPECT_EQ(formation.GetReal(), 3);
  EXPECT_FLOAT_EQ(formation.m_Attack.FinalVal(), 137.5f);
  EXPECT_EQ(formation.GetUI_RealmStr(), "3阶");
  ZhenFaItemInfo low(ctx, 1000, 0, 0);  // a code below 11 is repaired to step 1
  EXPECT_EQ(low.GetStarNum(), 11);

  cfg::EnTurretData row;
  row.BaseAttack = 50;
  row.AddAttack = 7.5f;
  row.CoolTime = 1.5f;
  EnTurretItemInfo enemy(row, 3);
  // 50 + 3 × 7.5 = 72.5, cut to the whole number 72. Cleaning then removes the dynamic 5 and
  // returns to the same value.
  EXPECT_FLOAT_EQ(enemy.m_Attack.FinalVal(), 72);
  enemy.m_Attack.SetDynamicVal(5);
  enemy.DynamicPropertyClean();
  EXPECT_FLOAT_EQ(enemy.m_Attack.FinalVal(), 72);
}

}  // namespace
}  // namespace kestrune::testing
