/*
 * Lays out the station's ships from the deployed slots and checks their places, shields, tap
 * colliders and event handling. Each test deploys ships first and then calls Init, which builds a
 * ship for each filled slot. Ships and shields get their scene nodes over later frames, so Shown
 * waits for both before a test reads them. The simulation is off, which leaves the shield commands
 * pending for inspection.
 */
#include <gtest/gtest.h>

#include "battle/objects/entities/force_field.h"
#include "battle/objects/entities/space_ship.h"
#include "battle/objects/entities/turret_site.h"
#include "battle_fixture.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/items/space_ship_item_info.h"
#include "platform/scene/collider.h"
#include "services/camera/camera_manager.h"

namespace kestrune::battle {
namespace {

using testing_support::BattleFixture;

struct Ships : BattleFixture {
  SpaceShipsManager ships;
  Ships() { runSimulation = false; }
  // Runs before the base fixture is torn down, so the ships go while the game they belong to still
  // stands.
  ~Ships() override { ships.Destroy(); }
  // Turns a flat slot number into row and side: slot 5 is row 2, side 1.
  SpaceShipBase* At(int slot) { return ships.SpaceShips[slot / 2][slot % 2]; }
  void Shown(SpaceShipBase* ship) {
    ASSERT_NE(ship, nullptr);
    ASSERT_TRUE(FramesUntil(
        [&] { return ship->SceneNode() != nullptr && ship->forceField && ship->forceField->SceneNode(); }));
  }
};

TEST_F(Ships, ShipsStandInTheirSlotsAndOpenTheirShieldSlots) {
  DeployShip(1, 200);
  DeployShip(6, 210);
  game->runTime.ForceFieldStates[3].IsEnable = true;  // a slot without a ship keeps its state
  ships.Init();
  ASSERT_NE(At(1), nullptr);
  ASSERT_NE(At(6), nullptr);
  for (int slot : {0, 2, 3, 4, 5, 7}) EXPECT_EQ(At(slot), nullptr) << slot;
  Shown(At(1));
  Shown(At(6));
  EXPECT_EQ(At(1)->Position(), glm::vec3(99, -16, 60));
  EXPECT_EQ(At(6)->Position(), glm::vec3(-171, -16, 285));
  glm::vec3 f1 = At(1)->SceneNode()->Forward(), f6 = At(6)->SceneNode()->Forward();
  // The heading is measured from +z towards +x. The ship at x = 99 faces -60 and the one at x =
  // -171 faces 60, so both look in towards the middle.
  EXPECT_NEAR(glm::degrees(std::atan2(f1.x, f1.z)), -60, 1e-3f);
  EXPECT_NEAR(glm::degrees(std::atan2(f6.x, f6.z)), 60, 1e-3f);
  auto& slots = game->runTime.ForceFieldStates;
  EXPECT_TRUE(slots[1].IsEnable);
  EXPECT_EQ(slots[1].ForceFieldId, At(1)->Id);
  EXPECT_TRUE(slots[6].IsEnable);
  EXPECT_TRUE(slots[3].IsEnable);
  EXPECT_FALSE(slots[0].IsEnable);
  // Small ships tap on a sphere, large ones on a box; the site plate shows only on small ones.
  EXPECT_EQ(At(1)->ColliderType, 0);
  EXPECT_EQ(At(6)->ColliderType, 2);
  ASSERT_FALSE(At(6)->shipWeaponComp->m_AttachTrans.empty());
  EXPECT_EQ(At(6)->shipWeaponComp->m_AttachTrans[0]->ShipConfigID, 210);
  // The shield sphere: the collision dummy's size, the ship's shield.
  auto fields = Pending<ctoe_ForceField>();
  // One command for each ship; a slot without a ship sends none, even slot 3, whose state was
  // switched on by hand.
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0]->Radius, 20);
  EXPECT_EQ(fields[0]->ForceFieldComp.StatisticsIndex, 57);
}

TEST_F(Ships, ABrokenShieldSilencesTheShipOnTheNextFrameEvenWhilePaused) {
  DeployShip(2, 201);
  ships.Init();
  SpaceShipBase* ship = At(2);
  Shown(ship);
  // The event closes the slot's state straight away but only marks the ship; the next frame hides
  // the shield and clears the mark, so the break is handled once.
  EventMgr::Dispatch(EventDefine::EcS_ForceFieldDestroy, ship->Id);
  EXPECT_FALSE(game->runTime.ForceFieldStates[2].IsEnable);  // at once
  EXPECT_TRUE(ship->forceField->SceneNode()->active_self());
  Frame();
  EXPECT_FALSE(ship->forceField->SceneNode()->active_self());
  EXPECT_FALSE(ship->bForceFieldDestroy);
}

TEST_F(Ships, AShieldChangeIsKeptWithinTheShipsShield) {
  DeployShip(0, 200);
  ships.Init();
  SpaceShipBase* ship = At(0);
  Shown(ship);
  auto& info = *ship->Property->SpaceShipItemInfo;
  float full = info.m_CurShield;
  EventMgr::Dispatch(EventDefine::Ecs_ForceFieldFlicker, ship->Id, -100.f, true);
  EXPECT_EQ(info.m_CurShield, full - 100);
  // A gain far above the maximum stops at the shield's final value; it is not added on top.
  EventMgr::Dispatch(EventDefine::Ecs_ForceFieldFlicker, ship->Id, 1e6f, false);
  EXPECT_EQ(info.m_CurShield, info.m_Shield.FinalVal());
}

TEST_F(Ships, TheViewMovesTheTapColliderAndCastingOnAllReachesEachShipOnce) {
  DeployShip(0, 200);
  DeployShip(5, 220);
  ships.Init();
  Shown(At(0));
  Shown(At(5));
  // The event names one ship, yet the colliders of both move; going back to the top view puts the
  // centre back at zero.
  EventMgr::Dispatch(EventDefine::ChangeVirtualCamera, eCameraType::Ship, At(0)->Id,
                     static_cast<scene::Node*>(nullptr), static_cast<scene::Node*>(nullptr), glm::vec3(0));
  EXPECT_EQ(At(0)->SceneNode()->Get<scene::SphereCollider>()->center, glm::vec3(0, -11, 15));
  EXPECT_EQ(At(5)->SceneNode()->Get<scene::BoxCollider>()->center, glm::vec3(0, -10, 15));
  EventMgr::Dispatch(EventDefine::ChangeVirtualCamera, eCameraType::Top, uint64_t{0},
                     static_cast<scene::Node*>(nullptr), static_cast<scene::Node*>(nullptr), glm::vec3(0));
  EXPECT_EQ(At(0)->SceneNode()->Get<scene::SphereCollider>()->center, glm::vec3(0));

  ships.Init();  // a restart lays the ships out again but listens only once
  std::vector<uint64_t> cast;
  Scope s;
  Listen(s, EventDefine::ImpregrableForceField, [&](uint64_t id, float) { cast.push_back(id); });
  EventMgr::Dispatch(EventDefine::AllImpregrableForceField, 5.f);
  // The ids come in slot order. Had the second Init added another set of listeners, each would
  // appear twice.
  EXPECT_EQ(cast, (std::vector<uint64_t>{At(0)->Id, At(5)->Id}));
}

}  // namespace
}  // namespace kestrune::battle
