/*
 * Small helpers for building one spawned enemy: they find its template, draw its random values and
 * record its components. They keep no state of their own; the caller's random stream moves on with
 * each draw, so the order of calls decides which value each enemy gets. Components go into the
 * command buffer, not straight to the world.
 */
#include "battle/systems/enemies/spawn_common.h"

#include <cmath>

#include "platform/ecs/transform.h"

namespace kestrune::battle::enemies {

const SpawnEntityPrefab* GetEntityPrefab(int index, const SpawnContext& ctx) {
  if (index >= 0 && index < 1000)
    return size_t(index) < ctx.SpawnEntitys.size() ? &ctx.SpawnEntitys[index] : nullptr;
  // Converted templates start at 1000, so 1003 reads LoadEntitys[3]. A negative index or one past
  // its buffer falls through to null, which callers must check.
  if (index >= 1000 && size_t(index - 1000) < ctx.LoadEntitys.size()) return &ctx.LoadEntitys[index - 1000];
  return nullptr;
}

float SizeFactor(int prefab_index, ecs::Xorshift32& random) {
  // Other templates return before drawing and leave the random stream where it was.
  if (prefab_index < 9 || prefab_index > 12) return 1.f;
  return random.Uniform(0.8f, 1.3f);
}

int DrawRate(glm::ivec2 range, ecs::Xorshift32& random) {
  if (range.y <= range.x) {
    random.Next();  // keep the number of draws the same
    return range.x;
  }
  return random.Integer(range.x, range.y);
}

glm::vec3 RandomSpin(glm::ivec2 range, ecs::Xorshift32& random) {
  glm::vec3 axis = ecs::Xorshift32::InUnitBall(random.Seed());  // a zero seed is taken as 1
  return axis * kDegToRad * float(DrawRate(range, random));
}

void AddTransform(ecs::CommandBuffer& ecb, ecs::Entity e, const SpawnEntityPrefab& element,
                  const ecs::LocalTransform& local) {
  ecb.Add(e, ecs::LocalToWorld{});
  if (element.Scale != glm::vec3(1.f))
    ecb.Add(e, ecs::PostTransformMatrix{
                   glm::mat4(glm::vec4(element.Scale.x, 0, 0, 0), glm::vec4(0, element.Scale.y, 0, 0),
                             glm::vec4(0, 0, element.Scale.z, 0), glm::vec4(0, 0, 0, 1))});
  ecb.Add(e, local);
}

void AddEnemyData(ecs::CommandBuffer& ecb, ecs::Entity e, const EnemyComp& enemy, uint8_t enemy_type) {
  ecb.Add(e, enemy);
  ecb.Add(e, ecs::Buffer<EnemySigilBuff>{});
  ecb.Add(e, HasSigilTag{});
  // The tag is added first, so that there is something to switch off.
  ecb.SetEnabled<HasSigilTag>(e, false);
  if (enemy_type == uint8_t(eEnemyType::Elite) || enemy_type == uint8_t(eEnemyType::Boss))
    ecb.Add(e, EnemyEliteComp{});
}

float DrawSearchInterval(uint8_t attack_type, ecs::Xorshift32& random) {
  float u = random.Uniform();
  return u * 0.5f + (attack_type == uint8_t(eEnemyAttackType::Elite_422) ? 1.0f : 1.5f);
}

void SetColliderScale(ecs::CommandBuffer& ecb, ecs::Entity e, float prefab_scale, uint8_t collider_type,
                      float scale) {
  if (prefab_scale != 1.f) ecb.Add(e, EnemyColliderScaleComp{collider_type, scale});
}

bool SpawnDue(float& cur_time, float interval, float dt) {
  cur_time -= dt;
  if (!(cur_time <= 0.f)) return false;  // above 0, or not a number
  // Adding the interval keeps the overshoot: 0.1 left, a frame of 0.3 and an interval of 2 leave
  // 1.8, not 2.
  cur_time += interval;
  return true;
}

}  // namespace kestrune::battle::enemies
