/*
 * Checks how an enemy leaves the battle: the shrinking of a killed one, the flagging of group
 * members past the defence line with the clean-up of their empty root, and the one-time rescale of
 * a collider. The tests build entities by hand in the fixture's world, then run either a whole
 * frame or just the Initialization group and read the components back.
 */
#include "battle/bridge/components/render.h"
#include "battle/systems/enemies/enemy_fixture.h"
#include "platform/physics/bodies.h"

namespace kestrune::battle::enemies {
namespace {

struct LifeCycle : EnemyFrame {};

TEST_F(LifeCycle, AKilledEnemyShrinksAndGoesEvenWhilePaused) {
  EnemyDeadComp dead;
  dead.delayTime = 1.2f;
  dead.surfaceNormal = {0, 0, -5};
  dead.deadMaterialID = 42;
  ecs::Entity e = w.Create(ecs::LocalTransform{}, ecs::LocalToWorld{}, EnemyComp{}, dead,
                           physics::PhysicsVelocity{}, physics::PhysicsMass{}, RenderMaterialComp{7});
  Play(false);
  frame.Update(0.f);
  EXPECT_EQ(w.Get<RenderMaterialComp>(e).MaterialId, 42);  // it dies in the material of its death
  std::vector<float> scales;
  int frames = 0;
  // The limit of 20 ends the loop if the enemy never goes. With a delayTime of 1.2 s and steps of
  // 0.1 s it must be gone in update 12.
  while (w.Exists(e) && frames < 20) {
    frame.Update(0.1f);
    ++frames;
    if (w.Exists(e)) scales.push_back(w.Get<ecs::LocalTransform>(e).scale);
  }
  EXPECT_EQ(frames, 12);
  ASSERT_GE(scales.size(), 3u);
  // The scale is the square of the time left over 1.2, taken before the step is counted off: (1.2
  // / 1.2)² = 1, (1.1 / 1.2)² = 0.8403, (1.0 / 1.2)² = 0.6944.
  EXPECT_NEAR(scales[0], 1.0f, 1e-5f);
  EXPECT_NEAR(scales[1], 0.8403f, 1e-3f);
  EXPECT_NEAR(scales[2], 0.6944f, 1e-3f);
}

TEST_F(LifeCycle, GroupsLoseEmptyRootsAndFlagMembersPastTheLine) {
  ecs::Entity root = w.Create(ecs::LocalTransform{}, ecs::LocalToWorld{}, EnemyGroupComp{});
  auto member = [&](float z, bool dying) {
    ecs::LocalToWorld pose;
    pose.position = {0, 0, z};
    ecs::Entity e = w.Create(ecs::LocalTransform{{0, 0, z}}, pose, EnemyComp{});
    if (dying) w.Add(e, EnemyDeadComp{5.f});
    w.SetParent(e, root);
    return e;
  };
  // The line is at z = -400 and standing on it is not past it, hence the pair -400 and -400.01.
  ecs::Entity on_line = member(-400.f, false), past = member(-400.01f, false), dying = member(-450.f, true);
  frame.Initialization().OnUpdate(w);
  EXPECT_FALSE(w.Has<DestroyEntityComp>(on_line));
  EXPECT_TRUE(w.Has<DestroyEntityComp>(past));
  EXPECT_FALSE(w.Has<DestroyEntityComp>(dying));
  for (ecs::Entity e : {on_line, past, dying}) w.Destroy(e);
  EXPECT_TRUE(w.Exists(root));
  frame.Initialization().OnUpdate(w);
  EXPECT_FALSE(w.Exists(root));
}

TEST_F(LifeCycle, ColliderRescaleRequestsRunOnce) {
  struct Case {
    uint8_t type;
    float radius;
  };
  for (Case k : {Case{2, 3.f}, Case{1, 2.f}, Case{3, 2.f}}) {
    // A radius of 2 scaled by 1.5 gives 3 for type 2, while types 1 and 3 keep 2. The request
    // component goes in all three cases.
    auto shared = physics::Collider::Sphere({0, 0, 0}, 2.f);
    ecs::Entity e = w.Create(ecs::LocalTransform{}, physics::PhysicsCollider{shared},
                             EnemyColliderScaleComp{k.type, 1.5f});
    frame.Initialization().OnUpdate(w);
    EXPECT_FALSE(w.Has<EnemyColliderScaleComp>(e));
    EXPECT_FLOAT_EQ(w.Get<physics::PhysicsCollider>(e).value->radius, k.radius) << int(k.type);
    EXPECT_EQ(shared->radius, 2.f);  // the template's own collider stays
  }
}

}  // namespace
}  // namespace kestrune::battle::enemies
