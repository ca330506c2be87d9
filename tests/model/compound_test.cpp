#include <gtest/gtest.h>

#include "model_fixture.h"

namespace kestrune::testing {
namespace {

class CompoundTest : public ::testing::Test, public ModelFixture {
 protected:
  std::vector<uint64_t> Turrets(int type, int quality, int count) {
    std::vector<uint64_t> ids;
    for (int i = 0; i < count; ++i) ids.push_back(bag.CreateOneTurret(type, quality));
    return ids;
  }
  // Quality histogram of one turret type.
  std::vector<int> Qualities(int type) const {
    std::vector<int> n(7);
    for (const auto& [id, t] : bag.DicTurret()) {
      if (t->DataId() == type) ++n[static_cast<size_t>(t->Quality())];
    }
    return n;
  }
};

TEST_F(CompoundTest, OneKeyTurretMergesCascadeOldestFirst) {
  struct Case {
    int whites, greens;
    bool advanced;
    std::vector<int> after;   // turrets of type 100 by quality
    std::vector<int> output;  // qualities of the reported turrets, in order
  };
  const Case cases[] = {
      // Two Greens made at White join the two old ones; one Blue from them; one new Green left.
      {7, 2, false, {1, 1, 1, 0, 0, 0, 0}, {1, 2}},
      {27, 0, false, {0, 0, 0, 1, 0, 0, 0}, {3}},
      // Plain merges make nothing above Purple; the advanced one goes on to Gold.
      {81, 0, false, {0, 0, 0, 3, 0, 0, 0}, {3, 3, 3}},
      {729, 0, true, {0, 0, 0, 0, 0, 0, 1}, {6}},
      {2, 2, false, {2, 2, 0, 0, 0, 0, 0}, {}},
  };
  for (const auto& c : cases) {
    ModelFixture f;
    for (int i = 0; i < c.whites; ++i) f.bag.CreateOneTurret(100, 0);
    for (int i = 0; i < c.greens; ++i) f.bag.CreateOneTurret(100, 1);
    uint64_t other = f.bag.CreateOneTurret(101, 0);
    std::vector<uint64_t> out{42};
    if (c.advanced) {
      f.bag.TurretAdvOneCompound(out, true);
    } else {
      f.bag.TurretOneKeyCompound(out, true);
    }
    std::vector<int> hist(7), made;
    for (const auto& [id, t] : f.bag.DicTurret()) {
      if (t->DataId() == 100) ++hist[static_cast<size_t>(t->Quality())];
    }
    for (uint64_t id : out) made.push_back(f.bag.GetTurret(id)->Quality());
    EXPECT_EQ(hist, c.after) << c.whites << "/" << c.greens;
    EXPECT_EQ(made, c.output) << c.whites << "/" << c.greens;
    EXPECT_TRUE(f.bag.GetTurret(other));
    EXPECT_EQ(f.hooks.saves, c.output.empty() ? 0 : 1);
  }
}

TEST_F(CompoundTest, MergesLeaveBusyLevelledAndOtherTurretsAlone) {
  auto ids = Turrets(105, 0, 5);
  bag.GetTurret(ids[0])->m_ArchItem().set_itemstate(3);  // on the station
  bag.GetTurret(ids[1])->m_ArchItem().set_level(2);      // levelled
  bag.GetTurret(ids[2])->m_ArchItem().set_itemstate(2);  // on a ship
  std::vector<uint64_t> out;
  bag.TurretOneKeyCompound(out, false);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(Qualities(105)[0], 5);

  // A single merge may upgrade the busy turret itself, never consume it.
  Turrets(105, 0, 1);
  EXPECT_EQ(bag.TurretCompound(ids[0], false), 1);
  EXPECT_TRUE(bag.GetTurret(ids[1]));
  EXPECT_TRUE(bag.GetTurret(ids[2]));
  EXPECT_EQ(bag.TurretCompound(ids[1], false), 0);
}

TEST_F(CompoundTest, GemMergeTakesIdleFittingGemsAndSavesOnlyWhenItMadeOne) {
  // 451 carries label 1, 453 label 4; the mask of label 4 leaves 451 out.
  const int32_t mask = 1 << 3;
  for (int i = 0; i < 3; ++i) bag.CreateGem(451, 0, 0);
  std::vector<uint64_t> out;
  bag.GemOneCompound(mask, out);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(hooks.saves, 0);

  for (int i = 0; i < 2; ++i) bag.CreateGem(453, 0, 0);
  bag.CreateGem(450, 0, 0);
  auto used = bag.CreateGem(450, 0, 0).marchitem().id();
  bag.GetGem(used)->m_ArchItem().set_itemstate(3);
  for (int i = 0; i < 3; ++i) bag.CreateGem(463, 0, 6);  // Gold never merges
  bag.GemOneCompound(mask, out);
  ASSERT_EQ(out.size(), 1u);
  auto made = bag.GetGem(out[0]);
  EXPECT_EQ(made->Quality(), 1);
  EXPECT_NE(made->DataId(), 451);
  EXPECT_TRUE(bag.GetGem(used));
  EXPECT_EQ(bag.DicGemItem().size(), 3u + 1 + 3 + 1);
  EXPECT_EQ(hooks.saves, 1);
}

TEST_F(CompoundTest, MaterialStacksCascadeUpToPurple) {
  struct Case {
    std::vector<int> before, after;  // White .. Red
  };
  const Case cases[] = {
      {{10, 1, 0, 0, 0, 0}, {1, 1, 1, 0, 0, 0}}, {{2, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0}},
      {{0, 0, 5, 0, 0, 0}, {0, 0, 2, 1, 0, 0}},  {{9, 0, 0, 7, 0, 0}, {0, 0, 1, 7, 0, 0}},
      {{27, 0, 0, 0, 0, 4}, {0, 0, 0, 1, 0, 4}},
  };
  for (const auto& c : cases) {
    ModelFixture f;
    for (int q = 0; q < 6; ++q) {
      if (c.before[static_cast<size_t>(q)] > 0)
        f.bag.CreateItem(500, c.before[static_cast<size_t>(q)], 0, q, false, false, 0);
    }
    f.bag.CreateItem(600, 3, 0, 0, false, false, 0);  // another material stays as it is
    f.bag.MaterialOneCompound();
    std::vector<int> after;
    for (int q = 0; q < 6; ++q) after.push_back(f.bag.GetMatItemNum(500, q));
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(f.bag.GetMatItemNum(600, 0), 3);
    for (const auto& [key, rec] : f.doc.mbag().dicmatitem()) EXPECT_GT(rec.num(), 0) << key;
    EXPECT_EQ(f.bag.DicMatItem().size(), f.doc.mbag().dicmatitem().size());
    EXPECT_EQ(f.hooks.saves, 1);
  }

  // A view of a stack the merge used up keeps reading its item.
  bag.CreateItem(600, 3, 0, 1, false, false, 0);
  auto sand = bag.GetMatItem(600, 1);
  bag.StarshineSandOneCompound();
  EXPECT_EQ(bag.GetMatItemNum(600, 2), 1);
  EXPECT_EQ(bag.GetMatItem(600, 1), nullptr);
  EXPECT_EQ(sand->GetName(), "星辰沙");

  bag.CreateItem(500, 4, 0, 3, false, false, 0);
  bag.MaterialOnce(*bag.GetMatItem(500, 3));
  EXPECT_EQ(bag.GetMatItemNum(500, 3), 1);
  EXPECT_EQ(bag.GetMatItemNum(500, 4), 1);
}

TEST_F(CompoundTest, ForgingRaisesQualityThenStars) {
  auto turret = bag.GetTurret(bag.CreateOneTurret(100, 5));
  bag.CreateItem(600, 10, 0, 5, false, false, 0);
  bag.ForgeTurret(*turret, 4);
  EXPECT_EQ(turret->Quality(), 6);
  EXPECT_EQ(bag.GetMatItemNum(600, 5), 6);
  bag.CreateItem(600, 10, 0, 6, false, false, 0);
  std::vector<int> stars;
  for (int s : {0, 2, 3, 10}) {
    turret->SetStartnum(s);
    bag.ForgeTurret(*turret, 1);
    stars.push_back(turret->GetStarNum());
  }
  EXPECT_EQ(stars, (std::vector<int>{1, 3, 10, 11}));
  EXPECT_EQ(turret->Quality(), 6);
  EXPECT_EQ(bag.GetMatItemNum(600, 6), 6);
  EXPECT_EQ(turret->m_MaxLevel, 11 * 10 + 10);  // the view was refreshed
}

TEST_F(CompoundTest, SocketEditsKeepGemStatesAndTheSocketMapInStep) {
  auto turret = bag.GetTurret(bag.CreateOneTurret(100, 0));
  turret->SetStartnum(1);
  auto a = bag.GetGem(bag.CreateGem(450, 0, 2).marchitem().id());
  auto b = bag.GetGem(bag.CreateGem(451, 0, 2).marchitem().id());

  // No socket entry yet: unloading only touches the gem and the view.
  bag.UnloadGem(*a, *turret, 1);
  EXPECT_EQ(bag.GetTurretGem(turret->ID()), nullptr);

  bag.UseGem(a, *turret, 1);
  EXPECT_EQ(a->State(), 3);
  EXPECT_EQ(turret->m_GemInfos()[1], a);
  ASSERT_TRUE(bag.GetTurretGem(turret->ID()));
  EXPECT_EQ(bag.GetTurretGem(turret->ID())->gem2(), a->ID());
  EXPECT_EQ(bag.GetTurretGem(turret->ID())->gem1(), 0u);

  bag.RepleceGem(b, *a, *turret, 1);
  EXPECT_EQ(a->State(), 0);
  EXPECT_EQ(b->State(), 3);
  EXPECT_EQ(bag.GetTurretGem(turret->ID())->gem2(), b->ID());
  turret->Refresh();  // a refresh reads the same sockets back
  EXPECT_EQ(turret->m_GemInfos()[1], b);

  bag.UnloadGem(*b, *turret, 1);
  EXPECT_EQ(b->State(), 0);
  EXPECT_FALSE(turret->m_GemInfos()[1]);
  EXPECT_EQ(bag.GetTurretGem(turret->ID())->gem2(), 0u);
  EXPECT_EQ(hooks.saves, 0);

  // A turret merged away gives its gems back to the bag.
  bag.UseGem(a, *turret, 0);
  uint64_t keep = bag.CreateOneTurret(100, 0);
  bag.CreateOneTurret(100, 0);
  EXPECT_EQ(bag.TurretCompound(keep, false), 1);
  EXPECT_EQ(bag.GetTurret(turret->ID()), nullptr);
  EXPECT_EQ(a->State(), 0);
  EXPECT_EQ(bag.GetTurretGem(turret->ID()), nullptr);
}

}  // namespace
}  // namespace kestrune::testing
