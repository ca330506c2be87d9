#include <gtest/gtest.h>

#include "battle/bridge/components/enemies.h"
#include "battle/objects/enemies/boss_attack.h"
#include "battle/objects/enemies/boss_dead_mono.h"
#include "battle/objects/enemies/enemy_components.h"
#include "battle/objects/enemies/enemy_objects.h"
#include "battle/systems/world/world_systems.h"
#include "battle_fixture.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/timer/timer_component.h"
#include "platform/ecs/transform.h"
#include "platform/render/components/model_view.h"

namespace kestrune::battle {
namespace {

using testing_support::BattleFixture;

// An enemy turret as the turret family makes it: it records its lock type and switches.
class FakeTurret : public EntityBase, public IEnemyTurret {
 public:
  // -1 marks a turret whose lock type was not set; the boss is expected to set 0.
  int lockType = -1;
  std::vector<bool> switches;
  FakeTurret() {
    EntityGroup = "BossEmpty";
    PrefabPath = kBossEmptyPrefab;
  }
  void SetLockTargetType(int t) override { lockType = t; }
  void AddListener() override {
    // Keeps every switch in order, so a test sees repeated calls as well as the last state.
    ListenEvent(scope(), EntityEvent::TurretEnable, [this](bool on) { switches.push_back(on); });
  }
};

struct Enemies : BattleFixture {
  int64_t now_ms = 0;
  // The timer reads the clock through this function, so its time moves only when a test changes
  // now_ms.
  TimerComponent timer{[this] { return now_ms; }};
  std::vector<int> turretsMade;
  Scope worldListens;
  Enemies() {
    // Commands stay pending for the test to read; removals are queued as a world queues them.
    runSimulation = false;
    Listen(worldListens, EventDefine::RemoveEntity, [](uint64_t id) { EntityExtension::RemoveEntity(id); });
    // The parts are copied and put back with just the timer replaced.
    GameAppParts parts = GameApp::Installed();
    parts.timer = &timer;
    GameApp::Install(parts);
    EntityExtension::WorldRun = [] { return true; };
    // Takes the place of the turret family's maker. It records the level of each request, also
    // when registration fails and null is returned.
    EnemyTurrets() = [this](int configId, int level) -> EntityBase* {
      turretsMade.push_back(level);
      auto* t = EntityExtension::SetEntity(EntityExtension::Take<FakeTurret>(), configId);
      if (t) EntityExtension::Show(*t);
      return t;
    };
  }
  // The maker captures this fixture, so it must not outlive it.
  ~Enemies() override { EnemyTurrets() = nullptr; }
  // The clock moves first, so callbacks that fall due run before the frame; queued removals run
  // last, when no object is being updated. A dt of 0.5 adds 500 ms. Plain frames do not move the
  // clock.
  void Step(float dt = 0.02f) {
    now_ms += static_cast<int64_t>(dt * 1000);
    timer.Update();
    Frame(dt);
    EntityExtension::LateRemoveEntity();
  }
  // A wave's boss row as the spawner posts it, with its entity in the simulation.
  ecs::Entity BossEntity(uint8_t groupType = 3) {
    EnemyMoveComp move;
    move.GroupType = groupType;
    return sim.Create(move, ecs::LocalTransform{});
  }
  // The attack value of 77 is easy to recognise again in the fire command that the boss posts.
  ctoe_SpawnWave Wave(int configId, uint8_t attackType, float hp = 1000) {
    ctoe_SpawnWave w;
    w.SpawnWaveComp.EnemyComp.ConfigId = configId;
    w.SpawnWaveComp.EnemyComp.HP = hp;
    w.SpawnWaveComp.AttackComp.AttackType = attackType;
    w.SpawnWaveComp.AttackComp.Attack = 77;
    return w;
  }
  // Position and simulation entity are set before the hull appears. The wait uses plain frames, so
  // now_ms is still 0 when a test begins its attack.
  EnemyBoss* Boss(int configId, uint8_t attackType, ecs::Entity e, glm::vec3 at = {0, 0, 100}) {
    EnemyBoss* boss = CreateBoss(configId, 10, 0);
    boss->SetPosition(at);
    boss->SetECSEntity(e, Wave(configId, attackType));
    EXPECT_TRUE(FramesUntil([&] { return boss->SceneNode() != nullptr; }));
    return boss;
  }
  template <class C>
  size_t PendingCount() {
    return Pending<C>().size();
  }
};

TEST_F(Enemies, EachFamilyPicksItsTemplateByConfigurationId) {
  struct Case {
    int id;
    const char* group;
  };
  // 1037 and 1038 sit on either side of an edge: the first still has a hull of its own, the second
  // falls back to the empty one.
  for (Case c : {Case{1001, "ProtonLegacy8"},
                 {1037, "ProtonLegacy8"},
                 {1005, "ProtonLegacy11"},
                 {1038, "BossEmpty"},
                 {1040, "P_CraizanStar16"},
                 {1053, "P_CraizanStar14"},
                 {1150, "Boss_Cube"},
                 {1204, "P_CraizanStar3"}})
    EXPECT_EQ(TakeBoss(c.id)->EntityGroup, c.group) << c.id;
  EXPECT_EQ(TakeTreasure(901)->EntityGroup, "EnemyTreasure1");
  auto plain = TakeTreasure(900);
  EXPECT_EQ(plain->EntityGroup, "EnemyTreasure");
  EXPECT_EQ(plain->PrefabPath, kBossEmptyPrefab);
  EXPECT_EQ(TakeFortress(2002)->PrefabPath, "Assets/Res/HotRes/Weapons/Fortress/Fortress3");

  // A boss that showed one template and went back to the pool starts from the empty hull.
  auto boss = TakeBoss(1002);
  EXPECT_EQ(boss->EntityGroup, "ProtonLegacy11");
  boss->Create(1002);
  EntityBase::Pool().Release(std::move(boss));
  // 1039 also falls back to the empty hull, so a reused boss that kept the template of 1002 would
  // be caught here.
  EXPECT_EQ(TakeBoss(1039)->PrefabPath, kBossEmptyPrefab);
}

TEST_F(Enemies, OnlyBossesAttackingAboveOneHundredBindTheirAttack) {
  // 101 is the first value above the limit and 255 the largest the byte holds; 2 stands for the
  // types below.
  for (uint8_t type : {101, 102, 255, 2}) {
    EnemyBoss* boss = CreateBoss(1002, 5, 0);
    ecs::Entity e = BossEntity();
    boss->SetECSEntity(e, Wave(1002, type));
    ASSERT_NE(boss->m_attackComp, nullptr);
    // The attack component exists for every type, and the difference is whether it knows the
    // simulation entity. The boss component on the next line is bound in each case.
    EXPECT_EQ(boss->m_attackComp->EcsEntity == e, type > 100) << int(type);
    EXPECT_EQ(boss->m_bossComp->EcsEntity, e);
  }
}

TEST_F(Enemies, ABossMountsItsTurretsShowsItsBarAndBreaksUpWhenItsEntityDies) {
  std::vector<std::pair<uint64_t, bool>> bars;
  std::vector<float> fills;
  std::vector<bool> bossBar;
  Scope s;
  Listen(s, EventDefine::UI_Boold, [&](uint64_t id, scene::Node*, float, bool show) {
    bars.push_back({id, show});
  });
  Listen(s, EventDefine::UI_BooldHp, [&](uint64_t, float f) { fills.push_back(f); });
  Listen(s, EventDefine::UI_ShowBossBlood,
         [&](EntityRef, float, std::string, bool show) { bossBar.push_back(show); });

  ecs::Entity e = BossEntity();
  EnemyBoss* boss = Boss(1031, 2, e);  // its row lists turrets 1 and 2
  uint64_t id = boss->Id;
  // The list holds levels, not ids: two turrets were asked for, both at level 8.
  EXPECT_EQ(turretsMade, (std::vector<int>{8, 8}));
  ASSERT_EQ(boss->m_PlatfromComp->ListTurret.size(), 2u);
  EXPECT_EQ(bars, (std::vector<std::pair<uint64_t, bool>>{{id, true}}));
  EXPECT_EQ(bossBar, std::vector<bool>{true});

  // 250 against the wave's 1000 HP fills the bar to 0.25. The next event names another entity and
  // must leave the bar alone, hence a single fill.
  EventMgr::Dispatch(EventDefine::BossDamageNum, Ref(e), 250.f, 10.f, 0);
  EventMgr::Dispatch(EventDefine::BossDamageNum, EntityRef{99, 1}, 100.f, 10.f, 0);
  EXPECT_EQ(fills, std::vector<float>{0.25f});

  auto* turret = dynamic_cast<FakeTurret*>(EntityExtension::GetEntity(boss->m_PlatfromComp->ListTurret[0]));
  ASSERT_NE(turret, nullptr);
  EXPECT_EQ(turret->lockType, 0);
  // A death elsewhere must not switch off this boss's turrets.
  EventMgr::Dispatch(EventDefine::EntityDead, EntityRef{99, 1}, true, glm::vec3(0), 1031, 1.f);
  EXPECT_TRUE(turret->switches.empty());
  EventMgr::Dispatch(EventDefine::EntityDead, Ref(e), true, glm::vec3(0), 1031, 1.f);
  EXPECT_EQ(turret->switches, std::vector<bool>{false});
  EXPECT_EQ(bars.back(), (std::pair<uint64_t, bool>{id, false}));
  EXPECT_EQ(bossBar.back(), false);

  // The death script blasts and dissolves the hull, then the boss and its turrets go.
  auto* mono = boss->SceneNode()->Get<BossDeadMono>();
  ASSERT_NE(mono, nullptr);
  EXPECT_TRUE(mono->m_bDead);
  Step(0.5f);
  auto* hull = boss->SceneNode()->FindDeep("Hull")->Get<render::ModelView>();
  EXPECT_TRUE(FramesUntil([&] { return hull->values().cutout > 0.3f; }, 200));
  // The id is copied now, because the turret object goes together with the boss and could not be
  // asked afterwards.
  uint64_t turretId = turret->Id;
  // Steps are used instead of frames so that the queued removal is carried out; 200 of them bound
  // the wait.
  for (int i = 0; i < 200 && EntityExtension::GetEntity(id); ++i) Step();
  EXPECT_EQ(EntityExtension::GetEntity(id), nullptr);
  EXPECT_EQ(EntityExtension::GetEntity(turretId), nullptr);
}

TEST_F(Enemies, WithoutADeathScriptBossesAndTreasuresGoAtOnceAndAFortressStaysAWreck) {
  struct Case {
    const char* kind;
    bool dead, removed;
  };
  for (Case c : {Case{"boss", true, true}, {"treasure", false, true}, {"fortress", true, false}}) {
    std::string kind = c.kind;
    std::unique_ptr<EntityBase> object = kind == "boss"       ? TakeBoss(1001)
                                         : kind == "treasure" ? TakeTreasure(901)
                                                              : TakeFortress(2000);
    // The empty template carries no death script, so each object takes its path without one. It is
    // set before registration, ahead of the hull being loaded.
    object->PrefabPath = kBossEmptyPrefab;
    object->EntityGroup = "BossEmpty";
    EntityBase* e = EntityExtension::SetEntity(std::move(object), kind == "boss"       ? 1001
                                                                  : kind == "treasure" ? 901
                                                                                       : 2000);
    ASSERT_NE(e, nullptr);
    EntityExtension::Show(*e);
    ASSERT_TRUE(FramesUntil([&] { return e->SceneNode() != nullptr; }));
    ecs::Entity entity = BossEntity();
    // One of the three casts matches in each round, and each kind takes its entity in its own way.
    if (auto* b = dynamic_cast<EnemyBoss*>(e)) b->SetECSEntity(entity, Wave(1001, 1));
    if (auto* t = dynamic_cast<EnemyTreasure*>(e)) t->SetECSEntity(entity, Wave(901, 0));
    if (auto* f = dynamic_cast<EnemyFortress*>(e)) f->SetECSEntity(entity, 100);
    int dead = 0, gone = 0;
    Scope listens;
    e->ListenEvent(listens, EntityEvent::Dead, [&] { ++dead; });
    e->ListenEvent(listens, EntityEvent::EntityRemove, [&] { ++gone; });
    uint64_t id = e->Id;
    EventMgr::Dispatch(EventDefine::EntityDead, Ref(entity), false, glm::vec3(0), 0, 0.f);
    // EntityRemove is sent for all three, even for the fortress that stays, so whether an object
    // is gone is judged by the registry after the step.
    EXPECT_EQ(gone, 1) << c.kind;
    EXPECT_EQ(dead, c.dead ? 1 : 0) << c.kind;
    // The listeners end before the step that may remove the object they listen to.
    listens.End();
    Step();
    EXPECT_EQ(EntityExtension::GetEntity(id) == nullptr, c.removed) << c.kind;
  }
}

TEST_F(Enemies, TheDeathScriptBlastsOnceTwiceThriceUntilItsPointsRunOut) {
  scene::Node* n = stage.NewRoot("Wreck");
  auto& mono = n->Add<BossDeadMono>();
  for (int i = 0; i < 4; ++i) mono.pointNames.push_back(n->NewChild("P" + std::to_string(i))->name());
  mono.m_SpeedScale = 1;
  mono.m_DisappearTime = 1;
  // The node has to outlast the dissolve, so that the flag can still be read at the end.
  mono.m_bDestroy = false;
  Frame();
  mono.Init(nullptr);
  mono.Dead();
  // The script takes each used point off its list, so the blasts so far are the four points less
  // those left.
  auto blasts = [&] { return 4 - static_cast<int>(mono.m_ListTran.size()); };
  struct Case {
    float until;
    int blasts;
  };
  float t = 0;
  // The counts grow by one, then by two; the third round would take three, but one point is left,
  // which makes four.
  for (Case c : {Case{0.09f, 0}, {0.12f, 1}, {0.52f, 3}, {1.02f, 4}}) {
    while (t < c.until) {
      Frame(0.01f);
      t += 0.01f;
    }
    EXPECT_EQ(blasts(), c.blasts) << c.until;
  }
  // The dissolve began at 0.8 s and lasts one second.
  while (t < 1.78f) {
    Frame(0.01f);
    t += 0.01f;
  }
  EXPECT_TRUE(mono.m_bDead);
  // Two frames of 0.05 s pass 1.8 s, the end of the dissolve, and the script clears its flag.
  Frame(0.05f);
  Frame(0.05f);
  EXPECT_FALSE(mono.m_bDead);
}

TEST_F(Enemies, AttackingBossesHaltInRangeAndMoveOnAfterwards) {
  ecs::Entity e = BossEntity(3);
  EnemyBoss* boss = Boss(1002, 101, e, {0, 0, 500});  // laser, cool time 5
  BossAttackComp* attack = boss->m_attackComp;
  attack->Range = 150;  // the table's balance may move; the rule is what is tested
  EXPECT_GE(attack->CoolTime, 4.f);
  EXPECT_LE(attack->CoolTime, 6.f);
  // A halt adds 100 to the group type, so 3 becomes 103. The second call shows that it is added
  // once and does not reach 203.
  attack->SetMove(false);
  attack->SetMove(false);
  EXPECT_EQ(sim.Get<EnemyMoveComp>(e).GroupType, 103);
  attack->SetMove(true);
  EXPECT_EQ(sim.Get<EnemyMoveComp>(e).GroupType, 3);

  // Far beyond the cool time, so the distance alone holds back the shot.
  attack->CurAttackTime = 100;
  attack->Update(0.02f);
  EXPECT_EQ(PendingCount<ctoe_Fire>(), 0u);  // out of range
  boss->SetPosition({0, 0, 150});
  attack->Update(0.02f);
  ASSERT_EQ(PendingCount<ctoe_Fire>(), 1u);
  EXPECT_EQ(Pending<ctoe_Fire>()[0]->Attack, 77);
  EXPECT_EQ(Pending<ctoe_Fire>()[0]->AttackerId, boss->Id);
  EXPECT_EQ(sim.Get<EnemyMoveComp>(e).GroupType, 103);
  // The update that fires already counts its own step, leaving 2.98 s.
  EXPECT_NEAR(attack->CurFireTime, 3.f - 0.02f, 1e-5f);  // the sweep's three seconds run from now

  // The simulation reports the laser ended: the attack stops at the next update.
  EventMgr::Dispatch(EventDefine::EntityHitPosition, boss->Id, glm::vec3(0, 0, 20), uint8_t(1));
  attack->Update(0.02f);
  EXPECT_EQ(PendingCount<ctoe_DestroyBullet>(), 1u);
  // Zero means no effect is held; both ids are cleared when the laser stops.
  EXPECT_EQ(attack->hitEffect, 0u);
  EXPECT_EQ(attack->MuzzleEffect, 0u);
}

TEST_F(Enemies, ABoltVolleyFiresThreeBoltsOnTheWallClockAtTheStation) {
  EnemyBoss* boss = Boss(1003, 102, BossEntity(), {0, 0, 100});
  BossAttackComp* attack = boss->m_attackComp;
  attack->Range = 150;
  attack->CurAttackTime = 100;
  attack->Update(0.02f);
  // The update that starts the volley fires nothing itself; the bolts hang on the timer.
  ASSERT_EQ(PendingCount<ctoe_Fire>(), 0u);
  // The bolts fall due at 600, 1200 and 1800 ms, and 3000 shows that no fourth follows. Neither
  // the attack nor a frame is updated in this loop, so the timer alone brings them.
  for (int64_t at : {599, 601, 1201, 1801, 3000}) {
    now_ms = at;
    timer.Update();
    size_t expect = at < 600 ? 0 : at < 1200 ? 1 : at < 1800 ? 2 : 3;
    EXPECT_EQ(PendingCount<ctoe_Fire>(), expect) << at;
  }
  ASSERT_EQ(PendingCount<ctoe_Fire>(), 3u);
  // The bolt's forward direction is compared with the line from where it starts to the point (0,
  // 5, -100); a dot product of 1 means they agree.
  glm::vec3 aim = Pending<ctoe_Fire>()[0]->Rotation * glm::vec3(0, 0, 1);
  glm::vec3 want = glm::normalize(glm::vec3(0, 5, -100) - Pending<ctoe_Fire>()[0]->Position);
  EXPECT_NEAR(glm::dot(aim, want), 1.f, 1e-4f);
}

TEST_F(Enemies, AHaltForGoodNeverFiresOrMovesAgain) {
  ecs::Entity e = BossEntity(0);
  EnemyBoss* boss = Boss(1001, 255, e, {0, 0, 10});
  BossAttackComp* attack = boss->m_attackComp;
  attack->AttackType = 255;
  attack->Fire();
  // The fire time is set far below zero, and the group type goes from 0 to 100.
  EXPECT_FLOAT_EQ(attack->CurFireTime, -100.f);
  EXPECT_EQ(sim.Get<EnemyMoveComp>(e).GroupType, 100);
  // Further calls neither post a shot nor add another 100.
  for (int i = 0; i < 5; ++i) attack->Fire();
  EXPECT_EQ(PendingCount<ctoe_Fire>(), 0u);
  EXPECT_EQ(sim.Get<EnemyMoveComp>(e).GroupType, 100);
}

TEST_F(Enemies, RelicBossesHaltAndAlwaysMoveOn) {
  struct Case {
    int before, halted, after;
  };
  // A move type of 0 halts as 1, while 2 stays 2. Moving on gives 0 for both, so the earlier type
  // is not restored.
  for (Case c : {Case{0, 1, 0}, {2, 2, 0}}) {
    RelicEnemyMoveComp move;
    move.MoveType = c.before;
    ecs::Entity e = sim.Create(move);
    EnemyBoss* boss = CreateBoss(1, 5, 1);  // a flocking enemy's row
    ctoe_RelicSpawnWave w;
    w.SpawnRelicComp.AttackComp.AttackType = 101;
    boss->SetRelicECSEntity(e, w);
    boss->m_RelicattackComp->SetMove(false);
    EXPECT_EQ(sim.Get<RelicEnemyMoveComp>(e).MoveType, c.halted);
    boss->m_RelicattackComp->SetMove(true);
    EXPECT_EQ(sim.Get<RelicEnemyMoveComp>(e).MoveType, c.after);
  }
}

TEST_F(Enemies, AFortressPostsItsEntityAndATreasureFieldSizedByItsPlace) {
  struct Case {
    int index, pieces;
  };
  // The indices test the edges: 0 to 3 give 5 pieces, 4 to 7 give 15, and 8 gives 30.
  for (Case c : {Case{0, 5}, {3, 5}, {4, 15}, {7, 15}, {8, 30}}) {
    EnemyFortress* f = CreateFortress(2000, 3, c.index);
    ASSERT_TRUE(FramesUntil([&] { return !Pending<ctoe_CreateTreasureBg>().empty(); }));
    EXPECT_EQ(Pending<ctoe_CreateTreasureBg>().back()->createTreasureBgComp.num, c.pieces);
    ASSERT_FALSE(Pending<ctoe_CreateFortress>().empty());
    EXPECT_EQ(Pending<ctoe_CreateFortress>().back()->enemyFortress, f);
    // 20000 plus 4000 for each of the 3 levels passed above, so 32000.
    EXPECT_FLOAT_EQ(Pending<ctoe_CreateFortress>().back()->EnemyComp.HP, 20000 + 4000 * 3);
    // Each command is released before the list of pointers is cleared. Leftovers would end the
    // next round's wait at once with the old command.
    for (auto* cmd : CommandHelp::Instance().Pending()) CommandHelp::Instance().Release(*cmd);
    CommandHelp::Instance().Pending().clear();
  }
}

}  // namespace
}  // namespace kestrune::battle
