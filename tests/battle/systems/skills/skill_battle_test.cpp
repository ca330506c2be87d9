// Skills, sigil skills and formations in a whole battle frame: what the battle code hears.
#include <set>

#include "battle/systems/skills/skill_fixture.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/async/scope.h"

namespace kestrune::battle {
namespace {

using ecs::Entity;

Entity Of(EntityRef r) { return Entity{uint32_t(r.index), uint32_t(r.version)}; }

struct SkillBattleEvents : testing_support::SkillBattle {
  Scope scope;
  std::map<int, int> blows;  // statistics slot -> hits that did damage
  std::vector<Entity> dead;
  std::vector<std::pair<int, glm::vec3>> landings;
  int victories = 0;

  SkillBattleEvents() : SkillBattle(true) {
    Listen(scope, EventDefine::Ecs_Statistics, [this](int32_t slot, float, float) { ++blows[slot]; });
    Listen(scope, EventDefine::EntityDead,
           [this](EntityRef e, bool, glm::vec3, int32_t, float) { dead.push_back(Of(e)); });
    Listen(scope, EventDefine::Ecs_UseSkill,
           [this](int32_t id, glm::vec3 at) { landings.emplace_back(id, at); });
    Listen(scope, EventDefine::LevelVictory, [this] { ++victories; });
  }
  void Run(float seconds, float dt = 0.05f) {
    for (float t = 0; t < seconds; t += dt) Step(dt);
  }
};

TEST_F(SkillBattleEvents, ForceBurstKillsWhatItReachesAndTheBattleIsWon) {
  std::vector<Entity> near;
  for (float x : {-10.f, 0.f, 10.f}) near.push_back(Enemy({x, 0, 80}, 1, 50));
  Entity far = Enemy({0, 0, 300}, 1, 50);
  Post<ctoe_CheckVictory>();
  Skill(301, 5000, 0, 1, {3, 5, 0});
  Cast<ctoe_UseTheForceBurstSkill>(301, {0, 0, 80});
  Run(0.5f);
  EXPECT_EQ(blows[65], 3);
  EXPECT_EQ(std::set<Entity>(dead.begin(), dead.end()), std::set<Entity>(near.begin(), near.end()));
  EXPECT_EQ(casts[65], 1);
  EXPECT_EQ(victories, 0);

  // The last enemy falls to the sword area, and once the dying are gone the level is won.
  Skill(310, 5000, 0, 1, {10, 5, 0});
  Cast<ctoe_UseSwordAOESkill>(310, {0, 0, 300});
  Run(3);
  EXPECT_EQ(dead.back(), far);
  EXPECT_EQ(dead.size(), 4u);
  EXPECT_EQ(Count<SwordAoeComp>(), 0u);  // its second ran out
  EXPECT_GE(victories, 1);
}

TEST_F(SkillBattleEvents, BladeStrikesAtItsBeatUntilItsLifeRunsOut) {
  Enemy({0, 0, 100});
  Skill(303, 10, 0, 1, {10, 5, 0});
  Cast<ctoe_UseCrushingSkill>(303, {0, 0, 100});
  Run(2);
  // A blow every 0.2 s for its one second, none after.
  EXPECT_GE(blows[67], 4);
  EXPECT_LE(blows[67], 5);
  EXPECT_EQ(Count<CrushingComp>(), 0u);
  EXPECT_TRUE(dead.empty());
}

TEST_F(SkillBattleEvents, ALandingRequestIsAnsweredWithTheLandingPoint) {
  Enemy({0, 0, 60});
  for (int id : {307, 309}) {
    auto& c = Post<ctoe_UseSkill>();
    c.SkillId = id;
    c.FromPos = {0, 0, 0};
    c.ToPos = {id == 307 ? 0.f : 50.f, 0, 100};
  }
  Step();
  ASSERT_EQ(landings.size(), 2u);
  EXPECT_EQ(landings[0].first, 307);
  EXPECT_NEAR(landings[0].second.z, 59.f, 1e-3f);  // met the enemy on the way
  EXPECT_EQ(landings[1].first, 309);
  EXPECT_NEAR(glm::distance(landings[1].second, glm::vec3(15, 0, 30)), 0.f, 1e-3f);  // met nothing
  // Reported once: the records are gone with the next frame.
  Step();
  EXPECT_EQ(Count<SkillEffectComp>(), 0u);
  EXPECT_EQ(landings.size(), 2u);
}

TEST_F(SkillBattleEvents, StrikingFormationHurtsOnlyTheElites) {
  Entity elite = Elite({0, 0, 100});
  Entity plain = Enemy({0, 0, 120});
  float hp = w.Get<EnemyComp>(elite).HP;
  Post<ctoe_UseZhuXianZhen>().zhuXianZhenComp = {1201, 20, 0, 0};
  Run(3);
  EXPECT_EQ(blows[65], 5);
  EXPECT_LT(w.Get<EnemyComp>(elite).HP, hp);
  EXPECT_FLOAT_EQ(w.Get<EnemyComp>(plain).HP, 1000.f);
  EXPECT_EQ(Count<ZhuXianZhenComp>(), 0u);
}

TEST_F(SkillBattleEvents, SigilBlastAndTimeFieldCountInTheSkillSlots) {
  for (float x : {0.f, 5.f}) Enemy({x, 0, 50});
  auto& sigil = Post<ctoe_UseSigilSkill>();
  sigil.sigilSkillItemInfo = sigil_skills.at(383).get();
  sigil.pos = {0, 0, 50};
  sigil.value = 40;
  Skill(308, 30, 0, 1.5f, {100, 5, 50});
  Post<ctoe_UseSkill>().SkillId = 308;
  Run(2);
  // The sigil blast counts in the first skill slot, the time field's one strike in its own.
  EXPECT_EQ(blows[65], 2);
  EXPECT_EQ(blows[72], 2);
  EXPECT_FLOAT_EQ(w.Singleton<GlobalValueComponent>().TimeScale, 1.f);
}

}  // namespace
}  // namespace kestrune::battle
