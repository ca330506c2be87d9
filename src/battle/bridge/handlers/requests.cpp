/*
 * Turns request commands into entities and applies changes to force fields and the flagship. Lock,
 * reticle and search commands take one path: their component is put on a new entity marked
 * CToEComponent. Force fields are instances of a template, found again later by their id. Card
 * changes ask for the flagship at the time of the command and write straight into its components.
 */
#include "battle/bridge/handlers/requests.h"

#include "battle/bridge/components/bullets.h"
#include "battle/bridge/components/records.h"
#include "battle/bridge/templates.h"
#include "platform/ecs/command_buffer.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"
#include "platform/physics/bodies.h"

namespace kestrune::battle {

using ecs::Entity;
using ecs::World;

namespace {

// Takes the component by value, so the entity holds its own copy and the command can go away.
template <class T>
Entity Request(World& w, T component) {
  return w.Create(std::move(component), CToEComponent{});
}

void MultiLock(World& w, ctoe_TurretLock_Multi& c) {
  // A multi lock can yield several targets, so its request also carries a buffer for them.
  w.AddBuffer<LockEntityBuffer>(Request(w, c.TurretLockComp));
}
void SingleLock(World& w, ctoe_TurretLock_Single& c) { Request(w, c.TurretLockComp); }
void EliteLock(World& w, ctoe_Single_EnemyEliteLock& c) { Request(w, c.EnemyEliteLockComp); }
void SkillLock(World& w, ctoe_SkillLock_Single& c) { Request(w, c.SkillLockComp); }
void Reticle(World& w, ctoe_GetReticlePosition& c) {
  Request(w, ReticleComp{c.pos0, c.pos1, glm::vec3(0.f), Entity::Null()});
}
void Search(World& w, ctoe_Seaching& c) { Request(w, c.seachingComp); }

void ForceField(World& w, ctoe_ForceField& c) {
  Entity e = InstantiatePrefab(w, eSpawnEntityIndex::ForceFieldCollider);
  w.Add(e, c.ForceFieldComp);
  w.Add(e, ForceFieldRunComp{});
  auto& t = w.Get<ecs::LocalTransform>(e);
  t.position = c.Position;
  // Scale is a diameter, which suits a template one unit across: radius 5 gives scale 10.
  t.scale = c.Radius * 2.f;
  w.AddBuffer<physics::TriggerEvent>(e);
}

// The owner's fields take the new values at once (the station has two under one id); when the
// owner has just turned impregnable, the first of them also blasts the enemies around it.
void ChangeForceField(World& w, ctoe_ChangeForceFiled& c) {
  // The blast is recorded here and created after the query, since the world must not gain entities
  // while it is being walked.
  ecs::CommandBuffer blast;
  bool first = true;
  w.Query<ForceFieldComp>().ForEach([&](ForceFieldComp& f) {
    // Leaves this one field and goes on to the next, not out of the handler.
    if (f.Id != c.ForceFiledId) return;
    f.sigil = c.sigil;
    f.Attack = c.Attack;
    f.Defense = c.Defense;
    f.Shield = c.Shield;
    // The new values are already stored at this point; what is skipped is the blast alone. Without
    // the flag, a station with two fields would blast twice.
    if (!first || !c.busing) return;
    first = false;
    Entity r = blast.Create();
    blast.Add(r, BulletExplosionComp{f.StatisticsIndex, int(eBulletType::ForceField), c.Pos, c.Radius,
                                     c.Attack, 10.f, false, 100, glm::vec3(0.f), 16, 0});
    blast.Add(r, GemPropComp{});
  });
  blast.Playback(w);
}

}  // namespace

void RegisterRequestHandlers(CToECommandSystem& commands, std::function<Entity()> flagship) {
  commands.RegisterCommand(&MultiLock);
  commands.RegisterCommand(&SingleLock);
  commands.RegisterCommand(&EliteLock);
  commands.RegisterCommand(&SkillLock);
  commands.RegisterCommand(&ForceField);
  commands.RegisterCommand(&Reticle);
  commands.RegisterCommand(&ChangeForceField);
  commands.RegisterCommand(&Search);
  // The cards carry the flagship's new final values: they replace the old ones.
  commands.RegisterCommand("ctoe_CardDefenseChange", [flagship](World& w, CommandBase& base) {
    // Looked up at each command, since the flagship can appear or change after registration. With
    // no function or no such component the card has no effect.
    auto* field = flagship ? w.TryGet<ForceFieldComp>(flagship()) : nullptr;
    if (field) field->Defense = int(static_cast<ctoe_CardDefenseChange&>(base).m_Defense);
  });
  commands.RegisterCommand("ctoe_CardPickUpChange", [flagship](World& w, CommandBase& base) {
    auto* pick = flagship ? w.TryGet<PickUpComp>(flagship()) : nullptr;
    // The fraction is cut off before storing: 12.7 becomes 12.
    if (pick) pick->PickRadius = float(int(static_cast<ctoe_CardPickUpChange&>(base).m_PickRadius));
  });
}

}  // namespace kestrune::battle
