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
