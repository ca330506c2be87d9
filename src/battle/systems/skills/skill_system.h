#pragma once
// What the skill and formation systems share. None of them applies damage: a hit becomes a hit
// record and an area blow an explosion record, both made in the buffer played back at the end
// of the simulation group. A skill with a trigger collider finds its targets in its own trigger
// buffer instead of querying the world.
#include <string>

#include "battle/bridge/components/records.h"
#include "battle/bridge/components/world.h"
#include "battle/bridge/handlers/skills.h"
#include "platform/ecs/command_buffer.h"
#include "platform/ecs/system.h"
#include "platform/physics/bodies.h"

namespace kestrune::battle {

class SimulationFrame;

// Adds the skill and sigil systems to the frame: those that open, time and blast to the bullet
// group, those that strike by contact and age the sigils to the common group.
void AddSkillSystems(SimulationFrame& frame);

class SkillSystem : public ecs::System {
 public:
  SkillSystem(std::string name, ecs::CommandBuffer& end) : ecs::System(std::move(name)), end_(end) {}

 protected:
  ecs::CommandBuffer& end_;
};

// A hit of a skill on an enemy at `at`, counted in the skill's statistics slot.
template <class C>
EntityHurtComp SkillHit(const C& skill, ecs::Entity enemy, glm::vec3 at) {
  EntityHurtComp h;
  h.LocationIndex = SkillStatisticsSlot(skill.SkillId);
  h.hurtEntity = enemy;
  h.bulletType = skill.SkillId;
  h.position = at;
  h.Attack = skill.Attack;
  h.CriticalStrike = skill.CriticalStrike;
  h.SkillSigil = skill.Sigil;
  return h;
}

// A skill's blast, resolved into hits by the explosion system.
BulletExplosionComp SkillBlast(int skill_id, glm::vec3 at, float radius, int attack, float critical,
                               int max_hurt, int sigil);

// Records without gems: skills carry none.
void RecordHit(ecs::CommandBuffer& cb, const EntityHurtComp& hit);
void RecordBlast(ecs::CommandBuffer& cb, const BulletExplosionComp& blast);

// Where an entity that still exists and has a transform is in the world; false otherwise.
bool WorldPositionOf(ecs::World& w, ecs::Entity e, glm::vec3& out);

// Walks a trigger buffer in order. An entry hits when its other body still exists with a
// transform and it has just entered, or stays while `stays_hit`; hit(other, its position) is
// called for it. The walk ends after the first entry for which done() holds.
template <class Hit, class Done>
void WalkContacts(ecs::World& w, ecs::Entity self, const physics::TriggerEvents& contacts, bool stays_hit,
                  Hit&& hit, Done&& done) {
  for (const physics::TriggerEvent& c : contacts) {
    bool counts =
        c.state == physics::TriggerState::Enter || (stays_hit && c.state == physics::TriggerState::Stay);
    ecs::Entity other = c.Other(self);
    glm::vec3 at;
    if (counts && WorldPositionOf(w, other, at)) hit(other, at);
    if (done()) return;
  }
}

// One blow on every body inside the skill's trigger, at most `max_hurt` of them (the first entry
// is always looked at).
template <class C, class N>
void ContactPulse(ecs::World& w, ecs::CommandBuffer& cb, ecs::Entity self,
                  const physics::TriggerEvents& contacts, const C& skill, N max_hurt) {
  int count = 0;
  WalkContacts(
      w, self, contacts, true,
      [&](ecs::Entity other, glm::vec3 at) {
        RecordHit(cb, SkillHit(skill, other, at));
        ++count;
      },
      [&] { return count >= max_hurt; });
}

// Pulse timers. Counting down, a pulse is due at 0 and the timer restarts at AttackTime, the
// overshoot dropped; counting up, it is due at AttackTime and restarts at 0.
template <class C>
bool CountDown(C& skill, float dt) {
  skill.CurTime -= dt;
  if (skill.CurTime > 0) return false;
  skill.CurTime = skill.AttackTime;
  return true;
}
template <class C>
bool CountUp(C& skill, float dt) {
  skill.CurTime += dt;
  if (skill.CurTime < skill.AttackTime) return false;
  skill.CurTime = 0;
  return true;
}

}  // namespace kestrune::battle
