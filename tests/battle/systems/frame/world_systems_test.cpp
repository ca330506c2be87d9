#include "battle/bridge/components/drops.h"
#include "battle/systems/frame/battle_frame_fixture.h"

namespace kestrune::battle::testing_support {
namespace {

struct ShieldFields : BattleFrameFixture {
  // A station shield: a large trigger sphere on the force-field layer.
  ecs::Entity Shield(glm::vec3 at, float shield, int attack = 10) {
    ecs::LocalToWorld pose;
    pose.position = at;
    ForceFieldComp f;
    f.StatisticsIndex = 2;
    f.Id = 900;
    f.Attack = attack;
    f.Shield = shield;
    ecs::Entity e = w.Create(ecs::LocalTransform{at}, pose, f, ForceFieldRunComp{});
    w.Add(e, physics::PhysicsCollider{
                 physics::Collider::Sphere({}, 50.f, CollisionDef::CollisionFilterForceField)});
    w.AddBuffer<physics::TriggerEvent>(e);
    return e;
  }
  ecs::Entity Mover(glm::vec3 at, int attack) {
    ecs::Entity e = Enemy(at, {1, 0, 1000.f, 0, 1.f, attack});
    EnemyMoveComp m;
    m.RotateType = uint8_t(eRotateType::None);
    w.Add(e, m);
    return e;
  }
};

TEST_F(ShieldFields, AnEnemyTouchingAFieldShakesIsHurtAndRamsOnlyWithAnAttack) {
  ecs::Entity shield = Shield({0, 0, 0}, 1000.f);
  ecs::Entity harmless = Mover({0, 0, 40}, 0);
  ecs::Entity rammer = Mover({20, 0, 30}, 300);
  Run(3);
  for (ecs::Entity e : {harmless, rammer}) {
    EXPECT_EQ(w.Get<EnemyMoveComp>(e).MoveType, uint8_t(eMoveType::Shake));
    EXPECT_EQ(w.Get<EnemyEnterForceFieldComp>(e).collEntity, shield);
  }
  EXPECT_FALSE(w.Has<EnemyAttackForceFiledComp>(harmless));
  EXPECT_TRUE(w.Has<EnemyAttackForceFiledComp>(rammer));
  // Each is hurt once on contact; the ram costs the shield its attack less the defence floor.
  EXPECT_EQ(seen.damage.size(), 2u);
  ASSERT_FALSE(seen.flickers.empty());
  EXPECT_FLOAT_EQ(w.Get<ForceFieldComp>(shield).Shield, 700.f);
}

// An enemy left shaking in a field is hurt again each second it stays, and not in between.
TEST_F(ShieldFields, AnEnemyStayingInAFieldIsHurtOnceEachSecond) {
  Shield({0, 0, 0}, 1e6f);
  Mover({0, 0, 40}, 0);
  Run(3);
  EXPECT_EQ(seen.damage.size(), 1u);
  Run(40);
  EXPECT_EQ(seen.damage.size(), 1u);
  Run(20);
  EXPECT_EQ(seen.damage.size(), 2u);
  Run(50);
  EXPECT_EQ(seen.damage.size(), 3u);
}

TEST_F(ShieldFields, ABrokenShieldGoesAndReleasesItsAttackers) {
  ecs::Entity shield = Shield({0, 0, 0}, 100.f);
  ecs::Entity rammer = Mover({0, 0, 30}, 300);
  Run(4);
  EXPECT_EQ(seen.shields_destroyed, (std::vector<uint64_t>{900}));
  EXPECT_FALSE(w.Exists(shield));
  EXPECT_FALSE(w.Has<EnemyAttackForceFiledComp>(rammer));
  const EnemyMoveComp& m = w.Get<EnemyMoveComp>(rammer);
  EXPECT_EQ(m.MoveType, uint8_t(eMoveType::Line));
  EXPECT_FLOAT_EQ(m.Velocity, 20.f);
}

// Locks are chosen before the frame's hits are applied; an answer naming an enemy that died
// in the same frame is asked again, an answer naming nobody is dropped.
TEST_F(BattleFrameFixture, LockAnswersSkipTheDeadAndEmptyRequestsGo) {
  ecs::Entity e = Enemy({0, 0, 100}, {1, 0, 10.f, 0, 1.f});
  Hit(e, 100);
  Multi_TurretLockComp multi;
  multi.LockRadius = 1000;
  multi.LockNum = 3;
  ecs::Entity m = w.Create(multi, CToEComponent{});
  w.AddBuffer<LockEntityBuffer>(m);
  Single_TurretLockComp single;
  single.LockRadius = 1000;
  ecs::Entity near = w.Create(single, CToEComponent{});
  single.TurretPosition = {5000, 0, 0};
  ecs::Entity far = w.Create(single, CToEComponent{});
  Step();
  ASSERT_EQ(seen.deaths.size(), 1u);
  EXPECT_TRUE(seen.multi_locks.empty());
  EXPECT_TRUE(seen.single_locks.empty());
  EXPECT_EQ(w.Get<Single_TurretLockComp>(near).Entity, e);
  EXPECT_TRUE(w.GetBuffer<LockEntityBuffer>(m).empty());
  Step();
  EXPECT_FALSE(w.Exists(far));
}

TEST_F(BattleFrameFixture, ACaughtDropDriftsOutThenFliesHomeAndIsPickedUp) {
  w.Singleton<GlobalValueComponent>().MainPositon = glm::vec3(0.f);
  ecs::Entity drop =
      w.Create(ecs::LocalTransform{{0, 0, 30}}, DropItemComp{5, 1}, DropItemMoveComp{{0, 0, 300}, 0.2f});
  float farthest = 0;
  for (int i = 0; i < 40 && w.Exists(drop); ++i) {
    Step();
    if (w.Exists(drop)) farthest = std::max(farthest, w.Get<ecs::LocalTransform>(drop).position.z);
  }
  EXPECT_FALSE(w.Exists(drop));
  EXPECT_GT(farthest, 50.f);
  EXPECT_EQ(seen.picked, (std::vector<std::pair<int, int>>{{1, 5}}));
}

}  // namespace
}  // namespace kestrune::battle::testing_support
