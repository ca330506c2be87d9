/*
 * Checks ships with their mounted turrets, station places, added properties and merges, and ends
 * with a long random run through save and reload. A turret slot holds a turret id when its value
 * is above 1, while 0 and 1 are markers for a slot without a turret. A mounted turret is noted
 * twice, in the ship's slot and in the turret's own link and state. Much of the code here sets up
 * both sides, or sets up just one and expects loading to repair it.
 */
#include <map>
#include <random>

#include <gtest/gtest.h>

#include "core/def/game_def.h"
#include "model/club/club_model.h"
#include "model_fixture.h"

namespace kestrune::testing {
namespace {

class ShipTest : public ::testing::Test, public ModelFixture {
 protected:
  // CreateItem takes the level before the quality, the other way round from this helper. The new
  // ship is the last map entry because ids grow.
  ShipView NewShip(int dataid, int quality = 0, int level = 1) {
    bag.CreateItem(dataid, 1, level, quality, false, false, 0);
    return std::prev(bag.DicSpaceShip().end())->second;
  }
  // Puts a turret into a ship slot the way the shipyard does.
  void Mount(const ShipView& ship, const TurretView& turret, int slot, bool original = false) {
    auto& rec = ship->m_ArchSpaceShipItem();
    if (original) {
      rec.set_moriginalturrets(slot, turret->ID());
    } else {
      rec.set_mturrets(slot, turret->ID());
    }
    // The slot is written first, then the turret's link. The ship's power is refreshed last so
    // that it counts the turret.
    turret->AttachSpaceShip(ship);
    ship->RefreshPower();
  }
  GArch::ShipAddProperty Prop(int primeId, float value, int strength) {
    GArch::ShipAddProperty p;
    // Records store the row number with the offset added, so tests can pass the plain row number.
    p.set_id(primeId + GameDef::m_ShipPropertyOffset);
    p.set_value(value);
    p.set_strengtheningnum(strength);
    return p;
  }
};

TEST_F(ShipTest, StatsSitesAndLevelCaps) {
  auto ship = NewShip(201, 2, 3);
  EXPECT_EQ(ship->m_MaxTurretNum, 3);
  EXPECT_FLOAT_EQ(ship->m_Attack.FinalVal(), 150);
  EXPECT_FLOAT_EQ(ship->m_Shield.FinalVal(), 350);
  EXPECT_FLOAT_EQ(ship->m_CurShield, 350);
  struct Case {
    int quality, star, cap;
  };
  for (Case c : {Case{4, 0, 60}, {6, 2, 90}, {2, 5, 60}, {6, 5, 60}}) {
    ship->m_ArchItem().set_quality(c.quality);
    ship->SetStartnum(c.star);
    // The setters above change just the record; m_MaxLevel follows when Refresh runs.
    ship->Refresh();
    EXPECT_EQ(ship->m_MaxLevel, c.cap) << c.quality << " " << c.star;
  }
}

TEST_F(ShipTest, AddedPropertiesAndStrengthening) {
  // Strengthening adds a share per step that depends on the property type: 10 % for 705, so three
  // steps give × 1.3, but 5 % for 205, giving × 1.15.
  EXPECT_FLOAT_EQ(SpaceShipItemInfo::GetAddProperty(Prop(705, 0.2f, 3)), 0.2f * 1.3f);
  EXPECT_FLOAT_EQ(SpaceShipItemInfo::GetAddProperty(Prop(205, 0.2f, 3)), 0.2f * 1.15f);
  auto ship = NewShip(201);  // shield prime 310
  *ship->m_ArchSpaceShipItem().mutable_maddproperty(0) = Prop(705, 0.2f, 3);
  ship->Refresh();
  // 0.2 strengthened to 0.26 of a shield of 310 is about 80.6, cut after two decimals.
  EXPECT_FLOAT_EQ(ship->m_Shield.AddVal(), TruncateTwoDecimals(310 * (0.2f * 1.3f)));

  // Values above 1.4 × the row's maximum and strengthening above the stars' allowance are cut.
  *ship->m_ArchSpaceShipItem().mutable_maddproperty(1) = Prop(503, 9, 6);
  ship->SetStartnum(12);
  ship->CorrectionAllProp();
  // Row 503 goes up to 0.4, so the 9 is cut to 0.4 × 1.4 = 0.56.
  EXPECT_FLOAT_EQ(ship->m_ArchSpaceShipItem().maddproperty(1).value(), 0.56f);
  EXPECT_EQ(ship->m_ArchSpaceShipItem().maddproperty(1).strengtheningnum(), 3);
  ship->SetStartnum(3);
  // The first correction changed the stored record itself, so the 6 has to be written again.
  ship->m_ArchSpaceShipItem().mutable_maddproperty(1)->set_strengtheningnum(6);
  ship->CorrectionAllProp();
  EXPECT_EQ(ship->m_ArchSpaceShipItem().maddproperty(1).strengtheningnum(), 6);
}

TEST_F(ShipTest, ShieldStaysWithinBounds) {
  auto ship = NewShip(201);
  float full = ship->m_Shield.FinalVal();
  // Damage beyond the full shield must stop at 0 and not leave a debt that later charging would
  // have to pay off.
  ship->ChangeShield(-full - 80);
  EXPECT_EQ(ship->m_CurShield, 0);
  ship->ChangeShield(full * 3);
  EXPECT_EQ(ship->m_CurShield, full);
  EXPECT_FLOAT_EQ(ship->GetShieldProgress(), 1);
}

TEST_F(ShipTest, MountedTurretsTakeTheShipsBonusesAndPower) {
  auto ship = NewShip(202, 3);  // bonus: attack + 3 % for turret 105
  *ship->m_ArchSpaceShipItem().mutable_maddproperty(0) = Prop(102, 0.5f, 0);  // turret attack + 50 %
  auto solo = bag.GetTurret(bag.CreateOneTurret(105, 0));                     // attack 1.5 + 10 = 11
  auto gun = bag.GetTurret(bag.CreateOneTurret(100, 0));
  auto far = bag.GetTurret(bag.CreateOneTurret(100, 0));
  Mount(ship, solo, 0);
  Mount(ship, gun, 1);
  ship->m_ArchSpaceShipItem().set_mturrets(3, far->ID());
  ship->Refresh();
  EXPECT_EQ(solo->State(), 2);
  // Both turrets have an attack of 11. Each gets 50 % from the ship's property, 5.5, and turret
  // 105 gets a further 3 %, 0.33, from the ship's bonus.
  EXPECT_FLOAT_EQ(solo->m_Attack.AddVal(), TruncateTwoDecimals(5.5f + 0.33f));
  EXPECT_FLOAT_EQ(gun->m_Attack.AddVal(), 5.5f);
  // The power of the ship's own three stats without turrets. The total must be higher because
  // mounted turrets add theirs.
  int hull = static_cast<int>(ship->m_Shield.FinalVal() * 21.525f + ship->m_Attack.FinalVal() * 8.25f +
                              ship->m_Defense.FinalVal() * 16.75f);
  EXPECT_GT(ship->m_Power, hull);

  // A ship with three usable sites ignores a turret in the fourth slot.
  auto small = NewShip(201);
  auto extra = bag.GetTurret(bag.CreateOneTurret(100, 0));
  small->m_ArchSpaceShipItem().set_mturrets(3, extra->ID());
  small->Refresh();
  EXPECT_EQ(extra->State(), 0);
  EXPECT_EQ(extra->Ship(), nullptr);

  // Unmounting takes two calls: the ship clears its slot to 1, and the turret drops its link,
  // state and additions.
  ship->DetachTurret(*solo);
  solo->DetachSpaceShip();
  EXPECT_EQ(ship->GetTurret(0), 1u);
  EXPECT_EQ(solo->State(), 0);
  EXPECT_EQ(solo->m_Attack.AddVal(), 0);
}

TEST_F(ShipTest, OriginalSlotRepair) {
  // Make items until the next serial id is 107, then make turret 107 itself.
  while (bag.ArchBag().serialid() < 106) bag.CreateOneTurret(100, 0);
  auto t107 = bag.GetTurret(bag.CreateOneTurret(107, 0));  // a turret of the slot's kind
  ASSERT_EQ(t107->ID(), 107u);

  auto& shipMap = *bag.ArchBag().mutable_dicspaceship();
  auto make = [&](int dataid, std::vector<uint64_t> original) {
    // auto copies the returned record, so the slots are written through the map's own entry;
    // changes to rec would not reach the bag.
    auto rec = bag.CreateSpaceShip(dataid, 1, 1, 0, {1, 1, 1, 1}, {}, {}, true);
    auto& stored = shipMap.at(rec.marchitem().id());
    for (size_t i = 0; i < original.size(); ++i)
      stored.set_moriginalturrets(static_cast<int>(i), original[i]);
    return stored.marchitem().id();
  };
  // Ship row 202 opens built-in slot 0 only.
  uint64_t marker = make(202, {107, 100, 0});
  // Turret 107 is idle, so the 107 in slot 0 cannot mean this turret, although the number equals
  // its id. Loading therefore replaces it with 1.
  t107->m_ArchItem().set_itemstate(0);
  bag.Init(doc);
  EXPECT_EQ(shipMap.at(marker).moriginalturrets(0), 1u);  // a marker: no mounted turret 107
  EXPECT_EQ(shipMap.at(marker).moriginalturrets(1), 0u);

  // Turret 107 mounted there is a real turret and stays; one in a slot the row lacks leaves.
  shipMap.at(marker).set_moriginalturrets(0, 107);
  uint64_t stray = bag.CreateOneTurret(100, 0);
  shipMap.at(marker).set_moriginalturrets(2, stray);
  // State 2 is what makes the same number count as a mounted turret: slot 0 holds 107 in both
  // loads, and this time it is kept.
  doc.mutable_mbag()->mutable_dicturret()->at(107).set_itemstate(2);
  doc.mutable_mbag()->mutable_dicturret()->at(stray).set_itemstate(2);
  bag.Init(doc);
  EXPECT_EQ(shipMap.at(marker).moriginalturrets(0), 107u);
  EXPECT_EQ(shipMap.at(marker).moriginalturrets(2), 0u);
  EXPECT_EQ(bag.GetTurret(stray)->State(), 0);
}

TEST_F(ShipTest, ShipsCarryingBuiltInTurretsAreNotNewAndRefitsFreeThem) {
  auto ship = NewShip(202);
  EXPECT_TRUE(ship->IsNew());
  auto turret = bag.GetTurret(bag.CreateOneTurret(107, 0));
  Mount(ship, turret, 0, true);
  // Being level 1 is not enough to count as new: the turret in the built-in slot already rules it
  // out.
  EXPECT_FALSE(ship->IsNew());
  EXPECT_EQ(turret->State(), 2);

  GArch::ArchItem other;
  other.set_itemdataid(201);
  // The ship keeps its place in the bag but takes over row 201. Its built-in slot closes, so the
  // turret in it has to be set free.
  ship->ResetShip(other);
  EXPECT_EQ(ship->DataId(), 201);
  EXPECT_EQ(ship->GetName(), "护卫舰");
  EXPECT_EQ(ship->m_ArchSpaceShipItem().moriginalturrets(0), 0u);
  EXPECT_EQ(turret->State(), 0);
  EXPECT_EQ(turret->Ship(), nullptr);
}

TEST_F(ShipTest, StationSlotsOnLoad) {
  auto placed = NewShip(201);
  auto idle = NewShip(201);
  uint64_t placedId = placed->ID(), idleId = idle->ID();
  auto turret = bag.GetTurret(bag.CreateOneTurret(100, 0));
  auto& ships = *doc.mutable_mbag()->mutable_dicspaceship();
  ships.at(placedId).set_mturrets(1, turret->ID());
  // No turret has id 9999, so loading should open the slot again by setting it to 1.
  ships.at(placedId).set_mturrets(2, 9999);
  ships.at(placedId).mutable_marchitem()->set_itemstate(3);
  ships.at(idleId).mutable_marchitem()->set_itemstate(3);  // in use, yet in no slot
  auto& slots = *doc.mutable_mstation()->mutable_m_spaceships();
  slots[0] = placedId;
  // No ship has this id either, and the station slot likewise goes back to 1.
  slots[1] = 4242;
  bag.Init(doc);
  // Locations count from 1: station slot 0 gives 1. The turret's location starts with its ship's
  // number and ends with the slot it sits in.
  EXPECT_EQ(bag.GetSpaceShip(placedId)->LocationIndex(), 1);
  EXPECT_EQ(bag.GetTurret(turret->ID())->Location(), (ItemLocation{1, 0, 1}));
  EXPECT_EQ(ships.at(placedId).mturrets(2), 1u);
  EXPECT_EQ(slots[1], 1u);
  // The ship was marked as in use, but no station slot names it, so loading makes it idle.
  EXPECT_EQ(bag.GetSpaceShip(idleId)->State(), 0);
}

TEST_F(ShipTest, MithrilRerollsOneSlot) {
  auto ship = NewShip(201);
  *ship->m_ArchSpaceShipItem().mutable_maddproperty(1) = Prop(503, 0.1f, 0);
  bag.CreateItem(500, 5, 0, 3, false, false, 0);
  bag.CreateItem(502, 5, 0, 3, false, false, 0);
  auto mithril = bag.GetMatItem(500, 3);
  auto refined = bag.GetMatItem(502, 3);
  // The draw is random, so each material is tried 15 times: 500 on even rounds and 502 on odd
  // ones.
  for (int i = 0; i < 30; ++i) {
    ship->OnUseMaterial(0, i % 2 ? *refined : *mithril);
    const auto& slot = ship->m_ArchSpaceShipItem().maddproperty(0);
    int prime = SpaceShipItemInfo::PrimeIdOf(slot.id());
    // A row number is the type times 100 plus the quality, so a material of quality 3 must give a
    // row ending in 03.
    EXPECT_EQ(prime % 100, 3);
    EXPECT_NE(prime / 100, 5);  // slot 1 already holds that type
    if (i % 2) {
      EXPECT_LT(prime, 800);
    }
    // The refined material can roll up to 1.4 times the row's maximum, 0.56 instead of 0.4. The
    // small margin allows for float rounding.
    float top = 0.4f * (i % 2 ? 1.4f : 1.0f);
    EXPECT_GE(slot.value(), 0.2f - 1e-3f);
    EXPECT_LE(slot.value(), top + 1e-3f);
  }
}

TEST_F(ShipTest, MergesTakeFreshPartnersAndRaiseTheBonusAtOnce) {
  auto keep = NewShip(202, 2);
  auto busy = NewShip(202, 2);
  auto turret = bag.GetTurret(bag.CreateOneTurret(107, 0));
  Mount(busy, turret, 0, true);  // carrying a built-in turret: not a partner
  // A merge needs two partners of the same kind and quality. The one other ship is not eligible,
  // so nothing happens.
  EXPECT_EQ(bag.ShipCompound(keep->ID(), false), 0);
  auto a = NewShip(202, 2);
  auto b = NewShip(202, 2);
  // Read before and after the merge: the bonus must follow the quality from 2 to 3 without a
  // separate Refresh.
  EXPECT_FLOAT_EQ(keep->m_AttachProp->y(), 2);
  EXPECT_EQ(bag.ShipCompound(keep->ID(), true), 1);
  EXPECT_EQ(keep->Quality(), 3);
  EXPECT_FLOAT_EQ(keep->m_AttachProp->y(), 3);
  EXPECT_EQ(bag.GetSpaceShip(a->ID()), nullptr);
  EXPECT_EQ(bag.GetSpaceShip(b->ID()), nullptr);
  EXPECT_TRUE(bag.GetSpaceShip(busy->ID()));
  EXPECT_EQ(turret->State(), 2);
  EXPECT_EQ(hooks.saves, 1);

  uint64_t t = bag.CreateOneTurret(100, 1);
  bag.CreateOneTurret(100, 1);
  // Two equal turrets are too few. With the third the merge succeeds and the three become one, so
  // with the built-in turret 107 the bag ends up holding two.
  EXPECT_EQ(bag.TurretCompound(t, false), 0);
  bag.CreateOneTurret(100, 1);
  EXPECT_EQ(bag.TurretCompound(t, false), 2);
  EXPECT_EQ(bag.DicTurret().size(), 2u);
}

// Random grants, mounts, unmounts, merges, gem sockets, resolves, recycling and loot draws;
// after a save and a reload the bag holds the same items with the same power, no turret sits
// in two slots, every turret marked as mounted is in some slot, and every gem marked as used
// sits in exactly one socket.
TEST_F(ShipTest, SeededLoadoutSurvivesSaveAndReload) {
  // The seed is fixed and the standard defines this generator's output, so a failing run can be
  // repeated.
  std::mt19937 rng(99);
  // n must not be 0, because rng() % 0 is undefined. That is why the steps test for empty maps
  // before calling anyTurret, anyShip or the gem pick.
  auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  auto& slots = *doc.mutable_mstation()->mutable_m_spaceships();
  RunTimeModel runTime(hooks);
  ClubModel club(ctx, hooks, runTime,
                 {[] {
                    return std::array<int32_t, 3>{1000, 1000, 100};
                  },
                  [] { return 10; }, [] { return 1; }});
  club.Init(doc);
  club.SetNormalPoolIndex(700);
  club.SetPerectPoolIndex(700);
  club.AddTurret(100);
  club.AddTurret(105);
  club.InitBaseeneNum();
  auto anyTurret = [&] {
    return std::next(bag.DicTurret().begin(), static_cast<long>(pick(bag.DicTurret().size())))->second;
  };
  auto anyShip = [&] {
    return std::next(bag.DicSpaceShip().begin(), static_cast<long>(pick(bag.DicSpaceShip().size())))->second;
  };
  const int gemIds[] = {450, 451, 453, 463};
  for (int step = 0; step < 3000; ++step) {
    switch (pick(15)) {
      case 0:
        bag.CreateItem(pick(2) ? 100 : 105, 1, 1, static_cast<int>(pick(3)), false, false, 0);
        break;
      case 1:
        bag.CreateItem(pick(2) ? 201 : 202, 1, 1, static_cast<int>(pick(2)), false, false, 0);
        break;
      case 2: {  // mount an idle turret into an open slot of some ship
        if (bag.DicSpaceShip().empty() || bag.DicTurret().empty()) break;
        auto ship = anyShip();
        auto turret = anyTurret();
        if (turret->State() != 0) break;
        int slot = static_cast<int>(pick(static_cast<size_t>(ship->m_MaxTurretNum)));
        // Writing over a mounted turret's id would leave that turret marked as mounted without a
        // slot.
        if (ship->GetTurret(slot) > 1) break;
        Mount(ship, turret, slot);
        break;
      }
      case 3: {  // unmount
        if (bag.DicTurret().empty()) break;
        auto turret = anyTurret();
        // The link gives constant access to a general item, so the ship is fetched again from the
        // bag by its id before it is changed.
        auto link = turret->Ship();
        if (!link) break;
        auto ship = bag.GetSpaceShip(static_cast<const SpaceShipItemInfo&>(*link).ID());
        ship->DetachTurret(*turret);
        turret->DetachSpaceShip();
        break;
      }
      case 4:
        if (!bag.DicTurret().empty()) bag.TurretCompound(anyTurret()->ID(), false);
        break;
      case 5:
        if (!bag.DicSpaceShip().empty()) bag.ShipCompound(anyShip()->ID(), false);
        break;
      case 6: {
        std::vector<uint64_t> made;
        if (pick(2)) {
          bag.TurretOneKeyCompound(made, false);
        } else {
          bag.TurretAdvOneCompound(made, false);
        }
        break;
      }
      case 7:
        bag.CreateItem(gemIds[pick(4)], 1, 0, static_cast<int>(pick(3)), false, false, 0);
        if (pick(4) == 0) {
          std::vector<uint64_t> made;
          bag.GemOneCompound(0xff, made);
        }
        break;
      case 8: {  // a gem window edits one socket
        if (bag.DicTurret().empty() || bag.DicGemItem().empty()) break;
        auto turret = anyTurret();
        turret->SetStartnum(1);
        int socket = static_cast<int>(pick(3));
        auto gem =
            std::next(bag.DicGemItem().begin(), static_cast<long>(pick(bag.DicGemItem().size())))->second;
        auto held = turret->m_GemInfos()[static_cast<size_t>(socket)];
        // A filled socket is emptied half the time. Otherwise an idle gem goes in, replacing the
        // old one if there is one. A gem that is not idle already sits in a socket and is skipped,
        // since one gem must never be in two.
        if (held && pick(2)) {
          bag.UnloadGem(*held, *turret, socket);
        } else if (gem->State() == 0) {
          if (held) {
            bag.RepleceGem(gem, *held, *turret, socket);
          } else {
            bag.UseGem(gem, *turret, socket);
          }
        }
        turret->Refresh();
        break;
      }
      case 9:  // the turret window resolves or recycles an idle turret
        if (!bag.DicTurret().empty()) {
          auto turret = anyTurret();
          // Resolving or recycling is limited to idle turrets, so no ship slot is left naming a
          // turret that is gone.
          if (turret->State() != 0) break;
          turret->LevelUp(1 + static_cast<int>(pick(5)));
          if (pick(2)) {
            bag.ResolveTurret(turret->ID());
          } else {
            bag.RecycleTurret(turret->ID());
          }
        }
        break;
      case 10:  // the shipyard recycles or resets a ship
        if (!bag.DicSpaceShip().empty()) {
          auto ship = anyShip();
          ship->LevelUp(1 + static_cast<int>(pick(4)));
          // One in three ships is scrapped and the others are reset, which keeps enough ships for
          // the checks after the loop.
          if (pick(3) == 0) {
            bag.RecycleSpaceShip(ship->ID());
          } else {
            bag.ResetSpaceShip(ship->ID());
          }
        }
        break;
      case 11:
        bag.LevelReward({pick(2) ? club.DrawNormal() : club.DrawPrefect()});
        break;
      case 13: {
        const int kinds[] = {20003, 21001, 30001};
        bag.CreateItem(kinds[pick(3)], 1, 1 + static_cast<int>(pick(3)), static_cast<int>(pick(7)), false,
                       false, static_cast<int>(pick(2)));
        break;
      }
      case 14:
        // The first branch has a chance of 1/3 and the second 1/2 of the remaining 2/3, so each of
        // the three resolves gets a third.
        if (pick(3) == 0) {
          bag.AdvResolveDevice();
        } else if (pick(2) == 0) {
          bag.AdvResolveEquip(30000);
        } else if (!bag.DicDeviceItem().empty()) {
          bag.ResolveDevice(bag.DicDeviceItem().begin()->first, false, false);
        }
        break;
      case 12:
        if (!bag.DicTurret().empty() && pick(4) == 0) {
          auto turret = anyTurret();
          // A mounted turret is left alone here too, because its id still stands in a ship's slot.
          if (turret->State() == 0) bag.DeleteTurret(turret->ID());
        }
        break;
    }
  }
  // Put up to two ships into station slots so that loading places them.
  int placed = 0;
  for (const auto& [id, ship] : bag.DicSpaceShip()) {
    if (placed == 2) break;
    slots[placed++] = id;
  }
  GArch::ArchivesData loaded;
  // The copy is made before doc is loaded again, so it holds exactly what the run left behind.
  ASSERT_TRUE(loaded.ParseFromString(doc.SerializeAsString()));
  FakeHooks otherHooks;
  // The context and the bag refer to each other, so the bag pointer starts as null and is filled
  // in once the bag exists, before Init needs it.
  ItemContext otherCtx{tables.get(), nullptr, {}, std::mt19937(1)};
  BagModel reloaded(otherCtx, otherHooks);
  otherCtx.bag = &reloaded;
  reloaded.Init(loaded);
  // The original is loaded again as well, so placement and repairs on load apply to both bags and
  // the comparison is fair.
  bag.Init(doc);

  // Without a minimum the loops below could pass by having nothing to compare.
  ASSERT_GT(bag.DicSpaceShip().size(), 3u);
  ASSERT_EQ(reloaded.DicTurret().size(), bag.DicTurret().size());
  ASSERT_EQ(reloaded.DicSpaceShip().size(), bag.DicSpaceShip().size());
  for (const auto& [id, ship] : bag.DicSpaceShip()) {
    EXPECT_EQ(reloaded.GetSpaceShip(id)->m_Power, ship->m_Power) << id;
  }
  // Counts how many slots name each turret, ordinary and built-in ones together. Values 0 and 1
  // are markers and are left out.
  std::map<uint64_t, int> seats;
  for (const auto& [id, ship] : reloaded.DicSpaceShip()) {
    const auto& rec = ship->m_ArchSpaceShipItem();
    for (uint64_t t : rec.mturrets()) {
      if (t > 1) ++seats[t];
    }
    for (uint64_t t : rec.moriginalturrets()) {
      if (t > 1) ++seats[t];
    }
  }
  for (const auto& [id, turret] : reloaded.DicTurret()) {
    EXPECT_EQ(turret->m_Power, bag.GetTurret(id)->m_Power) << id;
    EXPECT_LE(seats[id], 1) << id;
    // Works in both directions: a turret in a slot must be marked as mounted, and one marked as
    // mounted must be in a slot. A turret that no slot names reads as 0 here, since operator[]
    // adds a zero entry.
    EXPECT_EQ(seats[id] == 1, turret->State() != 0) << id;
  }
  std::map<uint64_t, int> sockets;
  for (const auto& [turretId, gems] : loaded.mbag().dicturretgem()) {
    // Socket records must not outlive their turret, for example after a resolve or a merge.
    EXPECT_TRUE(reloaded.GetTurret(turretId)) << turretId;
    for (uint64_t g : {gems.gem1(), gems.gem2(), gems.gem3()}) {
      // An empty socket is 0, unlike ship slots, where 1 is a marker as well.
      if (g != 0) ++sockets[g];
    }
  }
  ASSERT_GT(reloaded.DicGemItem().size(), 5u);
  ASSERT_EQ(reloaded.DicGemItem().size(), bag.DicGemItem().size());
  int socketed = 0;
  for (const auto& [id, gem] : reloaded.DicGemItem()) {
    EXPECT_LE(sockets[id], 1) << id;
    EXPECT_EQ(sockets[id] == 1, gem->State() == 3) << id;
    EXPECT_EQ(gem->Quality(), bag.GetGem(id)->Quality());
    socketed += sockets[id];
  }
  // Shows that the run did put gems into sockets; otherwise the two-way check above would say
  // little.
  EXPECT_GT(socketed, 0);
  // The loop above starts from existing gems and cannot see a socket that names a gem no longer in
  // the bag; this one can.
  for (const auto& [id, n] : sockets) EXPECT_TRUE(reloaded.GetGem(id)) << id;
  ASSERT_EQ(reloaded.DicMatItem().size(), bag.DicMatItem().size());
  for (const auto& [id, mat] : bag.DicMatItem()) {
    EXPECT_EQ(reloaded.GetMatItemNum(mat->DataId(), mat->Quality()), mat->m_ArchItem().num());
  }
  EXPECT_EQ(reloaded.BasicRes().menergy(), bag.BasicRes().menergy());
  ASSERT_EQ(reloaded.DicDeviceItem().size(), bag.DicDeviceItem().size());
  ASSERT_EQ(reloaded.DicEquipItem().size(), bag.DicEquipItem().size());
  for (const auto& [id, device] : bag.DicDeviceItem()) {
    EXPECT_EQ(reloaded.GetDevice(id)->SortIndex(), device->SortIndex()) << id;
  }
}

}  // namespace
}  // namespace kestrune::testing
