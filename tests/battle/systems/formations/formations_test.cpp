/*
 * Checks the two formations, one that strikes all living elites in five timed blows and one that
 * travels with a scene object and hits the enemies it touches. A test posts a request, a step of
 * zero length turns it into an entity, and StepHits then advances time and returns the hit records
 * made. Times are checked against the step length, since a blow can fall only at an update.
 */
#include "battle/systems/formations/formations.h"

#include <set>

#include "battle/systems/skills/skill_fixture.h"

namespace kestrune::battle {
namespace {

using ecs::Entity;

struct Formations : testing_support::SkillBattle {
  void Strike(int attack) { Post<ctoe_UseZhuXianZhen>().zhuXianZhenComp = {1201, attack, 0, 0}; }
  // Starts the moving formation at the scene object; the next step makes its entity.
  ShiXiangZhenComp shared;
  testing_support::SceneObject obj;
  // The request and its entity carry a pointer to shared, so it lives in the fixture and not on
  // this stack. The formation writes its remaining life back there. A second call in one test
  // would overwrite the first formation's data.
  Entity Moving(glm::vec3 at, float speed, float life) {
    obj.SetPosition(at);
    shared = {1202, 70, life, speed, &obj, 0};
    Post<ctoe_UseShiXiangZhen>().shiXiangZhenComp = &shared;
    Step(0);
    return Only<ShiXiangZhenComp*>();
  }
};

TEST_F(Formations, StrikingFormationHitsEveryLivingEliteFiveTimes) {
  Entity a = Elite({0, 0, 100});
  Entity b = Elite({50, 0, 300});
  Enemy({0, 0, 50});  // not an elite
  Entity dead = Elite({0, 0, 80});
  w.Add(dead, EnemyDeadComp{});
  Strike(300);
  Step(0);
  struct Blow {
    float at;
    std::vector<EntityHurtComp> hits;
  };
  std::vector<Blow> blows;
  float t = 0;
  // Sixty steps of 0.05 s allow 3 s, enough for the last blow at 2.5 s, and end the loop if the
  // formation never goes.
  for (int i = 0; i < 60 && Count<ZhuXianZhenComp>() > 0; ++i) {
    auto hits = StepHits(0.05f);
    // The fifth blow removes the formation, so its clock can no longer be read and t keeps the
    // time of the step before. That is why the loop below checks the moments of the first four
    // blows only.
    t = w.Query<ZhuXianZhenComp>().Empty() ? t : w.Get<ZhuXianZhenComp>(Only<ZhuXianZhenComp>()).CurTime;
    if (!hits.empty()) blows.push_back({t, hits});
  }
  EXPECT_EQ(Count<ZhuXianZhenComp>(), 0u);  // gone with its fifth blow
  ASSERT_EQ(blows.size(), 5u);
  const float moments[] = {1.15f, 1.5f, 1.85f, 2.2f, 2.5f};
  for (size_t k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    ASSERT_EQ(blows[k].hits.size(), 2u);
    // Compared as a set because the order of the two hits does not matter.
    std::set<Entity> struck{blows[k].hits[0].hurtEntity, blows[k].hits[1].hurtEntity};
    EXPECT_EQ(struck, (std::set<Entity>{a, b}));
    const auto& h = blows[k].hits[0];
    EXPECT_EQ(h.Attack, k == 4 ? 600 : 300);
    EXPECT_EQ(h.bulletType, 1201);
    EXPECT_EQ(h.LocationIndex, 65);
    EXPECT_FLOAT_EQ(h.CriticalStrike, 0.05f);
    if (k < 4) {
      EXPECT_GE(blows[k].at, moments[k]);
      EXPECT_LT(blows[k].at, moments[k] + 0.05f);
    }
  }
}

TEST_F(Formations, StrikingFormationMakesOneBlowPerUpdateAndCountsBlowsOnNoOne) {
  Strike(10);
  Step(0);
  Entity f = Only<ZhuXianZhenComp>();
  Step(3.f);  // every moment has passed: still one blow
  EXPECT_EQ(w.Get<ZhuXianZhenComp>(f).AttackCount, 1);
  // No elite alive for the next blows: they still count.
  Step(0.01f);
  Step(0.01f);
  EXPECT_EQ(w.Get<ZhuXianZhenComp>(f).AttackCount, 3);
  Entity e = Elite({0, 0, 100});
  // The fourth blow, which finds the new elite; the three before it are spent and not made up for.
  auto hits = StepHits(0.01f);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].hurtEntity, e);
  EXPECT_EQ(StepHits(0.01f)[0].Attack, 20);  // the fifth, doubled
  EXPECT_FALSE(w.Exists(f));
}

TEST_F(Formations, MovingFormationTravelsAheadCarryingItsObject) {
  Entity f = Moving({0, 0, 0}, 100, 3);
  // A quarter turn about y swings the forward +z onto +x, so four steps of 0.25 s at speed 100 end
  // at x = 100.
  w.Get<ecs::LocalTransform>(f).rotation = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
  for (int i = 0; i < 4; ++i) Step(0.25f);
  glm::vec3 at = w.Get<ecs::LocalTransform>(f).position;
  EXPECT_NEAR(at.x, 100.f, 1e-3f);
  EXPECT_NEAR(at.z, 0.f, 1e-3f);
  EXPECT_EQ(obj.Position(), at);
  EXPECT_FLOAT_EQ(shared.LifeTime, 2.f);  // the formation object reads it
  // Two more seconds use up the 2 s of life left.
  for (int i = 0; i < 8; ++i) Step(0.25f);
  EXPECT_FALSE(w.Exists(f));
}

TEST_F(Formations, MovingFormationStrikesOnEntryAndAtEachBeat) {
  Entity inside = Enemy({0, 0, 0}, 0.5f);
  Entity later = Enemy({0, 0, 200}, 0.5f);
  Moving({0, 0, 0}, 0, 10);
  // Time since the last beat, step by step: 0.25, 0.5 (beat, 0.1 left), 0.35, 0.6 (beat, 0.2
  // left), 0.45 (beat, 0.05 left), 0.3, 0.55 (beat). Dropping the remainder would give 2, 4, 6.
  // Step 1 is kept out because that hit comes from entering.
  std::vector<int> beats;
  for (int i = 1; i <= 7; ++i) {
    if (i == 3) Move(later, {0.2f, 0, 0});
    auto hits = StepHits(0.25f);
    std::set<Entity> struck;
    for (const auto& h : hits) {
      struck.insert(h.hurtEntity);
      EXPECT_EQ(h.bulletType, 1202);
      EXPECT_EQ(h.Attack, 70);
    }
    if (i == 1) {
      EXPECT_TRUE(struck.count(inside)) << "struck as it entered";
    }
    if (i == 3) {
      EXPECT_TRUE(struck.count(later)) << "struck as it entered, off the beat";
    }
    if (i > 1 && struck.count(inside)) beats.push_back(i);
  }
  // The 0.4 s beat counted in 0.25 s steps, the remainder carried over.
  EXPECT_EQ(beats, (std::vector<int>{2, 4, 5, 7}));
}

}  // namespace
}  // namespace kestrune::battle
