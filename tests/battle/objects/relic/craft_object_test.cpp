/*
 * Steers and upgrades the main space craft through dispatched events, with the simulation off, and
 * reads the outcome from the craft's components. The fixture writes the turret slots into the ship
 * record before it creates the craft from that record. Each test then waits in Shown, because the
 * scene node and the turrets appear some frames after creation. Flight, a radar sweep, turret
 * cards and bonus cards are checked in turn.
 */
#include <gtest/gtest.h>

#include "battle/objects/battle_fixture.h"
#include "battle/objects/relic/space_craft.h"
#include "battle/objects/turrets/turrets.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/items/space_ship_item_info.h"
#include "model/items/turret_item_info.h"

namespace kestrune::battle {
namespace {

using testing_support::BattleFixture;

struct Craft : BattleFixture {
  MainSpaceCraft* craft = nullptr;
  Craft() {
    runSimulation = false;
    auto record = GameApp::Models().bag.GetSpaceShip(DeployShip(0, MainSpaceCraft::RelicShipId));
    auto& ship = record->m_ArchSpaceShipItem();
    while (ship.mturrets_size() < 4) ship.add_mturrets(0);
    ship.set_mturrets(0, 101);
    ship.set_mturrets(1, 102);
    // The two zero slots mount nothing, so the craft has four points but two turrets.
    ship.set_mturrets(2, 0);
    ship.set_mturrets(3, 0);
    craft = CreateMainSpaceCraft(record);
    craft->bForceRun = true;
  }
  void Shown() {
    ASSERT_NE(craft, nullptr);
    ASSERT_TRUE(FramesUntil(
        [&] { return craft->SceneNode() != nullptr && !craft->craftWeaponComp->m_Turrets.empty(); }));
    Frames(3);
  }
  // The event carries the address of this call's own copy of the card, which is gone once Buy
  // returns.
  static void Buy(RandCardData card) { EventMgr::Dispatch(EventDefine::UseCardChange, &card); }
  // Gives null for a turret that is not a PlayerTurret or has no Property yet.
  static const TurretItemInfo* Info(TurretBase* t) {
    auto* p = dynamic_cast<PlayerTurret*>(t);
    return p && p->Property ? p->Property->Info() : nullptr;
  }
};

TEST_F(Craft, FixedTurretsStandOnTheirPointsAndTheStickFliesIt) {
  Shown();
  ASSERT_EQ(craft->craftWeaponComp->m_Turrets.size(), 2u);
  EXPECT_EQ(craft->craftWeaponComp->m_Turrets[0]->ConfigId, 101);
  EXPECT_EQ(craft->craftWeaponComp->m_Turrets[0]->Location, glm::ivec3(0, 0, 0));
  EXPECT_EQ(craft->craftWeaponComp->m_Turrets[1]->Location, glm::ivec3(0, 0, 1));
  EXPECT_EQ(craft->attachWeaponComp->m_AttachTrans.size(), 6u);
  // The craft's own four points, not the hull model's part of the same name.
  ASSERT_EQ(craft->craftWeaponComp->m_AttachTrans.size(), 4u);
  EXPECT_EQ(craft->craftWeaponComp->m_AttachTrans[1]->name(), "P1");
  EXPECT_EQ(GameApp::Models().runTime.mainSpaceCraft, craft);

  craft->SetPosition({1000, 0, 1000});
  glm::vec2 reticle{-1};
  Listen(craft->scope(), EventDefine::UI_ReticlePos, [&](glm::vec2 p) { reticle = p; });
  EventMgr::Dispatch(EventDefine::SpaceCraftMove, glm::vec3(1, 0, 0), false);
  // 100 frames of 0.02 s are 2 s, at speed 60 at most 120 units, part of it spent turning; hence
  // the bound of 50.
  Frames(100);
  EXPECT_GT(craft->Position().x, 1050);
  EXPECT_NEAR(craft->mainSpaceCraftMove->LockPos.x - craft->Position().x, 200, 1);

  // A sweep holds the craft until it ends.
  EventMgr::Dispatch(EventDefine::SpaceCraftSeach);
  // A result of 0 finds still runs the full three seconds: after 50 frames (1 s) the craft is
  // held, after 160 (3.2 s) it flies on with the stick input from before.
  EventMgr::Dispatch(EventDefine::Ecs_SeachResult, 0);
  glm::vec3 held = craft->Position();
  Frames(50);
  EXPECT_EQ(craft->Position(), held);
  Frames(110);
  EXPECT_FALSE(craft->craftSeachComp->sweep.Running());
  EXPECT_GT(craft->Position().x, held.x);
}

TEST_F(Craft, TurretCardsMountInOrderAndUpgradesRaiseQuality) {
  Shown();
  Buy({101, 0, eCardType::Turret});
  Buy({102, 0, eCardType::Turret});
  // A second 101 card with a higher grade raises the mounted 101 in place, so two sites are filled
  // and not three.
  Buy({101, 1, eCardType::Turret});
  Buy({105, 2, eCardType::Turret});  // nothing to upgrade
  Frames(5);
  auto& attach = *craft->attachWeaponComp;
  ASSERT_EQ(attach.m_MainCraftSites.size(), 2u);
  EXPECT_EQ(attach.m_RandCardDatas[0], RandCardData(101, 1, eCardType::Turret));
  EXPECT_EQ(attach.m_RandCardDatas[1], RandCardData(102, 0, eCardType::Turret));
  ASSERT_NE(attach.m_MainCraftSites[0]->m_Turret, nullptr);
  EXPECT_EQ(Info(attach.m_MainCraftSites[0]->m_Turret)->Quality(), 4);
  EXPECT_EQ(Info(attach.m_MainCraftSites[1]->m_Turret)->Quality(), 3);
  EXPECT_EQ(attach.m_MainCraftSites[1]->m_Turret->ConfigId, 102);
}

TEST_F(Craft, CraftCardsReplaceTheirBonusAndTellTheCraft) {
  Shown();
  int changes = 0;
  craft->ListenEvent(craft->scope(), EntityEvent::CardChange, [&](const RandCardData*) { ++changes; });
  Buy({204, 2, eCardType::SeachRadius});
  Buy({204, 3, eCardType::SeachRadius});
  // The grade 3 card's 90 takes the place of the grade 2 bonus on the base of 150; the two are not
  // summed.
  EXPECT_FLOAT_EQ(craft->Property->m_SeachRadius.FinalVal(), 150 + 90);
  Buy({200, 1, eCardType::Attack});
  EXPECT_EQ(changes, 3);
  EXPECT_FLOAT_EQ(craft->Property->m_Speed.FinalVal(), 60);
  EXPECT_FLOAT_EQ(craft->Property->m_PickRadius.FinalVal(), 150);
  Buy({203, 1, eCardType::CraftSpeed});
  // The speed card lifts 60 by a fifth, and the movement component has the new value without a
  // frame in between.
  EXPECT_FLOAT_EQ(craft->mainSpaceCraftMove->MoveSpeed, 72);
}

}  // namespace
}  // namespace kestrune::battle
