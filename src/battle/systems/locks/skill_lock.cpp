/*
 * Answers two kinds of skill request. The first finds up to three leading enemies once per frame,
 * counts the crowd around each, and copies the same answer into every request. The second sweeps a
 * sphere along a request's path and replaces the request with a skill effect at the point found.
 */
#include "battle/systems/locks/skill_lock.h"

#include <cfloat>

#include "battle/bridge/collision_def.h"
#include "battle/bridge/components/enemies.h"
#include "battle/bridge/components/links.h"
#include "battle/bridge/components/records.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"

namespace kestrune::battle {

using ecs::Entity;

void Single_SkillLockSystem::OnUpdate(ecs::World& w) {
  // One running minimum of z serves the three passes in turn, so a later slot is filled only by
  // an enemy more advanced than every one before it.
  float min = FLT_MAX;
  // A slot that no enemy fills keeps the origin and a count of 0.
  glm::vec3 pos[3] = {glm::vec3(0.f), glm::vec3(0.f), glm::vec3(0.f)};
  int num[3] = {0, 0, 0};
  auto pass = [&](auto&& query, int slot, bool above_ground) {
    query.ForEach([&](ecs::LocalToWorld& pose) {
      glm::vec3 p = pose.position;
      // With a boss at z 300, an elite at 350 is passed over and slot 1 stays empty, while a plain
      // enemy at 250 still fills slot 2. The negated tests also turn away positions that are not
      // numbers.
      if ((above_ground && !(p.y > 0.f)) || !(p.z > -100.f) || !(p.z < min)) return;
      min = p.z;
      pos[slot] = p;
      num[slot] = 1;
    });
  };
  pass(w.Query<ecs::LocalToWorld>().With<EnemyBossComp>().Without<EnemyDeadComp>(), 0, false);
  // An enemy carrying both the boss and elite components cannot fill this slot too: the first pass
  // left min at or below its z.
  pass(w.Query<ecs::LocalToWorld>().With<EnemyEliteComp>().Without<EnemyDeadComp>(), 1, false);
  pass(w.Query<ecs::LocalToWorld>().With<EnemyComp>().Without<EnemyDeadComp>().Without<EnemyEliteComp>(), 2,
       true);
  // Until here num only marks a filled slot; now it becomes the number of hits the physics query
  // finds around that position.
  for (int s = 0; s < 3; ++s)
    if (num[s] > 0)
      num[s] = int(
          physics_.PointDistanceAll(pos[s], kSkillCrowdRadius, CollisionDef::CollisionFilterBullet).size());
  w.Query<Single_SkillLockComp>().ForEach([&](Single_SkillLockComp& r) {
    r.Position0 = pos[0];
    r.Num0 = num[0];
    r.Position1 = pos[1];
    r.Num1 = num[1];
    r.Position2 = pos[2];
    r.Num2 = num[2];
  });
}

void GetSkillPosSystem::OnUpdate(ecs::World& w) {
  w.Query<GetSkillPosComp>().ForEach([&](Entity e, GetSkillPosComp& r) {
    auto hit =
        physics_.CastSphere({r.FromPos, r.ToPos, CollisionDef::CollisionFilterBullet}, kSkillSweepRadius);
    // Without a hit the effect lands 30 percent of the way along: from z 0 to z 100, at 30.
    glm::vec3 at = hit ? hit->position : r.FromPos + 0.3f * (r.ToPos - r.FromPos);
    end_.Add(end_.Create(), SkillEffectComp{r.SkillId, at});
    end_.Destroy(e);
  });
}

void AddSkillLockSystem(SimulationFrame& frame) {
  frame.LateSimulation().Add<Single_SkillLockSystem>(frame.world(), frame.physics());
  frame.Bullets().Add<GetSkillPosSystem>(frame.world(), frame.physics(), frame.EndSimulation());
}

}  // namespace kestrune::battle
