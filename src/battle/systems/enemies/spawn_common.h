#pragma once
// What the wave and relic spawners share: template lookup, the fixed spawn rotation, the size
// draw of the variable-size templates, and the enemy data every spawned enemy carries.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/bridge/components/enemies.h"
#include "battle/bridge/components/world.h"
#include "platform/ecs/command_buffer.h"
#include "platform/ecs/random.h"
#include "platform/ecs/transform.h"
#include "platform/ecs/world.h"

namespace kestrune::battle::enemies {

inline constexpr float kDegToRad = 0.017453292f;
inline constexpr float kDefenceLineZ = -400.f;
inline constexpr glm::vec3 kParkingPosition{0.f, 0.f, 2000.f};

// The template holder's two buffers and the draws and counters a spawn event writes.
struct SpawnContext {
  ecs::CommandBuffer& ecb;
  const ecs::Buffer<SpawnEntityPrefab>& SpawnEntitys;
  const ecs::Buffer<LoadEntityPrefab>& LoadEntitys;
  ecs::Xorshift32& random;
  GlobalValueComponent& gvc;
};

// Below 1000 an index names a baked template, from 1000 on a converted one; null when the
// index addresses nothing.
const SpawnEntityPrefab* GetEntityPrefab(int index, const SpawnContext& ctx);

// Templates 9 to 12 come in random sizes.
float SizeFactor(int prefab_index, ecs::Xorshift32& random);

// An integer draw in [range.x, range.y); a reversed range gives range.x.
int DrawRate(glm::ivec2 range, ecs::Xorshift32& random);

// A random spin vector in radians per second: a seed draw for the axis, then a rate in degrees
// per second from `range`.
glm::vec3 RandomSpin(glm::ivec2 range, ecs::Xorshift32& random);

// The world matrix, the template's stretch when it has one, and the local transform.
void AddTransform(ecs::CommandBuffer& ecb, ecs::Entity e, const SpawnEntityPrefab& element,
                  const ecs::LocalTransform& local);

// Enemy data, an empty sigil buffer with its tag switched off, and the elite tag.
void AddEnemyData(ecs::CommandBuffer& ecb, ecs::Entity e, const EnemyComp& enemy, uint8_t enemy_type);

// Seconds between a ranged enemy's searches.
float DrawSearchInterval(uint8_t attack_type, ecs::Xorshift32& random);

void SetColliderScale(ecs::CommandBuffer& ecb, ecs::Entity e, float prefab_scale, uint8_t collider_type,
                      float scale);

// One frame of a spawn timer: true when a spawn event is due (at most one a frame).
bool SpawnDue(float& cur_time, float interval, float dt);

}  // namespace kestrune::battle::enemies
