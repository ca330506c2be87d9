/*
 * Registers the skill systems with the two groups of the frame that run them, handing each what it
 * works with.
 */
#include "battle/bridge/simulation_frame.h"
#include "battle/systems/skills/blade_skills.h"
#include "battle/systems/skills/field_skills.h"
#include "battle/systems/skills/sigil_skills.h"

namespace kestrune::battle {

void AddSkillSystems(SimulationFrame& frame) {
  ecs::World& w = frame.world();
  // The skill systems keep a reference to this one buffer, so it must outlive them, and their
  // records all appear at the same playback.
  ecs::CommandBuffer& end = frame.EndSimulation();
  ecs::SystemGroup& bullets = frame.Bullets();
  bullets.Add<DivisionCompBeforeSystem>(w, end);
  bullets.Add<SpaceRiftSystem>(w, end);
  bullets.Add<TheForceBurstSystem>(w, end);
  bullets.Add<TimeFieldSystem>(w, end);
  bullets.Add<SigilSkill380System>(w, end);
  bullets.Add<SigilSkill381System>(w, end);
  bullets.Add<SigilSkill383System>(w, end);
  ecs::SystemGroup& common = frame.Common();
  common.Add<CrushingSkillSystem>(w, end);
  common.Add<DivisionSystem>(w, end);
  common.Add<SigilSystem>(w, end);
  common.Add<SwordAoeSkillSystem>(w, end);
  // The slash needs the physics world because it casts for its targets itself.
  common.Add<SwordslashSkillSystem>(w, frame.physics(), end);
  common.Add<TornadoSkillSystem>(w, end);
  // The move system takes no buffer, since it writes transforms directly and creates or destroys
  // nothing.
  common.Add<TornadoMoveSystem>(w);
}

}  // namespace kestrune::battle
