/*
 * Casts skills and checks the entities their handlers build. A ctoe_UseSkill command yields a
 * landing request or the time field, while the skill's own command builds the effect and is
 * counted in casts. Skill sets the values a test expects to find again, Cast queues the command
 * that uses them, and Handle runs the batch while play is off. Sigil skills and formations take
 * their own commands and carry their own data. Most expectations follow from the numbers passed to
 * Skill, some scaled or cut to whole numbers.
 */
#include "battle/bridge/handlers/skills.h"

#include "battle/systems/skills/skill_fixture.h"

namespace kestrune::battle {
namespace {

using ecs::Entity;

struct SkillHandlers : testing_support::SkillBattle {
  // Runs the posted commands with the battle paused, so that no system moves what they made.
  void Handle() {
    Post<ctoe_TagWorldPlayComp>().IsOn = false;
    Step();
  }
  // The one entity that the cast made with component C, and whether it has its parts.
  template <class C>
  C Made() {
    Entity e = Only<C>();
    return w.Get<C>(e);
  }
};

TEST_F(SkillHandlers, UseSkillAsksForALandingOrStartsTheTimeField) {
  // 308 is left out because it is posted below with values of its own. 300, 304 and 305 are posted
  // but ask for no landing.
  for (int id : {300, 301, 302, 303, 304, 305, 306, 307, 309, 310}) {
    auto& c = Post<ctoe_UseSkill>();
    c.SkillId = id;
    c.FromPos = {0, 0, -10};
    // The id doubles as the z coordinate, so each landing request can be matched to the command it
    // came from.
    c.ToPos = {1, 2, float(id)};
  }
  // The parameters arrive as Probability 40, MaxHurtNum 3 and TimeScale 50 / 100 = 0.5. The attack
  // of 80.9 is cut to 80, while the critical strike keeps its 12.5.
  Skill(308, 80.9f, 12.5f, 2.f, {40, 3, 50}, 8);
  Post<ctoe_UseSkill>().SkillId = 308;
  Handle();
  std::vector<int> landing;
  w.Query<GetSkillPosComp>().With<CToEComponent>().ForEach([&](GetSkillPosComp& r) {
    landing.push_back(r.SkillId);
    EXPECT_EQ(r.ToPos.z, float(r.SkillId));
  });
  // The comparison includes order: requests come out in the order of their commands.
  EXPECT_EQ(landing, (std::vector<int>{301, 302, 303, 306, 307, 309, 310}));
  auto f = Made<TimeFieldComp>();
  EXPECT_FLOAT_EQ(f.TimeScale, 0.5f);
  EXPECT_FLOAT_EQ(f.LifeTime, 2.f);
  EXPECT_EQ(f.Attack, 80);
  EXPECT_FLOAT_EQ(f.CriticalStrike, 12.5f);
  EXPECT_FLOAT_EQ(f.MaxHurtNum, 3.f);
  EXPECT_FLOAT_EQ(f.Probability, 40.f);
  EXPECT_EQ(f.Sigil, 8);
  EXPECT_FLOAT_EQ(f.AttackTime, 1.f);
  EXPECT_FLOAT_EQ(f.CurTime, 1.f);
  EXPECT_TRUE(casts.empty());  // neither a landing request nor the time field is a cast

  // A time field the player does not own is not cast.
  for (Entity e : w.Query<TimeFieldComp>().Entities()) w.Destroy(e);
  // The first field is already destroyed, so a count of 0 proves that the cast without a skill
  // makes none.
  skills.erase(308);
  Post<ctoe_UseSkill>().SkillId = 308;
  Handle();
  EXPECT_EQ(Count<TimeFieldComp>(), 0u);
}

TEST_F(SkillHandlers, BurstAndBladesTakeTheSkillsValues) {
  // The fractions show which values are cut: the burst keeps attack 99.9 and hurt limit 3.7 but
  // cuts its critical strike from 12.7 to 12. Its radius is ten times the first parameter, 3 * 10
  // = 30.
  Skill(301, 99.9f, 12.7f, 9.f, {3, 3.7f, 0}, 2);
  // Both parameters are hurt limits: 2 for the opening blasts and 12 for the blade.
  Skill(306, 50.5f, 10.f, 4.f, {2, 12, 0}, 1);
  Skill(303, 70.f, 11.f, 5.f, {4, 6.9f, 0});
  // The first parameter gives the radius, 1.5 * 10 = 15, and the third the number of attacks, 3.9
  // cut to 3. The hurt limit is 10 although the second parameter is 0.
  Skill(302, 30.f, 10.f, 9.f, {1.5f, 0, 3.9f});
  Cast<ctoe_UseTheForceBurstSkill>(301, {1, 2, 3});
  const glm::quat turned = glm::angleAxis(1.f, glm::vec3(0, 1, 0));
  Cast<ctoe_UseDivisionSkill>(306, {4, 0, 8}).rotation = turned;
  Cast<ctoe_UseCrushingSkill>(303, {0, 0, 50});
  Cast<ctoe_UseSwordslashSkill>(302, {0, 0, 5}).velocity = {0, 0, 40};
  // casts is keyed by skill id minus 236, so 301 is counted under 65 and 306 under 70.
  Handle();

  auto burst = Made<TheForceBurstComp>();
  EXPECT_EQ(burst.Position, glm::vec3(1, 2, 3));
  EXPECT_FLOAT_EQ(burst.Attack, 99.9f);
  EXPECT_FLOAT_EQ(burst.CriticalStrike, 12.f);
  EXPECT_FLOAT_EQ(burst.ExplosionRadius, 30.f);
  EXPECT_FLOAT_EQ(burst.MaxHurtNum, 3.7f);
  EXPECT_EQ(burst.Sigil, 2);
  EXPECT_TRUE(w.Has<CToEComponent>(Only<TheForceBurstComp>()));
  // The skill's duration of 9 is not turned into a lifetime on this entity.
  EXPECT_FALSE(w.Has<LifeTimeComp>(Only<TheForceBurstComp>()));

  // The division opens with blasts around its point, then its blade cuts.
  Entity before = Only<DivisionCompBefore>();
  auto b = w.Get<DivisionCompBefore>(before);
  EXPECT_FLOAT_EQ(b.AttackRadius, 30.f);
  EXPECT_EQ(b.Attack, 50);
  EXPECT_FLOAT_EQ(b.MaxHurtNum, 2.f);
  EXPECT_FLOAT_EQ(w.Get<LifeTimeComp>(before).LifeTime, 0.5f);
  EXPECT_EQ(w.Get<ecs::LocalTransform>(before).position, glm::vec3(4, 0, 8));
  Entity blade = Only<DivisionComp>();
  auto d = w.Get<DivisionComp>(blade);
  EXPECT_FLOAT_EQ(d.MaxHurtNum, 12.f);
  // The blade starts half a second short of its AttackTime: 0.2 - (-0.3) = 0.5, the same span as
  // the opening's lifetime.
  EXPECT_FLOAT_EQ(d.CurTime, -0.3f);
  EXPECT_FLOAT_EQ(d.AttackTime, 0.2f);
  EXPECT_FLOAT_EQ(w.Get<LifeTimeComp>(blade).LifeTime, 4.f);
  EXPECT_TRUE(w.Has<physics::TriggerEvents>(blade));
  const auto& pose = w.Get<ecs::LocalTransform>(blade);
  EXPECT_EQ(pose.position, glm::vec3(4, 0, 8));
  EXPECT_EQ(pose.rotation, turned);

  Entity crushing = Only<CrushingComp>();
  auto c = w.Get<CrushingComp>(crushing);
  EXPECT_EQ(c.MaxHurtNum, 6);
  EXPECT_FLOAT_EQ(c.CriticalStrike, 11.f);
  // The rotation is a fixed tilt; the command sets only a position here.
  EXPECT_EQ(w.Get<ecs::LocalTransform>(crushing).rotation, kCrushingTilt);

  Entity slash = Only<SwordslashComp>();
  auto s = w.Get<SwordslashComp>(slash);
  EXPECT_EQ(s.MaxHurtNum, 10);
  EXPECT_EQ(s.MaxAttacknum, 3);
  EXPECT_FLOAT_EQ(s.AttackRadius, 15.f);
  EXPECT_EQ(s.velocity, glm::vec3(0, 0, 40));
  // The previous position starts at the cast point, so the slash has a defined start before it
  // first moves.
  EXPECT_EQ(s.oldpos, glm::vec3(0, 0, 5));
  EXPECT_FLOAT_EQ(s.CurTime, s.AttackTime);
  // The skill asks for 9, but the slash lives for 2.5.
  EXPECT_FLOAT_EQ(w.Get<LifeTimeComp>(slash).LifeTime, 2.5f);

  // Each cast counts once, division included, in its skill's slot.
  EXPECT_EQ(casts, (std::map<int, int>{{65, 1}, {66, 1}, {67, 1}, {70, 1}}));
}

TEST_F(SkillHandlers, TemplateSkillsAskForTheirColliderSize) {
  struct Case {
    int id;
    eColliderType collider;
  };
  // Each skill has a different first parameter, so the scale found on an entity shows whose value
  // it took: 7, 2, 3, 5 and 6.
  Skill(307, 10, 10, 6, {7, 4, 0});
  Skill(309, 10, 10, 6, {2, 4, 0});
  Skill(310, 10, 10, 6, {3, 4, 0});
  Skill(303, 10, 10, 6, {5, 4, 0});
  Skill(306, 10, 10, 6, {6, 4, 0});
  const glm::quat tilted = glm::angleAxis(0.5f, glm::vec3(1, 0, 0));
  Cast<ctoe_UseSpaceRiftSkill>(307, {0, 0, 100}).quaternion = tilted;
  Cast<ctoe_UseTornadoSkill>(309, {0, 0, 100});
  Cast<ctoe_UseSwordAOESkill>(310, {0, 0, 100});
  Cast<ctoe_UseCrushingSkill>(303, {0, 0, 100});
  Cast<ctoe_UseDivisionSkill>(306, {0, 0, 100});
  Handle();
  std::map<int, std::pair<int, float>> asked;  // skill -> collider kind, scale
  // Reads the collider request from the skill's own entity and files it under the skill id. The id
  // is also streamed into the checks, so a failure names its skill.
  auto note = [&](Entity e, int id) {
    auto r = w.Get<EnemyColliderScaleComp>(e);
    asked[id] = {r.ColliderType, r.Scale};
    EXPECT_TRUE(w.Has<physics::TriggerEvents>(e)) << id;
    EXPECT_FLOAT_EQ(w.Get<LifeTimeComp>(e).LifeTime, 6.f) << id;
  };
  note(Only<SpaceRiftComp>(), 307);
  note(Only<TornadoComp>(), 309);
  note(Only<SwordAoeComp>(), 310);
  note(Only<CrushingComp>(), 303);
  note(Only<DivisionComp>(), 306);
  EXPECT_EQ(asked, (std::map<int, std::pair<int, float>>{
                       {303, {1, 5.f}}, {306, {1, 6.f}}, {307, {2, 7.f}}, {309, {4, 2.f}}, {310, {4, 3.f}}}));
  EXPECT_EQ(w.Get<ecs::LocalTransform>(Only<SpaceRiftComp>()).rotation, tilted);
  auto r = w.Get<SpaceRiftComp>(Only<SpaceRiftComp>());
  // Delay and interval do not come from the values given to Skill; the hurt limit of 4 below is
  // its second parameter.
  EXPECT_FLOAT_EQ(r.DelayAttack, 0.2f);
  EXPECT_FLOAT_EQ(r.AttackTime, 0.5f);
  EXPECT_FLOAT_EQ(r.CurTime, 0.f);
  EXPECT_FLOAT_EQ(r.MaxHurtNum, 4.f);
  // A tornado cast without a scene object stands still.
  EXPECT_FALSE(w.Has<TornadoMoveComp>(Only<TornadoComp>()));
}

TEST_F(SkillHandlers, TornadoWithASceneObjectTravels) {
  Skill(309, 10, 10, 6, {2, 4, 0});
  testing_support::SceneObject obj;
  auto& c = Cast<ctoe_UseTornadoSkill>(309, {0, 0, 100});
  // The component keeps this raw pointer, so the object must outlive the update and the checks
  // that follow.
  c.EntityObj = &obj;
  c.MoveSpeed = {0, 0, 15};
  Handle();
  auto move = w.Get<TornadoMoveComp>(Only<TornadoComp>());
  EXPECT_EQ(move.EntityObj, &obj);
  EXPECT_EQ(move.movespeed, glm::vec3(0, 0, 15));
}

TEST_F(SkillHandlers, WithoutASkillNothingIsCast) {
  auto& c = Cast<ctoe_UseCrushingSkill>(303, {0, 0, 0});
  // The command is already queued, but its fields are read only when Handle runs, so the handler
  // sees the null. It must neither build an entity nor count a cast.
  c.SkillInfo = nullptr;
  Handle();
  EXPECT_EQ(Count<CrushingComp>(), 0u);
  EXPECT_TRUE(casts.empty());
}

TEST_F(SkillHandlers, SigilSkillsBlastByItem) {
  struct Case {
    int id;
    float delay, max_hurt, radius;
  };
  for (Case k : {Case{380, 0.1f, 10, 30}, Case{381, 0.15f, 20, 50}, Case{383, 0.15f, 20, 40}}) {
    SCOPED_TRACE(k.id);
    auto& c = Post<ctoe_UseSigilSkill>();
    c.sigilSkillItemInfo = sigil_skills.at(k.id).get();
    c.pos = {1, 0, 2};
    c.value = 150.7f;
    Handle();
    auto all = w.Query<>().With<CToEComponent>().Entities();
    ASSERT_EQ(all.size(), 1u);
    // Each item id yields a different component type; the shared base lets one set of checks serve
    // all three. The pointer leads into the world's storage, so it is used only until the entity
    // is destroyed.
    const SigilSkillComp* s = nullptr;
    if (auto* a = w.TryGet<SigilSkill_380_Comp>(all[0])) s = a;
    if (auto* b = w.TryGet<SigilSkill_381_Comp>(all[0])) s = b;
    if (auto* d = w.TryGet<SigilSkill_383_Comp>(all[0])) s = d;
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->SigilSkillId, k.id);
    EXPECT_FLOAT_EQ(s->DelayHurt, k.delay);
    EXPECT_FLOAT_EQ(s->MaxHurtNum, k.max_hurt);
    EXPECT_FLOAT_EQ(s->ExplosionRadius, k.radius);
    EXPECT_FLOAT_EQ(s->Attack, 150.7f);
    EXPECT_EQ(s->Position, glm::vec3(1, 0, 2));
    // Leaves no tagged entity behind, since the next case expects to find exactly one.
    w.Destroy(all[0]);
  }
  // The other sigil skills act elsewhere: only a marked entity is left.
  for (int id : {382, 384}) {
    Post<ctoe_UseSigilSkill>().sigilSkillItemInfo = sigil_skills.at(id).get();
    Handle();
    Entity e = Only<CToEComponent>();
    EXPECT_FALSE(w.Has<SigilSkill_380_Comp>(e) || w.Has<SigilSkill_381_Comp>(e) ||
                 w.Has<SigilSkill_383_Comp>(e));
    w.Destroy(e);
  }
}

TEST_F(SkillHandlers, FormationsStartWhereTheirSendersSay) {
  auto& strike = Post<ctoe_UseZhuXianZhen>();
  // This formation is stored by value in the command, while the next one is passed by address.
  strike.zhuXianZhenComp = {1201, 300, 0, 0};
  testing_support::SceneObject obj;
  obj.SetPosition({5, 0, -20});
  ShiXiangZhenComp shared{1202, 200, 3.f, 100.f, &obj, 0};
  Post<ctoe_UseShiXiangZhen>().shiXiangZhenComp = &shared;
  Handle();
  auto z = Made<ZhuXianZhenComp>();
  EXPECT_EQ(z.ZhenfaId, 1201);
  EXPECT_EQ(z.Attack, 300);
  // The component type is itself a pointer: the entity shares the sender's data instead of copying
  // it, so shared and obj must stay alive. The start position is read from the scene object, here
  // (5, 0, -20).
  Entity moving = Only<ShiXiangZhenComp*>();
  EXPECT_EQ(w.Get<ShiXiangZhenComp*>(moving), &shared);
  EXPECT_EQ(w.Get<ecs::LocalTransform>(moving).position, glm::vec3(5, 0, -20));
  EXPECT_TRUE(w.Has<physics::TriggerEvents>(moving));
  EXPECT_TRUE(w.Has<CToEComponent>(moving));
}

}  // namespace
}  // namespace kestrune::battle
