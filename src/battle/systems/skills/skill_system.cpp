/*
 * Turns skill results into record entities and looks up where a target stands. Each record is
 * created and filled through the same command buffer, so it appears in the world only at playback.
 */
#include "battle/systems/skills/skill_system.h"

#include "battle/bridge/components/bullets.h"
#include "platform/ecs/transform.h"

namespace kestrune::battle {

BulletExplosionComp SkillBlast(int skill_id, glm::vec3 at, float radius, int attack, float critical,
                               int max_hurt, int sigil) {
  BulletExplosionComp x;
  x.LocationIndex = SkillStatisticsSlot(skill_id);
  x.BulletType = skill_id;
  x.Position = at;
  x.Radius = radius;
  x.Attack = attack;
  x.CriticalStrike = critical;
  x.MaxHurtNum = max_hurt;
  x.SkillSigil = sigil;
  return x;
}

void RecordHit(ecs::CommandBuffer& cb, const EntityHurtComp& hit) {
  ecs::Entity r = cb.Create();
  cb.Add(r, hit);
  // The damage rules take a gem component with every hit, so an empty one goes along.
  cb.Add(r, GemPropComp{});
}

void RecordBlast(ecs::CommandBuffer& cb, const BulletExplosionComp& blast) {
  ecs::Entity r = cb.Create();
  cb.Add(r, blast);
  cb.Add(r, GemPropComp{});
}

bool WorldPositionOf(ecs::World& w, ecs::Entity e, glm::vec3& out) {
  const auto* local = w.TryGet<ecs::LocalTransform>(e);
  // A false return leaves out untouched, so callers must test it or have set a fallback. The local
  // position serves only when there is no world pose.
  if (!local) return false;
  const auto* pose = w.TryGet<ecs::LocalToWorld>(e);
  out = pose ? pose->position : local->position;
  return true;
}

}  // namespace kestrune::battle
