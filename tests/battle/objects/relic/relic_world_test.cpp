// The relic run as the world phase drives it: its fortresses, craft and gate, its drops, and
// the three ways it ends.
#include <gtest/gtest.h>

#include "battle/bridge/command_help.h"
#include "battle/bridge/components/enemies.h"
#include "battle/objects/battle_fixture.h"
#include "battle/objects/enemies/enemy_objects.h"
#include "battle/objects/relic/space_craft.h"
#include "battle/objects/turrets/turrets.h"
#include "battle/objects/worlds/entity_templates.h"
#include "battle/objects/worlds/world_battle_field.h"
#include "battle/objects/worlds/world_relic_field.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/items/space_ship_item_info.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"

namespace kestrune::battle {
namespace {

using testing_support::BattleFixture;

// Returns true so that the registration can run inside the base class's constructor argument,
// before BattleFixture is built. The && skips it when the full battle is not asked for.
bool CraftServices() {
  RegisterCraftServices();
  return true;
}

// Runs a real relic world under the battle fixture. A test calls Begin once with a difficulty,
// then acts through events and reads the world's fields.
struct RelicRun : BattleFixture {
  std::unique_ptr<kestrune::World> owned;
  // The same object as owned, seen as its own type; owned keeps it alive.
  WorldRelicField* relic = nullptr;
  int playCalls = 0;
  // Declared last, so it is destroyed before the counter that its listener writes to.
  Scope s;

  // With `fullBattle` the craft's shield stands in the whole simulation.
  explicit RelicRun(bool fullBattle = false) : BattleFixture(fullBattle && CraftServices()) {
    RegisterWorldKinds();
    Save().mutable_mguide()->set_curguideid(1000);
    frame->commands().read_templates = ReadEntityTemplates;
    Listen(s, EventDefine::UI_BtnPlay, [this] { ++playCalls; });
  }
  // The exit event goes out while the world still exists, since owned is released after this body.
  // A test that never created a world sends none.
  ~RelicRun() override {
    if (owned) EventMgr::Dispatch(EventDefine::WorldExit);
  }
  // Difficulty, scene type and level table are set before the world is created, and the world is
  // made current before WorldEnter goes out. Begin returns once the run has asked to play, within
  // at most 300 frames of 0.05 s.
  void Begin(eRelicDifficulty difficulty) {
    game->runTime.RelicDiffcult = difficulty;
    game->scene.SceneType = eSceneType::Relic;
    config.LoadRelicLevelData(cfg::RelicLevelTableFile(int(difficulty)));
    owned = WorldKinds::Instance().Create(WorldRelicField::SceneType);
    relic = dynamic_cast<WorldRelicField*>(owned.get());
    ASSERT_NE(relic, nullptr);
    world = relic;
    GameApp::SetCurWorld(relic);
    EventMgr::Dispatch(EventDefine::WorldEnter);
    ASSERT_TRUE(FramesUntil([&] { return playCalls > 0; }, 300, 0.05f));
  }
  // Releases each waiting command before the list is cleared, as clearing alone would just forget
  // the pointers. Afterwards Pending shows only what the test itself caused.
  static void Drain() {
    auto& help = CommandHelp::Instance();
    for (CommandBase* c : help.Pending()) help.Release(*c);
    help.Pending().clear();
  }
  // Sends the death event alone, with an empty entity reference; no enemy has to exist. The
  // default height of 20 lets a test see that drops are put on the ground.
  void Kill(int configId, glm::vec3 at = {300, 20, 400}) {
    EventMgr::Dispatch(EventDefine::EntityDead, EntityRef{}, true, at, configId, 100.f);
  }
};

TEST_F(RelicRun, ARunPlacesItsFortressesCraftAndGateAndPlaysAtOnce) {
  Begin(eRelicDifficulty::Hard);
  EXPECT_TRUE(relic->IsPlay);
  auto& slots = relic->m_fortressManager.Fortress;
  for (int i = 0; i < 8; ++i) {
    ASSERT_NE(slots[size_t(i)], nullptr) << i;
    // Slot i must hold the fortress of place i, so the order of Places() matters here.
    const auto& place = FortressManager::Places()[size_t(i)];
    EXPECT_EQ(slots[size_t(i)]->ConfigId, place.configId);
    EXPECT_EQ(slots[size_t(i)]->Level, GameDef::m_RelicLv);
  }
  // The ninth slot is the centre one, filled on Nightmare and empty on Hard.
  EXPECT_EQ(slots[8], nullptr);
  EXPECT_EQ(slots[4]->Position(), glm::vec3(600, 0, 600));
  EXPECT_GT(slots[4]->SceneNode()->scale.x, slots[0]->SceneNode()->scale.x);

  MainSpaceCraft* craft = relic->mainSpaceCraft;
  ASSERT_NE(craft, nullptr);
  EXPECT_EQ(game->runTime.mainSpaceCraft, craft);
  auto info = craft->Property->SpaceShipItemInfo;
  EXPECT_EQ(info->m_ArchItem().level(), 15);
  EXPECT_EQ(info->Quality(), 6);
  // The craft's ship is made for the run at level 15 and quality 6; looking its id up in the bag
  // must find nothing, or the run would be using the player's own ship.
  EXPECT_EQ(game->bag.GetSpaceShip(info->ID()), nullptr);  // not the player's ship

  const glm::vec3 gate = relic->m_JumpGatePos;
  ASSERT_NE(relic->jumpGate, nullptr);
  // The gate may stand in three corners of the 2000 by 2000 map. The corner with both x and z
  // under 500 is left out, because the craft starts there.
  const bool corner = (gate.x < 500 && gate.z >= 1500) || (gate.x >= 1500 && gate.z >= 1500) ||
                      (gate.x >= 1500 && gate.z < 500);
  EXPECT_TRUE(corner) << gate.x << "," << gate.z;
  EXPECT_LT(std::max(gate.x, gate.z), 2000);
  EXPECT_EQ(relic->jumpGate->Position(), gate);
}

TEST_F(RelicRun, TheNightmareAddsTheCentreFortress) {
  Begin(eRelicDifficulty::Nightmare);
  ASSERT_NE(relic->m_fortressManager.Fortress[8], nullptr);
  EXPECT_EQ(relic->m_fortressManager.Fortress[8]->ConfigId, 2002);
}

TEST_F(RelicRun, KillsDropCrystalsAndFortressesScatterLootLater) {
  Begin(eRelicDifficulty::Easy);
  // With the simulation off, commands stay pending where the test can count them; Drain then
  // removes those left from the start of the run.
  runSimulation = false;
  Drain();
  Kill(1);
  Kill(421);
  Kill(1034);
  auto drops = Pending<ctoe_CreateDropItem>();
  // Each kill leaves one drop, in the order of the deaths, and the amount depends on the config
  // id: 1, 100 and 200.
  ASSERT_EQ(drops.size(), 3u);
  EXPECT_EQ(drops[0]->itemType, int(eDropItemType::BlueGem));
  EXPECT_EQ(drops[0]->num, 1);
  EXPECT_EQ(drops[0]->PrefabIndex, 1025);
  // The enemy died at height 20, and its drop lies at 0.
  EXPECT_EQ(drops[0]->pos, glm::vec3(300, 0, 400));
  EXPECT_EQ(drops[1]->num, 100);
  EXPECT_EQ(drops[1]->PrefabIndex, 1026);
  EXPECT_EQ(drops[2]->itemType, int(eDropItemType::GoldGem));
  EXPECT_EQ(drops[2]->num, 200);
  auto reveals = Pending<ctoe_ShowTreasure>();
  // Three drops but one reveal, with radius 0; a fortress's reveal below has radius 500.
  ASSERT_EQ(reveals.size(), 1u);
  EXPECT_EQ(reveals[0]->showTreasureComp.Radius, 0);

  Drain();
  Kill(2001);
  // The loot is due between 0.6 s and 0.9 s after the fall: nothing after 30 frames, one drop
  // after 45.
  Frames(30);  // 0.6 s
  EXPECT_TRUE(Pending<ctoe_CreateDropItem>().empty());
  Frames(15);
  drops = Pending<ctoe_CreateDropItem>();
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0]->itemType, int(eDropItemType::MixDrop));
  // For a mixed drop num carries the fortress's config id, not an amount.
  EXPECT_EQ(drops[0]->num, 2001);
  ASSERT_EQ(Pending<ctoe_ShowTreasure>().size(), 1u);
  EXPECT_EQ(Pending<ctoe_ShowTreasure>()[0]->showTreasureComp.Radius, 500);

  // While paused a fallen fortress leaves nothing.
  Drain();
  // Play resumes before the frames run, so the 1.2 s that follow would be enough for a delayed
  // drop. A fall during the pause is therefore lost, not put off.
  EventMgr::Dispatch(EventDefine::UI_PlayWorld, false);
  Kill(2000);
  EventMgr::Dispatch(EventDefine::UI_PlayWorld, true);
  Frames(60);
  EXPECT_TRUE(Pending<ctoe_CreateDropItem>().empty());
}

TEST_F(RelicRun, ASuccessTurnsUnspentCrystalsIntoLootOnce) {
  Begin(eRelicDifficulty::Easy);
  WorldRelicInfo& info = *relic->m_WorldRelicInfo;
  // The last value is the amount. Finds merge when the other values agree, so the two (30001, 3)
  // lines become one of 3 while (30001, 4) stays apart.
  relic->AddDropItem(RewardItemInfo(1, 7, 1, 5));
  relic->AddDropItem(RewardItemInfo(30001, 3, 1, 1));
  relic->AddDropItem(RewardItemInfo(30001, 3, 1, 2));  // a second find of the same kind
  relic->AddDropItem(RewardItemInfo(30001, 4, 1, 1));
  info.GemNum = 7;
  EventMgr::Dispatch(EventDefine::UI_RelicSettlement, 2);
  Frames(3);
  EXPECT_FALSE(relic->IsPlay);
  // Each unspent crystal pays 10: 5 + 7 * 10 = 75, added to the line already there. A second
  // settlement would make it 145.
  const std::vector<RewardItemInfo> expected{RewardItemInfo(1, 7, 1, 75), RewardItemInfo(30001, 3, 1, 3),
                                             RewardItemInfo(30001, 4, 1, 1)};
  EXPECT_EQ(info.ListRewardItemInfo, expected);
  EventMgr::Dispatch(EventDefine::UI_PlayWorld, true);  // even played on, the run settles once
  Frames(3);
  EXPECT_EQ(info.ListRewardItemInfo, expected);
}

TEST_F(RelicRun, OnlyTheCraftsBrokenShieldEndsTheRun) {
  Begin(eRelicDifficulty::Easy);
  MainSpaceCraft* craft = relic->mainSpaceCraft;
  auto info = craft->Property->SpaceShipItemInfo;
  const float full = info->m_CurShield;
  // Shield events carry an entity id; one that is not the craft's must leave its shield untouched.
  EventMgr::Dispatch(EventDefine::Ecs_ForceFieldFlicker, craft->Id + 1000, -50.f, true);
  EventMgr::Dispatch(EventDefine::EcS_ForceFieldDestroy, craft->Id + 1000);
  EXPECT_EQ(info->m_CurShield, full);
  EventMgr::Dispatch(EventDefine::Ecs_ForceFieldFlicker, craft->Id, -50.f, true);
  EXPECT_EQ(info->m_CurShield, full - 50);
  // A frame after a mere hit shows that losing part of the shield does not end the run.
  Frame();
  EXPECT_TRUE(relic->IsPlay);
  // The craft is dead as soon as the event returns, but the world settles the run on the next
  // frame.
  EventMgr::Dispatch(EventDefine::EcS_ForceFieldDestroy, craft->Id);
  EXPECT_TRUE(craft->bDead);
  for (TurretBase* gun : craft->craftWeaponComp->m_Turrets)
    EXPECT_FALSE(gun->SceneNode()->active_self());  // no guns floating over the wreck
  Frame();
  EXPECT_EQ(relic->m_WorldRelicInfo->iUI_Settlement, 1);
  EXPECT_FALSE(relic->IsPlay);
  EXPECT_TRUE(relic->m_WorldRelicInfo->ListRewardItemInfo.empty());  // no crystals, no empty line
}

TEST_F(RelicRun, FlyingIntoTheGateOffersTheJumpAndLeavingWithdrawsIt) {
  Begin(eRelicDifficulty::Easy);
  std::vector<bool> offers;
  Listen(s, EventDefine::JumpGateEnter, [&](bool in) { offers.push_back(in); });
  MainSpaceCraft* craft = relic->mainSpaceCraft;
  // The gate opens its offer under 70 and withdraws it beyond 100, so 60, 90 and 120 give one true
  // and one false, with nothing for 90. The frames after each move let the world see that
  // position.
  craft->SetPosition(relic->m_JumpGatePos + glm::vec3(60, 0, 0));
  Frames(2);
  craft->SetPosition(relic->m_JumpGatePos + glm::vec3(90, 0, 0));  // between the two edges
  Frames(2);
  craft->SetPosition(relic->m_JumpGatePos + glm::vec3(120, 0, 0));
  Frames(2);
  EXPECT_EQ(offers, (std::vector<bool>{true, false}));
}

TEST_F(RelicRun, RadarFindsBecomeLoot) {
  Begin(eRelicDifficulty::Easy);
  EventMgr::Dispatch(EventDefine::ShowSeachItem, glm::vec3(500, 0, 500));
  EventMgr::Dispatch(EventDefine::ShowSeachItem, glm::vec3(520, 0, 500));
  int total = 0;
  for (auto& line : relic->m_WorldRelicInfo->ListRewardItemInfo) total += line.ItemId > 0 ? 1 : 0;
  // Two finds can fall on the same item and share a line, so one line is as many as can be counted
  // on.
  EXPECT_GE(total, 1);
}

// The same run with the simulation on, needed here because flocks move and hit only there.
struct RelicBattle : RelicRun {
  RelicBattle() : RelicRun(true) {}
};

TEST_F(RelicBattle, FlocksThatReachTheCraftWearItsShield) {
  Begin(eRelicDifficulty::Nightmare);
  MainSpaceCraft* craft = relic->mainSpaceCraft;
  auto info = craft->Property->SpaceShipItemInfo;
  const float full = info->m_CurShield;
  int hits = 0;
  // Counts flickers of the craft's own shield and passes over those of other entities.
  Listen(s, EventDefine::Ecs_ForceFieldFlicker, [&](uint64_t id, float, bool) { hits += id == craft->Id; });
  // The first flock is drawn round the craft where it stands, not round the map's corner.
  Frames(10);
  int near = 0, far = 0;
  // Sorts the flock by distance on the ground plane, height ignored; one member 60 or more away
  // fails the test.
  sim.Query<ecs::LocalTransform, RelicEnemyMoveComp>().ForEach(
      [&](ecs::LocalTransform& t, RelicEnemyMoveComp&) {
        const glm::vec2 d(t.position.x - craft->Position().x, t.position.z - craft->Position().z);
        (glm::length(d) < 60.f ? near : far) += 1;
      });
  EXPECT_GT(near, 0);
  EXPECT_EQ(far, 0);
  // Together with the 10 frames above this makes 750 frames of 0.02 s.
  Frames(740);  // 15 s in the craft's starting corner
  EXPECT_GT(hits, 0);
  EXPECT_LT(info->m_CurShield, full);
}

// --- the wave table ---

struct RelicWaves : BattleFixture {
  // Stands alone without a world: the tests call Fill and Update themselves and read the commands
  // left pending.
  SpawnRelicMgr spawner;
  RelicWaves() { runSimulation = false; }
};

TEST_F(RelicWaves, ARowsLevelIsRaisedByTheRelicLevel) {
  const cfg::BoidEnemyData& enemy = config.Tables().TbBoidEnemyData().Get(421);
  cfg::RelicLevelData row;
  row.EnemyId = {421};
  // The relic run adds 10 levels, so level 5 in the row becomes 15, and health, defence and attack
  // are each the base plus 15 times the growth per level.
  row.EnemyLevel = 5;
  row.SpawnType = 2;
  row.PerNum = 3;
  ctoe_RelicSpawnWave cmd;
  SpawnRelicMgr::Fill(cmd, row, SpawnRelicMgr::GetRandomEnemyId(row));
  const SpawnRelicComp& c = cmd.SpawnRelicComp;
  EXPECT_EQ(c.EnemyLevel, 15);
  EXPECT_EQ(c.EnemyComp.ConfigId, 421);
  EXPECT_EQ(c.EnemyComp.HP, float(enemy.BaseHp + 15 * enemy.AddHp));
  EXPECT_EQ(c.EnemyComp.Defence, enemy.BaseDefence + enemy.AddDefence * 15);
  EXPECT_EQ(c.EnemyComp.Attack, 0);  // a shooter: its attack goes to its guns
  EXPECT_EQ(c.AttackComp.Attack, enemy.BaseAttack + 15 * enemy.AddAttack);
  EXPECT_EQ(c.AttackComp.State, 1);
  EXPECT_EQ(c.AttackComp.BulletSpeed, config.Tables().TbBulletData().Get(enemy.BulletType).Speed);
  EXPECT_EQ(c.BoidComp.CellRadius, 40);
  EXPECT_EQ(c.MoveComp.Velocity, float(enemy.Velocity));
  EXPECT_EQ(c.AngularVelocity, glm::ivec2(20, 40));
  EXPECT_EQ(c.PerNum, 3);

  cfg::RelicLevelData rammer = row;
  rammer.EnemyId = {1};
  // Fills the same command again, so the state of 0 below shows that the shooter's 1 is
  // overwritten and not left behind.
  SpawnRelicMgr::Fill(cmd, rammer, 1);
  EXPECT_GT(cmd.SpawnRelicComp.EnemyComp.Attack, 0);
  EXPECT_EQ(cmd.SpawnRelicComp.AttackComp.State, 0);
}

TEST_F(RelicWaves, DueRowsSpawnInOrderAndTheTableRunsOut) {
  config.LoadRelicLevelData(cfg::RelicLevelTableFile(1));
  const auto& rows = config.TbRelicLevelData()->DataList();
  spawner.Begin(0);
  // One long step reaches the third row's time, and each row due by then spawns in that call, in
  // table order.
  spawner.Update(rows[2].SpawnTime);  // the first three at once
  auto waves = Pending<ctoe_RelicSpawnWave>();
  ASSERT_EQ(waves.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(waves[i]->SpawnRelicComp.EnemyLevel, rows[i].EnemyLevel + 10);
  EXPECT_TRUE(spawner.bRun);
  spawner.Update(10000);
  // Nothing is drained in between, so the count covers the three earlier waves as well. With the
  // last row spent the spawner stops, and a later Update adds none.
  EXPECT_EQ(Pending<ctoe_RelicSpawnWave>().size(), rows.size());
  EXPECT_FALSE(spawner.bRun);
  spawner.Update(10);
  EXPECT_EQ(Pending<ctoe_RelicSpawnWave>().size(), rows.size());
}

}  // namespace
}  // namespace kestrune::battle
