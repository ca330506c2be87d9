#pragma once
// The skill handlers: a cast of the role's skills, a sigil skill or a formation becomes the
// effect entity that the skill systems drive, built from the skill's final values. A skill that
// needs a landing point first becomes a landing request; the time field reads the player's own
// skill. The handlers run in the command system's pass, so the entities exist for every later
// system of the frame.
#include <functional>

#include "battle/bridge/command_system.h"
#include "core/registry/service_members.h"

namespace kestrune {
class SkillItemInfo;
}

namespace kestrune::battle {

// What the handlers need from outside the simulation.
struct SkillServices {
  // The player's skill of an id; null when the player has none (the time field is then not cast).
  std::function<SkillItemInfo*(int skill_id)> skill_item;
  // Counts one cast in the battle statistics at a slot; casts are not counted when unset.
  std::function<void(int slot)> count_cast;

  static void Members(auto visit) {
    visit("skill_item", &SkillServices::skill_item);
    visit("count_cast", &SkillServices::count_cast);
  }
};

// Registers the handlers of the skill, sigil-skill and formation commands.
void RegisterSkillHandlers(CToECommandSystem& commands, SkillServices services);

// The battle statistics slot of a skill.
int SkillStatisticsSlot(int skill_id);

}  // namespace kestrune::battle
