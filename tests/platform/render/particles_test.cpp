#include "platform/render/particles.h"

#include <gtest/gtest.h>

namespace kestrune::render {
namespace {

std::vector<Particle> Burst(uint32_t seed, float seconds) {
  Particles p(seed);
  p.Emit(bursts::kSpark, {1, 2, 3}, {0, 0, 1});
  p.Emit(bursts::kExplosion, {0, 0, 0}, {});
  for (float t = 0; t < seconds; t += 0.05f) p.Update(0.05f);
  Frame3D f;
  p.Fill(f);
  return f.particles;
}

TEST(Particles, SameSeedSameBurstAndAllFadeOut) {
  auto a = Burst(5, 0.1f), b = Burst(5, 0.1f), c = Burst(6, 0.1f);
  ASSERT_FALSE(a.empty());
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
  EXPECT_NE(a[0].position, c[0].position);
  EXPECT_TRUE(Burst(5, bursts::kExplosion.life_max + 0.1f).empty());
}

TEST(Particles, ConeKeepsSparksAroundTheirDirection) {
  Particles p(3);
  p.Emit(bursts::kSpark, {0, 0, 0}, {0, 0, 5});
  p.Update(0.01f);
  Frame3D f;
  p.Fill(f);
  ASSERT_EQ(f.particles.size(), static_cast<size_t>(bursts::kSpark.count));
  for (const Particle& s : f.particles) {
    glm::vec3 d = glm::normalize(s.position);
    EXPECT_GE(d.z, std::cos(bursts::kSpark.spread) - 1e-4f);
    EXPECT_GT(glm::length(s.stretch), 0);  // sparks streak
  }
}

// Steps left waiting until the particles are looked at give, to the bit, what taking each
// step at once gives (a collider that meets nothing takes them at once), through bursts
// thrown between steps, uneven steps, looks in between and bursts that end unseen.
TEST(Particles, StepsTakenLateMatchStepsTakenAtOnce) {
  Particles now(9), late(9);
  const ParticleCollider nothing = [](glm::vec3, glm::vec3) { return std::optional<ParticleHit>(); };
  auto fill = [](const Particles& p) {
    Frame3D f;
    p.Fill(f);
    return f.particles;
  };
  for (int frame = 0; frame < 200; ++frame) {
    if (frame % 37 == 0) {
      for (Particles* p : {&now, &late}) p->Emit(bursts::kExplosion, {0, 1, 0}, {});
    }
    if (frame % 11 == 3) {
      for (Particles* p : {&now, &late}) p->Emit(bursts::kMuzzle, {frame * 0.1f, 0, 0}, {0, 0, 1});
    }
    const float dt = frame % 5 == 0 ? 0.031f : 1 / 60.f;
    now.Update(dt, nothing);
    late.Update(dt);
    if (frame % 23 != 0) continue;
    const auto a = fill(now), b = fill(late);
    ASSERT_EQ(a.size(), b.size()) << "frame " << frame;
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].position, b[i].position);
      EXPECT_EQ(a[i].color, b[i].color);
      EXPECT_EQ(a[i].size, b[i].size);
    }
  }
  EXPECT_EQ(now.size(), late.size());
}

// With a collider, the particles that cross a floor end on it, each meeting reported once
// where its step crossed; those that never reach it fly on.
TEST(Particles, ParticlesThatMeetSomethingEndThereOnce) {
  Particles p(4);
  p.Emit(bursts::kExplosion, {0, 2, 0}, {});  // all round: about half go down
  const ParticleCollider floor = [](glm::vec3 from, glm::vec3 to) -> std::optional<ParticleHit> {
    if (from.y <= 0 || to.y > 0) return std::nullopt;
    const float f = from.y / (from.y - to.y);
    return ParticleHit{from + (to - from) * f, {0, 1, 0}, 7};
  };
  std::vector<ParticleHit> hits;
  for (int i = 0; i < 6; ++i) p.Update(0.05f, floor, &hits);  // all still alive
  ASSERT_FALSE(hits.empty());
  EXPECT_LT(hits.size(), size_t(bursts::kExplosion.count));
  for (const ParticleHit& h : hits) {
    EXPECT_NEAR(h.intersection.y, 0.f, 1e-4f);
    EXPECT_EQ(h.other, 7u);
  }
  Frame3D f;
  p.Fill(f);
  for (const Particle& q : f.particles) EXPECT_GT(q.position.y, 0.f);
}

TEST(Frame3D, GroupsByMeshAndMaterial) {
  Frame3D f;
  f.Add(1, {});
  f.Add(2, {});
  f.Add(1, {}, Material::Shield);
  f.Add(1, {});
  f.Add(0, {});  // no mesh: ignored
  ASSERT_EQ(f.batches.size(), 3u);
  EXPECT_EQ(f.batches[0].instances.size(), 2u);
  f.Clear();
  f.Add(2, {});
  EXPECT_EQ(f.batches.size(), 3u);  // kept for the next frame, emptied
  EXPECT_EQ(f.batches[1].instances.size(), 1u);
  EXPECT_TRUE(f.batches[0].instances.empty());
}

}  // namespace
}  // namespace kestrune::render
