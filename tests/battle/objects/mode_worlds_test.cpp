// The endless, mine-field and oil-field worlds as the world phase drives them.
#include <set>

#include <gtest/gtest.h>

#include "battle/bridge/command_help.h"
#include "battle/bridge/components/bullets.h"
#include "battle/bridge/components/records.h"
#include "battle/bridge/templates.h"
#include "battle/objects/input/reticle_manager.h"
#include "battle/objects/skills/skill_registry.h"
#include "battle/objects/worlds/entity_templates.h"
#include "battle/objects/worlds/mine_treasure.h"
#include "battle/objects/worlds/world_battle_field.h"
#include "battle/objects/worlds/world_infinite.h"
#include "battle/objects/worlds/world_mine_field.h"
#include "battle_fixture.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"

namespace kestrune::battle {
namespace {

using testing_support::BattleFixture;

// Drives one world at a time through the event bus and records what it reports. The listeners add
// to the same counters for the whole life of the fixture, so a test that runs several worlds has
// to clear them in between.
struct ModeBattle : BattleFixture {
  std::unique_ptr<kestrune::World> owned;
  WorldBattleBase* battle = nullptr;
  std::vector<bool> results;
  std::vector<double> bestReported;
  int settled = 0;  // kills reported to the tasks: once a settlement
  int playCalls = 0;
  Scope s;

  explicit ModeBattle(bool fullBattle = false) : BattleFixture(fullBattle) {
    RegisterWorldKinds();
    Save().mutable_mguide()->set_curguideid(1000);  // past the tutorial
    frame->commands().read_templates = ReadEntityTemplates;
    Listen(s, EventDefine::BattleResult, [this](bool won) { results.push_back(won); });
    Listen(s, EventDefine::UI_BtnPlay, [this] { ++playCalls; });
    // The comparison adds 1 for a Kill message and 0 for another type; the number carried in the
    // message is ignored.
    Listen(s, EventDefine::Task_Msg, [this](TaskType type, int32_t) { settled += type == TaskType::Kill; });
    Listen(s, EventDefine::Sdk_UpdateStatistics, [this](const std::string& name, double value) {
      if (name == "infinite") bestReported.push_back(value);
    });
  }
  template <class W>
  W* Enter(int levelId) {
    // Scene type, level id and level table are set before the world is created and WorldEnter goes
    // out, so both steps find the new level in place.
    game->scene.SceneType = static_cast<eSceneType>(W::SceneType);
    game->scene.SelLevelID = levelId;
    config.LoadLevelData(cfg::LevelTableFile(levelId));
    game->mainPlayer.OnSceneChangeAfter("0");
    owned = WorldKinds::Instance().Create(W::SceneType);
    // The registry creates by scene type number, so this cast gives null if the kind registered
    // under W::SceneType is not a W.
    auto* w = dynamic_cast<W*>(owned.get());
    battle = w;
    world = w;
    GameApp::SetCurWorld(w);
    EventMgr::Dispatch(EventDefine::WorldEnter);
    return w;
  }
  template <class W>
  W* Begin(int levelId) {
    W* w = Enter<W>(levelId);
    // Waits up to 300 frames of 0.05 s, 15 s of game time, for the play request. playCalls must be
    // 0 on entry: a count left by an earlier world would end the wait at once.
    EXPECT_TRUE(FramesUntil([&] { return playCalls > 0; }, 300, 0.05f));
    EventMgr::Dispatch(EventDefine::UI_PlayWorld, true);
    return w;
  }
  void FallShield() {
    // Takes 1e9 off the station's shield through the flicker event, far more than it is expected
    // to hold; the frame that follows lets the world act on the fall.
    EventMgr::Dispatch(EventDefine::Ecs_ForceFieldFlicker, game->station.StationId, -1e9f, true);
    Frame();
  }
  void Kill(int configId, float defence = 100) {
    // Announces a death without a real enemy: the entity reference is empty, and the config id and
    // defence tell the handlers what died.
    EventMgr::Dispatch(EventDefine::EntityDead, EntityRef{}, true, glm::vec3(0), configId, defence);
  }
};

// --- endless ---

TEST_F(ModeBattle, AnEndlessRunStartsBelowTheBestAndCountsItsWaves) {
  Save().mutable_mplayer()->set_curinfiniteid(50);
  game->mainPlayer.RollBackWave = 20;
  auto* endless = Begin<WorldInfinite>(10000);
  // The run starts at the best wave less the roll-back: 50 - 20 = 30.
  EXPECT_EQ(endless->m_BattleInfo.SpawnNum, 30);
  EXPECT_EQ(game->mainPlayer.MaxWaveID, 330);
  // Appearing enemies change nothing here: the waves never run out.
  EventMgr::Dispatch(EventDefine::LevelSpawnEnemy, 1000);
  EXPECT_EQ(endless->m_BattleInfo.SpawnNum, 30);
  EXPECT_FALSE(endless->bCheckVictory);
  // Three more waves have to come within 2000 frames of 0.05 s, which is 100 s of game time.
  ASSERT_TRUE(FramesUntil([&] { return endless->m_BattleInfo.SpawnNum >= 33; }, 2000, 0.05f));
}

TEST_F(ModeBattle, SettlingAnEndlessRunRaisesTheBestOnlyWhenBeaten) {
  struct Case {
    int best, reached;
    int storedAfter;
    bool reported;
  };
  // The cases are a beaten best, a missed one and a tie. Reaching 30 with a best of 30 reports
  // nothing, so the comparison is strict.
  for (Case c : {Case{50, 57, 57, true}, Case{50, 40, 50, false}, Case{30, 30, 30, false}}) {
    Save().mutable_mplayer()->set_curinfiniteid(c.best);
    auto* endless = Begin<WorldInfinite>(10000);
    // Sets the reached wave directly, since the run itself starts from a wave derived from the
    // best.
    endless->m_BattleInfo.SpawnNum = c.reached;
    // Cleared after Begin, so that the checks see what the settlement reports and nothing from the
    // start of the run.
    bestReported.clear();
    settled = 0;
    EventMgr::Dispatch(EventDefine::UI_InfiniteSettlement);
    Frame();
    EXPECT_EQ(settled, 1) << c.reached;
    EXPECT_EQ(Save().mplayer().curinfiniteid(), c.storedAfter);
    EXPECT_EQ(bestReported, c.reported ? std::vector<double>{double(c.reached)} : std::vector<double>{});
    EXPECT_FALSE(endless->IsPlay);
    // WorldExit is sent while the world still exists. The world is destroyed next, and the
    // fixture's raw pointer is then cleared so that it does not dangle into the next case.
    EventMgr::Dispatch(EventDefine::WorldExit);
    owned.reset();
    world = nullptr;
    // Makes the next Begin wait for its own world's play request.
    playCalls = 0;
  }
  EXPECT_TRUE(results.empty());  // the endless mode reports no battle result
}

TEST_F(ModeBattle, AFallenShieldSettlesTheEndlessRunOnceEvenWithAVictory) {
  auto* endless = Begin<WorldInfinite>(10000);
  // Victory and defeat are now both due in the same frame; a single settlement must come out, with
  // the end flags cleared.
  endless->bUI_Victory = true;
  FallShield();
  EXPECT_TRUE(endless->m_SiteManager.stationPlatfrom->bForceRun);  // the station still blows up
  EXPECT_EQ(settled, 1);
  EXPECT_FALSE(endless->bUI_Fail || endless->bUI_Victory || endless->bUI_Settlement);
  EXPECT_TRUE(results.empty());
}

// --- mine field ---

TEST_F(ModeBattle, MineFieldEnemiesTakeTheRolesLevelAndTheTopCameraIsFive) {
  Save().mutable_mrole()->set_level(25);
  Save().mutable_mguide()->set_topcameraid(2);
  auto* mine = Begin<WorldMineField>(20000);
  EXPECT_EQ(game->guide.CameraId, WorldMineField::TopCamera);
  runSimulation = false;  // the spawn commands stay to be read
  ASSERT_TRUE(FramesUntil([&] { return !Pending<ctoe_SpawnWave>().empty(); }, 200, 0.05f));
  for (auto* wave : Pending<ctoe_SpawnWave>()) EXPECT_EQ(wave->SpawnWaveComp.EnemyLevel, 25);
  EXPECT_GT(mine->m_BattleInfo.SpawnNum, 0);
  EventMgr::Dispatch(EventDefine::WorldExit);
  // The mine field borrows the camera setting: leaving the world restores the 2 that was saved
  // before.
  EXPECT_EQ(game->guide.CameraId, 2);
}

TEST_F(ModeBattle, HoldingTheScreenInTheMineFieldAimsAndNeverSelects) {
  RegisterSkillObjects();
  auto* mine = Begin<WorldMineField>(20000);
  std::vector<std::pair<bool, int>> aims;
  // Selections are stored as true and releases as false in one list, so their order can be checked
  // as well as their number.
  Listen(s, EventDefine::UI_SelSkill, [&](int32_t id) { aims.emplace_back(true, id); });
  Listen(s, EventDefine::UI_UnSelSkill, [&](int32_t id) { aims.emplace_back(false, id); });
  using host::InputEvent;
  using host::InputKind;
  mine->HandlePointer(InputEvent::Pointer(InputKind::PointerDown, {540, 900}));
  mine->HandlePointer(InputEvent::Pointer(InputKind::PointerMove, {600, 1000}));
  mine->HandlePointer(InputEvent::Pointer(InputKind::PointerDown, {540, 900}, 1));  // a second finger
  auto* reticle = dynamic_cast<ReticleManager*>(mine->m_ReticleManager.get());
  ASSERT_NE(reticle, nullptr);
  EXPECT_EQ(reticle->CurSkillId, 300);
  EXPECT_NE(reticle->EnergizeSkill(), nullptr);  // the aiming object
  mine->HandlePointer(InputEvent::Pointer(InputKind::PointerUp, {600, 1000}));
  EXPECT_EQ(reticle->CurSkillId, -1);
  // One hold gives one selection and one release; neither the move nor the second finger adds an
  // entry.
  EXPECT_EQ(aims, (std::vector<std::pair<bool, int>>{{true, 300}, {false, 300}}));
  EXPECT_EQ(mine->SelObj, nullptr);
  // A press on a window is the window's.
  WorldBase::OverWindow = [](glm::vec2) { return true; };
  aims.clear();
  mine->HandlePointer(InputEvent::Pointer(InputKind::PointerDown, {540, 900}));
  // OverWindow is static and would outlive this test, so a hook left in place would claim the
  // presses of later tests too.
  WorldBase::OverWindow = {};
  EXPECT_TRUE(aims.empty());
}

TEST_F(ModeBattle, MineTreasuresAreKeptForTheSettlementAndEveryEndIsSettled) {
  Save().mutable_mrole()->set_level(35);
  auto* mine = Begin<WorldMineField>(20000);
  const auto ids = TreasureItems(901);
  for (int i = 0; i < 20; ++i) Kill(901);
  Kill(902);
  Kill(999999);  // no such enemy
  auto& found = mine->m_MineSettInfo.ListRewardItemInfo;
  // Twenty kills of 901 and one of 902 leave a treasure each. The unknown id leaves none but still
  // counts as a kill, hence 21 treasures against a KillNum of 22.
  ASSERT_EQ(found.size(), 21u);
  // Stops before the 21st entry, which came from enemy 902 and need not be in the list of 901.
  for (int i = 0; i < 20; ++i) {
    EXPECT_NE(std::find(ids.begin(), ids.end(), found[i].ItemId), ids.end());
    // At role level 35 even a roll of 99 gives quality 3, as the quality test below shows.
    EXPECT_LE(found[i].ItemQuality, 3);
    EXPECT_EQ(found[i].ItemLevel, 1);
    EXPECT_EQ(found[i].ItemNum, 1);
  }
  EXPECT_EQ(mine->m_BattleInfo.KillNum, 22);
  FallShield();
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(mine->m_MineSettInfo.KillNum, 22);
  EXPECT_EQ(settled, 1);
  // A restart forgets the treasures of the abandoned attempt.
  EventMgr::Dispatch(EventDefine::UI_RestartWorld);
  // Gives the restart 20 frames of 0.05 s, one second, to take effect.
  Frames(20, 0.05f);
  EXPECT_TRUE(mine->m_MineSettInfo.ListRewardItemInfo.empty());
}

// Quality depends on both level and roll: a roll of 99 gives 1 at level 29 but 3 at level 35. Kill
// and sweep odds agree at the lower levels and part later: level 90 with a roll of 94 gives 5 for
// a kill and 6 for a sweep.
TEST(MineTreasure, QualityFollowsTheRoleLevel) {
  struct Case {
    int level, roll, kill, sweep;
  };
  for (Case c : {Case{29, 70, 0, 0}, Case{29, 99, 1, 1}, Case{35, 81, 2, 2}, Case{35, 99, 3, 3},
                 Case{59, 96, 5, 5}, Case{60, 97, 6, 6}, Case{90, 94, 5, 6}, Case{120, 92, 5, 6},
                 Case{150, 91, 6, 6}, Case{150, 5, 0, 0}}) {
    EXPECT_EQ(TreasureQuality(c.level, c.roll, TreasureOdds::Kill), c.kill) << c.level << " " << c.roll;
    EXPECT_EQ(TreasureQuality(c.level, c.roll, TreasureOdds::Sweep), c.sweep) << c.level << " " << c.roll;
  }
  EXPECT_EQ(TreasureItems(901).size(), 18u);
  EXPECT_EQ(TreasureItems(902).size(), 24u);
  EXPECT_EQ(TreasureItems(902)[4], 31001);
  // Item id 0 stands for an empty draw, so callers can tell that there is no treasure.
  EXPECT_EQ(DrawTreasure(903, 50, TreasureOdds::Kill).ItemId, 0);
}

// --- oil field ---

TEST_F(ModeBattle, WinningAnOilFieldMarksItsMineFieldExplored) {
  // Field 2 is the one that level 30201 belongs to: it lies 200 above 30001, and each field spans
  // 100 ids.
  GArch::MineFieldInfo* field = game->minefield.GetMineFieldInfo(2);
  ASSERT_NE(field, nullptr);
  field->set_state(1);
  auto* oil = Begin<WorldOilField>(30201);
  // 30512 is 511 above 30001, and whole hundreds give field 5; the remaining 11 does not matter.
  EXPECT_EQ(WorldOilField::MineFieldOf(30001 + 100 * 5 + 11), 5);
  FallShield();
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(field->state(), 1);
  // Play resumes after the defeat, so the same world can be settled a second time. The defeat left
  // the field's state at 1, and the victory is what turns it to 0.
  EventMgr::Dispatch(EventDefine::UI_PlayWorld, true);
  oil->bUI_Victory = true;
  Frame();
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
  EXPECT_EQ(field->state(), 0);
  EXPECT_EQ(settled, 2);
}

// Metal and energy of one kill: the range of each mode's rule at defence 120.
TEST_F(ModeBattle, KillsPayWhatEachModesRuleAllows) {
  struct Case {
    int scene, level, enemy;
    // Both ends are inclusive, and a 0, 0 pair demands that nothing is paid. In scene 3 a normal
    // enemy pays 2 to 3 metal and no energy, while ore pays 42 to 78 energy and no metal.
    int metalLo, metalHi, energyLo, energyHi;
  };
  // Normal 1, ore 50, elite 421, boss 1001.
  const Case cases[] = {
      {3, 10000, 1, 2, 3, 0, 0},   {3, 10000, 50, 0, 0, 42, 78},  {3, 10000, 421, 1, 2, 1, 2},
      {4, 20000, 1, 12, 22, 0, 0}, {4, 20000, 50, 0, 0, 60, 110}, {4, 20000, 1001, 8, 13, 8, 13},
      {6, 30201, 1, 4, 7, 0, 0},   {6, 30201, 50, 0, 0, 70, 130}, {6, 30201, 421, 8, 13, 8, 13},
  };
  for (const Case& c : cases) {
    // Enter is enough here, without Begin, because KillDrop is called directly. The casts give the
    // three branches of the conditional one common pointer type.
    WorldBattleBase* w = c.scene == 3   ? static_cast<WorldBattleBase*>(Enter<WorldInfinite>(c.level))
                         : c.scene == 4 ? static_cast<WorldBattleBase*>(Enter<WorldMineField>(c.level))
                                        : static_cast<WorldBattleBase*>(Enter<WorldOilField>(c.level));
    // The payout varies within its range, so one kill would prove little; twenty are drawn for
    // each case.
    for (int i = 0; i < 20; ++i) {
      // Drops add to the running totals, so both are zeroed to measure a single kill.
      w->m_BattleInfo.MetalNum = w->m_BattleInfo.EnergyNum = 0;
      w->KillDrop(glm::vec3(0), c.enemy, 120);
      EXPECT_GE(w->m_BattleInfo.MetalNum, c.metalLo) << c.scene << "/" << c.enemy;
      EXPECT_LE(w->m_BattleInfo.MetalNum, c.metalHi) << c.scene << "/" << c.enemy;
      EXPECT_GE(w->m_BattleInfo.EnergyNum, c.energyLo) << c.scene << "/" << c.enemy;
      EXPECT_LE(w->m_BattleInfo.EnergyNum, c.energyHi) << c.scene << "/" << c.enemy;
    }
    EventMgr::Dispatch(EventDefine::WorldExit);
    owned.reset();
    world = nullptr;
  }
}

}  // namespace
}  // namespace kestrune::battle

namespace kestrune::battle {
namespace {

// Runs the mode worlds on the full battle set-up, where enemies really spawn, and kills them
// through hit entities instead of made-up death events.
struct FullModeBattle : ModeBattle {
  FullModeBattle() : ModeBattle(true) {
    // A stand-in template for every enemy model the endless table uses.
    auto& baked = sim.GetBuffer<SpawnEntityPrefab>(sim.SingletonEntity<RandomSingleton>());
    // Tops the list up to 64 entries and keeps those already there.
    while (baked.size() < 64)
      baked.push_back(
          {sim.Create(ecs::Prefab{}, ecs::LocalTransform{}, ecs::LocalToWorld{}), glm::vec3(1), nullptr});
  }
  // The station's guns, as hits of overwhelming force on every enemy within reach.
  void GunDown() {
    // Targets are gathered first and hit afterwards, so no entity is created while the query is
    // still walking the storage.
    std::vector<ecs::Entity> targets;
    sim.Query<EnemyComp, ecs::LocalTransform>().ForEach(
        [&](ecs::Entity e, EnemyComp&, ecs::LocalTransform& t) {
          if (t.position.z < 300 && t.position.y < 1000) targets.push_back(e);
        });
    for (ecs::Entity e : targets) {
      EntityHurtComp hit;
      hit.hurtEntity = e;
      hit.targetEntity = e;
      // Large enough to kill in one hit, yet below the signed 32-bit limit of 2,147,483,647.
      hit.Attack = 2'000'000'000;
      sim.Create(hit, GemPropComp{});
    }
  }
};

// Two rounds past the table's fifty waves, every enemy shot down as it comes.
TEST_F(FullModeBattle, AnEndlessRunPassesFiftyWavesWithoutGrowing) {
  auto* endless = Begin<WorldInfinite>(10000);
  struct Size {
    size_t entities, commands, objects, listeners;
  };
  // Samples four places where leftovers of dead enemies would pile up: simulation entities, pooled
  // commands, registered objects and death listeners.
  auto size = [&] {
    return Size{sim.EntityCount(), CommandHelp::Instance().PooledCount(), EntityExtension::DicEntity().size(),
                static_cast<size_t>(EventMgr::Table().Count("EntityDead"))};
  };
  auto until = [&](int wave) {
    return FramesUntil(
        [&] {
          // Shooting inside the condition repeats it at every check, so enemies fall as they come
          // within reach and the shield survives the long run.
          GunDown();
          return endless->m_BattleInfo.SpawnNum >= wave;
        },
        20000, 0.05f);
  };
  ASSERT_TRUE(until(10));
  // The baseline is taken at wave 10 rather than at the start, when pools and lists have had time
  // to fill.
  const Size early = size();
  ASSERT_TRUE(until(56)) << "wave " << endless->m_BattleInfo.SpawnNum;
  ASSERT_TRUE(until(106)) << "wave " << endless->m_BattleInfo.SpawnNum;
  const Size late = size();
  EXPECT_GT(game->mainPlayer.AutoMuiti + game->mainPlayer.AutoTime, 1.f);  // the second round is stronger
  // Entities and pooled commands get some slack, because the number alive varies from moment to
  // moment. Objects and listeners must match exactly: even one left behind per wave would show up
  // as about 96 by wave 106.
  EXPECT_LE(late.entities, early.entities + 200);
  EXPECT_LE(late.commands, early.commands + 20);
  EXPECT_EQ(late.objects, early.objects);
  EXPECT_EQ(late.listeners, early.listeners);
  EXPECT_GT(endless->m_BattleInfo.KillNum, 100);
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(settled, 0);  // the shield held
}

}  // namespace
}  // namespace kestrune::battle
