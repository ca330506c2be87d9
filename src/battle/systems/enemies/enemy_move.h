#pragma once
// Wave enemy movement: single enemies, group roots and released members fly their wave path,
// and group members move inside their group. Both run as parallel jobs; the only structural
// change is the breach flag of a single enemy past the defence line.
#include "battle/bridge/components/enemies.h"
#include "platform/ecs/command_buffer.h"
#include "platform/ecs/system.h"
#include "platform/ecs/transform.h"

namespace kestrune::battle::enemies {

// One step of a wave enemy; true when it is a single enemy past the defence line.
bool MoveEnemy(ecs::LocalTransform& t, EnemyMoveComp& m, float dt);
// One step of a group member inside its group; `placed` false leaves its position alone (a
// member that has left its group has no group frame to move in).
void MoveGroupMember(ecs::LocalTransform& t, EnemyChildMoveComp& m, EnemyColorComp& colour, float dt,
                     bool placed);

class EnemyMoveSystem : public ecs::System {
 public:
  explicit EnemyMoveSystem(ecs::CommandBuffer& ecb) : System("EnemyMoveSystem"), ecb_(ecb) {}
  void OnCreate(ecs::World& w) override;
  void OnUpdate(ecs::World& w) override;

 private:
  ecs::CommandBuffer& ecb_;
};

class EnemyChildMoveSystem : public ecs::System {
 public:
  EnemyChildMoveSystem() : System("EnemyChildMoveSystem") {}
  void OnCreate(ecs::World& w) override;
  void OnUpdate(ecs::World& w) override;
};

}  // namespace kestrune::battle::enemies
