/*
 * Posts lock, search, force field and card commands and checks what their handlers leave in the
 * world. Lock and search requests become entities tagged with CToEComponent, force fields become
 * untagged entities with a transform and trigger events, and later commands change those fields or
 * the flagship in place. Each test posts its commands, calls Handle once for the batch, then reads
 * the components.
 */
#include "battle/bridge/handlers/requests.h"

#include "battle/systems/skills/skill_fixture.h"

namespace kestrune::battle {
namespace {

using ecs::Entity;

struct RequestHandlers : testing_support::SkillBattle {
  // Switches world play off behind the commands already posted, then steps once, so the checks see
  // the values as the handlers wrote them.
  void Handle() {
    Post<ctoe_TagWorldPlayComp>().IsOn = false;
    Step();
  }
  ctoe_ForceField& Field(uint64_t owner, glm::vec3 at, float radius) {
    auto& c = Post<ctoe_ForceField>();
    // By position: 4 comes back as the blast's LocationIndex, then the owner id, Attack 10,
    // Defense 20, DefScale 1 and Shield 500, which the checks below compare against.
    c.ForceFieldComp = ForceFieldComp{4, owner, 10, 20, 1.f, 500.f, 0, 0, 0};
    c.Position = at;
    c.Radius = radius;
    return c;
  }
  // Fields are matched by owner id, not by entity. With busing set, a change that finds a field
  // also makes a blast at Pos.
  ctoe_ChangeForceFiled& Change(uint64_t owner, bool busing) {
    auto& c = Post<ctoe_ChangeForceFiled>();
    c.ForceFiledId = owner;
    c.Attack = 33;
    c.Defense = 44;
    c.Shield = 900;
    c.sigil = 16;
    c.Pos = {0, 0, -50};
    c.Radius = 80;
    c.busing = busing;
    return c;
  }
};

TEST_F(RequestHandlers, LockAndSearchRequestsAreBareTaggedEntities) {
  Post<ctoe_TurretLock_Multi>().TurretLockComp = {7, 0, 1, {1, 2, 3}, 100, 4};
  Post<ctoe_TurretLock_Single>().TurretLockComp.TurretID = 8;
  Post<ctoe_Single_EnemyEliteLock>().EnemyEliteLockComp.TurretID = 9;
  Post<ctoe_SkillLock_Single>().SkillLockComp.SkillID = 307;
  auto& aim = Post<ctoe_GetReticlePosition>();
  aim.pos0 = {0, 0, -10};
  aim.pos1 = {0, 0, 90};
  Post<ctoe_Seaching>().seachingComp = {{1, 0, 1}, 25};
  Handle();
  // Six requests, six tagged entities: the play command that Handle adds leaves none of its own.
  EXPECT_EQ(Count<CToEComponent>(), 6u);
  Entity multi = Only<Multi_TurretLockComp>();
  EXPECT_EQ(w.Get<Multi_TurretLockComp>(multi).LockNum, 4);
  // The buffer must exist from the start, although no target has been written to it.
  EXPECT_TRUE(w.GetBuffer<LockEntityBuffer>(multi).empty());
  EXPECT_EQ(w.Get<Single_TurretLockComp>(Only<Single_TurretLockComp>()).TurretID, 8u);
  EXPECT_EQ(w.Get<Single_EnemyEliteLockComp>(Only<Single_EnemyEliteLockComp>()).TurretID, 9u);
  EXPECT_EQ(w.Get<Single_SkillLockComp>(Only<Single_SkillLockComp>()).SkillID, 307);
  auto r = w.Get<ReticleComp>(Only<ReticleComp>());
  EXPECT_EQ(r.Pos1, glm::vec3(0, 0, 90));
  EXPECT_EQ(r.TargetEntity, Entity::Null());
  EXPECT_FLOAT_EQ(w.Get<SeachingComp>(Only<SeachingComp>()).radius, 25.f);
}

TEST_F(RequestHandlers, ForceFieldIsSizedByItsRadius) {
  Field(11, {0, 5, -60}, 60);
  Handle();
  Entity f = Only<ForceFieldComp>();
  const auto& t = w.Get<ecs::LocalTransform>(f);
  EXPECT_EQ(t.position, glm::vec3(0, 5, -60));
  // The scale is the diameter: radius 60 gives 120.
  EXPECT_FLOAT_EQ(t.scale, 120.f);
  EXPECT_TRUE(w.Has<ForceFieldRunComp>(f));
  EXPECT_TRUE(w.Has<physics::TriggerEvents>(f));
  // Unlike the lock requests above, a field is not tagged as a request.
  EXPECT_FALSE(w.Has<CToEComponent>(f));
  EXPECT_FLOAT_EQ(w.Get<ForceFieldComp>(f).Shield, 500.f);
}

TEST_F(RequestHandlers, ChangingAFieldReachesEveryFieldOfItsOwnerAndBlastsOnce) {
  // The station keeps two fields under its one id.
  Field(11, {0, 0, -60}, 60);
  Field(11, {0, 0, -60}, 70);
  Field(12, {50, 0, -60}, 30);
  Handle();
  Change(11, false);
  Handle();
  EXPECT_EQ(Count<BulletExplosionComp>(), 0u);
  // Owner 11's two fields take the new values and owner 12's keeps its own. DefScale is not part
  // of the command, so it stays 1 in all three.
  w.Query<ForceFieldComp>().ForEach([](ForceFieldComp& f) {
    bool changed = f.Id == 11;
    EXPECT_EQ(f.Attack, changed ? 33 : 10);
    EXPECT_EQ(f.Defense, changed ? 44 : 20);
    EXPECT_FLOAT_EQ(f.Shield, changed ? 900.f : 500.f);
    EXPECT_EQ(f.sigil, changed ? 16 : 0);
    EXPECT_FLOAT_EQ(f.DefScale, 1.f);
  });

  Change(11, true);
  Change(99, true);  // names no field: nothing
  Handle();
  EXPECT_TRUE(w.Has<GemPropComp>(Only<BulletExplosionComp>()));
  auto blasts = Take<BulletExplosionComp>();
  // Two fields match owner 11, yet there is one blast, and it carries the command's position,
  // radius, attack and sigil.
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0].BulletType, 254);
  EXPECT_EQ(blasts[0].LocationIndex, 4);
  EXPECT_EQ(blasts[0].Position, glm::vec3(0, 0, -50));
  EXPECT_FLOAT_EQ(blasts[0].Radius, 80.f);
  EXPECT_EQ(blasts[0].Attack, 33);
  EXPECT_FLOAT_EQ(blasts[0].CriticalStrike, 10.f);
  EXPECT_EQ(blasts[0].MaxHurtNum, 100);
  EXPECT_EQ(blasts[0].SkillSigil, 16);
}

TEST_F(RequestHandlers, CardsReplaceTheFlagshipsValuesOnceItExists) {
  Post<ctoe_CardDefenseChange>().m_Defense = 70;
  Post<ctoe_CardPickUpChange>().m_PickRadius = 155.8f;
  Handle();  // no flagship yet: nothing to change, nothing breaks

  flagship = w.Create(ForceFieldComp{0, 1, 5, 30, 1.f, 100.f, 0, 1, 0}, PickUpComp{60});
  Post<ctoe_CardDefenseChange>().m_Defense = 70.9f;
  Post<ctoe_CardPickUpChange>().m_PickRadius = 155.8f;
  Handle();
  // The card's value replaces the old 30 and loses its fraction: 70.9 becomes 70, as 155.8 becomes
  // 155 below. The shield is left alone.
  EXPECT_EQ(w.Get<ForceFieldComp>(flagship).Defense, 70);
  EXPECT_FLOAT_EQ(w.Get<ForceFieldComp>(flagship).Shield, 100.f);
  EXPECT_FLOAT_EQ(w.Get<PickUpComp>(flagship).PickRadius, 155.f);

  // The fixture's flagship member keeps the destroyed entity's handle, so the handler has to
  // notice that it no longer names a living entity.
  w.Destroy(flagship);  // a stale handle changes nothing either
  Post<ctoe_CardDefenseChange>().m_Defense = 1;
  Handle();
}

}  // namespace
}  // namespace kestrune::battle
