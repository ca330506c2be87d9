#pragma once
// Makes the skill, sigil-skill and formation objects known to the entity registry, their
// template scripts to the scene, and the skill manager to the wave battles.
namespace kestrune::battle {

void RegisterSkillObjects();

}  // namespace kestrune::battle
