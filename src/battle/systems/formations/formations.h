#pragma once
// The two battle arrays that act in the simulation. The striking formation brings down five
// blows on every living elite at fixed moments after it starts, the last twice as hard, and then
// ends. The moving formation is a trigger that travels straight ahead, carrying its scene object,
// and strikes the enemies it meets, again every 0.4 s while they stay inside, until its time is up.
#include "battle/bridge/components/links.h"
#include "battle/bridge/components/requests.h"
#include "battle/bridge/simulation_frame.h"
#include "battle/systems/skills/skill_system.h"

namespace kestrune::battle {

class ZhuXianZhenSystem : public SkillSystem {
 public:
  explicit ZhuXianZhenSystem(ecs::CommandBuffer& end) : SkillSystem("ZhuXianZhenSystem", end) {}
  void OnCreate(ecs::World& w) override { RequireForUpdate<ZhuXianZhenComp, TagWorldStartComp>(); }
  void OnUpdate(ecs::World& w) override;
};

// The formation object shares its component with the entity, which holds it by reference.
class ShiXiangZhenSystem : public SkillSystem {
 public:
  explicit ShiXiangZhenSystem(ecs::CommandBuffer& end) : SkillSystem("ShiXiangZhenSystem", end) {}
  void OnCreate(ecs::World& w) override { RequireForUpdate<ShiXiangZhenComp*, TagWorldStartComp>(); }
  void OnUpdate(ecs::World& w) override;
};

// Seconds from a striking formation's start to the blow after `strikes` blows.
float ZhuXianZhenThreshold(int strikes);

inline constexpr float kShiXiangZhenBeat = 0.4f;

// Adds both formation systems to the frame's bullet group.
void AddFormationSystems(SimulationFrame& frame);

}  // namespace kestrune::battle
