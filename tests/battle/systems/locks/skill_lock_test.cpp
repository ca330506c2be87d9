/*
 * Checks how one system answers two kinds of skill request, both held as components on entities.
 * The fixture builds a world with that system and places enemies with colliders; the tests create
 * requests, run the frame and read the outcome. A Single_SkillLockComp is answered in place with
 * three positions and crowd counts, while a GetSkillPosComp is consumed and leaves a
 * SkillEffectComp at the landing point.
 */
#include "battle/systems/locks/skill_lock.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "battle/bridge/collision_def.h"
#include "battle/bridge/components/enemies.h"
#include "battle/bridge/components/links.h"
#include "battle/bridge/components/records.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"
#include "platform/physics/bodies.h"

namespace kestrune::battle {
namespace {

using ecs::Entity;

struct SkillLock : testing::Test {
  ecs::World w;
  CommandHelp queue;
  SimulationFrame frame{w, queue};

  SkillLock() {
    BakeSpawnAuthoring(w, {}, {}, 5);
    AddSkillLockSystem(frame);
    w.Add(frame.commands().TagEntity, TagWorldStartComp{});
  }
  Entity Enemy(glm::vec3 p) {
    ecs::LocalToWorld pose;
    pose.position = p;
    Entity e = w.Create(ecs::LocalTransform{p}, pose, EnemyComp{});
    w.Add(e, physics::PhysicsCollider{physics::Collider::Sphere({}, 1, CollisionDef::CollisionFilterEnemy)});
    return e;
  }
  Entity Boss(glm::vec3 p) {
    Entity e = Enemy(p);
    // A boss carries the elite mark as well, so a search by that mark meets it too.
    w.Add(e, EnemyBossComp{});
    w.Add(e, EnemyEliteComp{});
    return e;
  }
  Entity Elite(glm::vec3 p) {
    Entity e = Enemy(p);
    w.Add(e, EnemyEliteComp{});
    return e;
  }
};

// Ahead means a smaller z. The boss at 200 fills slot 0 and the elite at 100 slot 1, whose count
// of 2 includes the neighbour at 110.
TEST_F(SkillLock, LaterSlotsTakeOnlyEnemiesAheadOfEarlierOnes) {
  Boss({0, 5, 200});
  Elite({0, 5, 100});
  Enemy({0, 5, 300});   // behind the elite: slot 2 stays empty
  Enemy({0, 0, 50});    // on the ground: never taken
  Enemy({0, 5, -100});  // at the station line: ignored
  Enemy({10, 5, 110});  // near the elite, adds to its crowd
  Entity a = w.Create(Single_SkillLockComp{});
  Entity b = w.Create(Single_SkillLockComp{});
  frame.Update(0.02f);
  // Both requests expect the same answer: serving one does not use up the targets.
  for (Entity r : {a, b}) {
    auto s = w.Get<Single_SkillLockComp>(r);
    EXPECT_EQ(s.Position0, glm::vec3(0, 5, 200));
    EXPECT_EQ(s.Num0, 1);
    EXPECT_EQ(s.Position1, glm::vec3(0, 5, 100));
    EXPECT_EQ(s.Num1, 2);
    EXPECT_EQ(s.Position2, glm::vec3(0.f));
    EXPECT_EQ(s.Num2, 0);
  }
}

TEST_F(SkillLock, FirstOfEquallyAdvancedBossesWins) {
  Boss({-20, 5, 80});
  Boss({20, 5, 80});
  Entity r = w.Create(Single_SkillLockComp{});
  frame.Update(0.02f);
  EXPECT_EQ(w.Get<Single_SkillLockComp>(r).Position0, glm::vec3(-20, 5, 80));
}

// On a clear path of 100 the skill lands at 30.
TEST_F(SkillLock, SkillLandsAtTheFirstContactOrAThirdOfTheWay) {
  w.Create(GetSkillPosComp{301, {0, 0, 0}, {0, 0, 100}});
  frame.Update(0.02f);
  auto free = w.Query<SkillEffectComp>().Entities();
  ASSERT_EQ(free.size(), 1u);
  EXPECT_LT(glm::distance(w.Get<SkillEffectComp>(free[0]).Position, glm::vec3(0, 0, 30)), 1e-4f);
  EXPECT_EQ(w.Query<GetSkillPosComp>().Count(), 0u);
  // Leaves the second skill's effect as the only one the later query can find.
  w.Destroy(free[0]);

  Enemy({0, 0, 50});
  w.Create(GetSkillPosComp{302, {0, 0, 0}, {0, 0, 100}});
  frame.Update(0.02f);
  auto hit = w.Get<SkillEffectComp>(w.Query<SkillEffectComp>().Entities().at(0));
  EXPECT_EQ(hit.SkillId, 302);
  EXPECT_NEAR(hit.Position.z, 49.f, 1e-3f);  // the enemy's surface, not its centre
}

}  // namespace
}  // namespace kestrune::battle
