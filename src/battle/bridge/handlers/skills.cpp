/*
 * Builds the entities behind skill casts. Most skills take two commands: the general use command
 * leaves a request for a landing position, and the skill's own command, which carries the point
 * and the skill's data, builds the effect. Those handlers share one pattern through Cast: check
 * the skill, read its final values once or more, create the entity, give it a life time where it
 * needs one, and count the cast. Sigil skills and formations bypass Cast and fill their components
 * directly.
 */
#include "battle/bridge/handlers/skills.h"

#include "battle/bridge/components/bullets.h"
#include "battle/bridge/components/enemies.h"
#include "battle/bridge/components/links.h"
#include "battle/bridge/components/skills.h"
#include "battle/bridge/templates.h"
#include "core/def/game_def.h"
#include "core/entity/entity_base.h"
#include "model/role/skill_item_info.h"
#include "platform/ecs/transform.h"
#include "platform/host/log.h"
#include "platform/physics/bodies.h"

namespace kestrune::battle {

using ecs::Entity;
using ecs::World;

namespace {

// A skill's final values as the effect entities take them.
struct SkillValues {
  // Plain copies taken at construction, so an upgrade made later does not reach an effect already
  // cast. The letters stand for attack, critical strike and life time, followed by the three
  // parameters, whose meaning differs from skill to skill.
  float A, C, L, P0, P1, P2;
  int S;

  explicit SkillValues(const SkillItemInfo& s)
      : A(s.m_Attack.FinalVal()),
        C(s.m_CriticalStrike.FinalVal()),
        L(s.m_LifeTime.FinalVal()),
        P0(s.m_Param1[0].FinalVal()),
        P1(s.m_Param1[1].FinalVal()),
        P2(s.m_Param1[2].FinalVal()),
        S(s.m_SigilByte) {}
};

// Cuts toward zero and stays a float, for components whose field is a float but should hold a
// whole number: 12.9 becomes 12.
float Whole(float x) { return float(int(x)); }

// A bare entity that its answering system or the result system removes.
template <class T>
Entity Request(World& w, T component) {
  return w.Create(std::move(component), CToEComponent{});
}

// Builds the effect entity of one skill cast.
class Cast {
 public:
  // Holds references to the handler's arguments, so it must stay inside that call.
  Cast(World& w, const SkillServices& s, const SkillCastCommand& c) : w_(w), s_(s), c_(c) {}

  // False, with a warning, when the sender gave no skill.
  bool Valid() const {
    if (!c_.SkillInfo) log::Warn("{}: no skill", c_.CommandName);
    return c_.SkillInfo != nullptr;
  }
  // Dereferences the skill unchecked; call Valid first.
  SkillValues Values() const { return SkillValues(*c_.SkillInfo); }
  void Count() const {
    if (s_.count_cast) s_.count_cast(SkillStatisticsSlot(c_.SkillId));
  }
  // A template instance at the cast point, turned when `rotation` is given, its collider grown.
  Entity FromTemplate(eSpawnEntityIndex index, eColliderType collider, float scale,
                      const glm::quat* rotation = nullptr) {
    Entity e = InstantiatePrefab(w_, index);
    auto& t = w_.Get<ecs::LocalTransform>(e);
    t.position = c_.pos;
    if (rotation) t.rotation = *rotation;
    // The transform keeps the template's scale. The size travels in this component, which names
    // the collider's shape and its factor.
    w_.Add(e, EnemyColliderScaleComp{uint8_t(collider), scale});
    return e;
  }
  Entity Bare() { return w_.Create(ecs::LocalTransform{c_.pos}); }
  // The life time and, for a template with a collider, its trigger buffer.
  void Finish(Entity e, float life, bool triggers = true) {
    w_.Add(e, LifeTimeComp{life});
    if (triggers) w_.AddBuffer<physics::TriggerEvent>(e);
  }

 private:
  World& w_;
  const SkillServices& s_;
  const SkillCastCommand& c_;
};

void ForceBurst(World& w, const SkillServices& s, ctoe_UseTheForceBurstSkill& c) {
  Cast cast(w, s, c);
  if (!cast.Valid()) return;
  // Counted once the skill is known to exist, so a cast without one does not show in the
  // statistics.
  cast.Count();
  SkillValues v = cast.Values();
  // The burst is a request without a life time. P0 is scaled to a radius in world units here: 2.5
  // gives 25.
  Request(w, TheForceBurstComp{c.SkillId, c.pos, v.A, Whole(v.C), v.P1, v.P0 * 10.f, v.S});
}

// One cast makes two entities that carry the same skill id and sigil.
void Division(World& w, const SkillServices& s, ctoe_UseDivisionSkill& c) {
  Cast cast(w, s, c);
  if (!cast.Valid()) return;
  SkillValues v = cast.Values();
  // First the opening blasts around the cast point, then the blade.
  Entity before = cast.Bare();
  // The last parameter is divided as a whole number: 23 gives 4, and anything below 5 gives 0.
  w.Add(before,
        DivisionCompBefore{c.SkillId, v.P0 * 15.f, int(v.A), 0.2f, 0.2f, v.C, float(int(v.P1) / 5), v.S});
  // No trigger buffer, because a bare entity has no collider to fill it.
  cast.Finish(before, 0.5f, false);
  // Its first cut comes 0.5 s after the cast.
  Entity blade = cast.FromTemplate(eSpawnEntityIndex::DivisionSkill, eColliderType::Box, v.P0, &c.rotation);
  // The timer starts at -0.3 and strikes at 0.2, which makes the half second. That matches the
  // life of the opening blasts, so the blade takes over as they end. Raising the start value would
  // make the two overlap.
  w.Add(blade, DivisionComp{c.SkillId, int(v.A), 0.2f, -0.3f, v.C, Whole(v.P1), v.S});
  cast.Finish(blade, v.L);
  cast.Count();
}

void Crushing(World& w, const SkillServices& s, ctoe_UseCrushingSkill& c) {
  Cast cast(w, s, c);
  if (!cast.Valid()) return;
  SkillValues v = cast.Values();
  // The tilt is a constant, so the direction of the cast plays no part in this skill.
  Entity e = cast.FromTemplate(eSpawnEntityIndex::CrushingSkill, eColliderType::Box, v.P0, &kCrushingTilt);
  // The quaternion is the identity, with w first.
  w.Add(e, CrushingComp{c.SkillId, int(v.A), 0.2f, 0.2f, v.C, glm::quat(1, 0, 0, 0), int(v.P1), v.S});
  cast.Finish(e, v.L);
  cast.Count();
}

// A moving effect without a template: the component holds the velocity and the starting point. Its
// life is a fixed 2.5 s, and the skill's own life time is not used.
void Swordslash(World& w, const SkillServices& s, ctoe_UseSwordslashSkill& c) {
  Cast cast(w, s, c);
  if (!cast.Valid()) return;
  SkillValues v = cast.Values();
  Entity e = cast.Bare();
  w.Add(e, SwordslashComp{c.SkillId, int(v.A), 0.2f, 0.2f, v.C, int(v.P2), 0, 10, v.P0 * 10.f, c.velocity,
                          c.pos, v.S});
  cast.Finish(e, 2.5f, false);
  cast.Count();
}

void SpaceRift(World& w, const SkillServices& s, ctoe_UseSpaceRiftSkill& c) {
  Cast cast(w, s, c);
  if (!cast.Valid()) return;
  SkillValues v = cast.Values();
  // A sphere, unlike the box of the two blades, turned as the command says.
  Entity e = cast.FromTemplate(eSpawnEntityIndex::SpaceRiftSkill, eColliderType::Sphere, v.P0, &c.quaternion);
  w.Add(e, SpaceRiftComp{c.SkillId, 0.2f, int(v.A), 0.5f, 0.f, v.C, Whole(v.P1), v.S});
  cast.Finish(e, v.L);
  cast.Count();
}

// The tornado and the sword area: capsules that strike what they hold every 0.2 s.
template <class C>
Entity ContactSkill(World& w, Cast& cast, const SkillCastCommand& c, eSpawnEntityIndex index) {
  // Leaves the entity unfinished: the caller must still give it a life time and trigger buffer
  // through Finish.
  SkillValues v = cast.Values();
  Entity e = cast.FromTemplate(index, eColliderType::Capsule, v.P0);
  // The inner braces fill the part that both component types begin with, so that part must keep
  // the same field order for both.
  w.Add(e, C{{c.SkillId, int(v.A), 0.2f, 0.2f, v.C, int(v.P1), v.S}});
  return e;
}

void Tornado(World& w, const SkillServices& s, ctoe_UseTornadoSkill& c) {
  Cast cast(w, s, c);
  if (!cast.Valid()) return;
  Entity e = ContactSkill<TornadoComp>(w, cast, c, eSpawnEntityIndex::TornadoSkill);
  // Without a scene object the tornado stands where it was cast.
  if (c.EntityObj) w.Add(e, TornadoMoveComp{c.MoveSpeed, c.EntityObj});
  cast.Finish(e, cast.Values().L);
  cast.Count();
}

void SwordAoe(World& w, const SkillServices& s, ctoe_UseSwordAOESkill& c) {
  Cast cast(w, s, c);
  if (!cast.Valid()) return;
  Entity e = ContactSkill<SwordAoeComp>(w, cast, c, eSpawnEntityIndex::SwordAOESkill);
  cast.Finish(e, cast.Values().L);
  cast.Count();
}

void TimeField(World& w, const SkillServices& s, const ctoe_UseSkill& c) {
  // The general use command brings no skill data along, so the values come from the player's own
  // skill. This path does not count the cast.
  SkillItemInfo* skill = s.skill_item ? s.skill_item(c.SkillId) : nullptr;
  if (!skill) {
    log::Warn("time field: the player has no skill {}", c.SkillId);
    return;
  }
  SkillValues v(*skill);
  // P2 is a percentage turned into a factor: 30 gives 0.3.
  Request(w, TimeFieldComp{c.SkillId, v.P2 / 100.f, v.L, int(v.A), 1.f, 1.f, v.C, v.P1, v.P0, v.S});
}

void UseSkill(World& w, const SkillServices& s, ctoe_UseSkill& c) {
  switch (eSkillType(c.SkillId)) {
    case eSkillType::TheForceBurst:
    case eSkillType::Swordslash:
    case eSkillType::Crushing:
    case eSkillType::Division:
    case eSkillType::SpaceRift:
    case eSkillType::Tornado:
    case eSkillType::SwordAOE:
      // Nothing is built or counted yet. Each skill listed above has its own handler, which does
      // both when its command arrives with the landing point.
      Request(w, GetSkillPosComp{c.SkillId, c.FromPos, c.ToPos});
      return;
    case eSkillType::TimeField:
      return TimeField(w, s, c);
    default:
      return;  // the other skills act outside the simulation
  }
}

void SigilSkill(World& w, ctoe_UseSigilSkill& c) {
  if (!c.sigilSkillItemInfo) {
    log::Warn("ctoe_UseSigilSkill: no sigil skill");
    return;
  }
  Entity e = w.Create(CToEComponent{});
  // Takes the component by value and as any type: the three sigil components are separate types
  // that happen to share these field names, and the systems tell them apart by type.
  auto blast = [&](auto comp, int id, float delay, float max_hurt, float radius) {
    comp.SigilSkillId = id;
    comp.DelayHurt = delay;
    comp.Position = c.pos;
    comp.Attack = c.value;
    comp.MaxHurtNum = max_hurt;
    comp.ExplosionRadius = radius;
    w.Add(e, comp);
  };
  switch (c.sigilSkillItemInfo->m_ItemData().Id) {
    case 380:
      return blast(SigilSkill_380_Comp{}, 380, 0.1f, 10.f, 30.f);
    case 381:
      return blast(SigilSkill_381_Comp{}, 381, 0.15f, 20.f, 50.f);
    case 383:
      return blast(SigilSkill_383_Comp{}, 383, 0.15f, 20.f, 40.f);
    default:
      return;  // the other sigil skills act outside the simulation
  }
}

void ZhuXianZhen(World& w, ctoe_UseZhuXianZhen& c) { Request(w, c.zhuXianZhenComp); }

void ShiXiangZhen(World& w, ctoe_UseShiXiangZhen& c) {
  // Both the component and its object are checked before an instance is made, since the position
  // is read from the object.
  if (!c.shiXiangZhenComp || !c.shiXiangZhenComp->EntityObj) {
    log::Warn("ctoe_UseShiXiangZhen: no formation object");
    return;
  }
  Entity e = InstantiatePrefab(w, eSpawnEntityIndex::ShiXiangZhen);
  w.Get<ecs::LocalTransform>(e).position = c.shiXiangZhenComp->EntityObj->Position();
  // The formation object shares the component: it reads what the system writes.
  w.Add(e, c.shiXiangZhenComp);
  w.AddBuffer<physics::TriggerEvent>(e);
  // Marks the formation so that clearing the battle removes it; it gets no life time here.
  w.Add(e, CToEComponent{});
}

}  // namespace

// Skill ids are counted from 301: 301 lands on the offset itself and 304 three slots further.
int SkillStatisticsSlot(int skill_id) { return skill_id - 301 + GameDef::m_StatisticsSkillOffset; }

void RegisterSkillHandlers(CToECommandSystem& commands, SkillServices services) {
  // One shared copy serves all the handlers registered through the lambda below.
  auto s = std::make_shared<const SkillServices>(std::move(services));
  // Deduces the command type from the handler's signature and builds a default one just to read
  // its name. A command type used here must therefore be default-constructible and set its name
  // when constructed; the cast depends on that name being unique to the type.
  auto with = [&commands, s]<class C>(void (*handler)(World&, const SkillServices&, C&)) {
    commands.RegisterCommand(C().CommandName,
                             [s, handler](World& w, CommandBase& c) { handler(w, *s, static_cast<C&>(c)); });
  };
  with(&UseSkill);
  with(&ForceBurst);
  with(&Division);
  with(&Crushing);
  with(&Swordslash);
  with(&SpaceRift);
  with(&Tornado);
  with(&SwordAoe);
  commands.RegisterCommand(&ZhuXianZhen);
  commands.RegisterCommand(&ShiXiangZhen);
  commands.RegisterCommand(&SigilSkill);
}

}  // namespace kestrune::battle
