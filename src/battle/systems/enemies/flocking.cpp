#include "battle/systems/enemies/flocking.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <tbb/parallel_for.h>
#include <tbb/parallel_sort.h>

#include "battle/bridge/components/world.h"
#include "battle/systems/enemies/rotations.h"
#include "platform/ecs/query.h"
#include "platform/ecs/random.h"
#include "platform/ecs/transform.h"

namespace kestrune::battle::enemies {

namespace {

constexpr float kMinNormal = 1.17549435e-38f;
// Most neighbours a member looks at for its separation; beyond that it samples them evenly.
constexpr size_t kMaxNeighbours = 64;

glm::vec3 Unit(glm::vec3 v) {
  float q = glm::dot(v, v);
  return q > kMinNormal ? v / std::sqrt(q) : glm::vec3(0.f);
}

glm::vec3 Jitter(uint32_t key, uint32_t k) {
  ecs::Xorshift32 g{(key + k + 1) * 0x9F6ABC1u};
  if (g.state == 0) g.state = 1;
  g.Next();
  float u1 = g.Uniform(), u2 = g.Uniform(), u3 = g.Uniform();
  return glm::vec3(u1 - 0.5f, u2 - 0.5f, u3 - 0.5f) * 10.f;
}

int32_t FloorDiv(float v, float size) { return int32_t(std::floor(v / size)); }

struct Member {
  uint64_t sub;  // fine cell inside the flock cell
  uint32_t cell_key;
  uint32_t index;
};

}  // namespace

uint32_t BoidCellKey(glm::vec3 p, float r) {
  uint32_t cx = uint32_t(FloorDiv(p.x, r)), cy = uint32_t(FloorDiv(p.y, r)), cz = uint32_t(FloorDiv(p.z, r));
  return cx * 0x4C7F6DD1u + cy * 0x4822A3E9u + cz * 0xAAC3C25Du + 0xD21D0945u;
}

std::vector<glm::vec3> Separations(const std::vector<glm::vec3>& pos, const std::vector<float>& radii,
                                   float cell_radius) {
  const size_t n = pos.size();
  std::vector<glm::vec3> sep(n, glm::vec3(0.f));
  if (n == 0) return sep;
  // Pushing pairs are closer than sqrt(2 r); a fine grid of that size (from the largest radius)
  // finds them among the 27 neighbouring fine cells of the same flock cell.
  float rmax = 0.f;
  for (float r : radii) rmax = std::max(rmax, r);
  const float fine = std::max(std::sqrt(2.f * std::max(rmax, 0.f)) * 1.001f + 1e-4f, 1e-3f);
  std::vector<uint32_t> key(n);
  std::vector<glm::ivec3> cell(n);
  for (size_t i = 0; i < n; ++i) {
    key[i] = BoidCellKey(pos[i], cell_radius);
    cell[i] = {FloorDiv(pos[i].x, fine), FloorDiv(pos[i].y, fine), FloorDiv(pos[i].z, fine)};
  }
  auto pack = [](uint32_t k, glm::ivec3 c) {
    uint64_t h = uint64_t(k) * 0x9E3779B97F4A7C15ull;
    h ^= uint64_t(uint32_t(c.x)) * 0xC2B2AE3D27D4EB4Full;
    h ^= uint64_t(uint32_t(c.y)) * 0x165667B19E3779F9ull;
    h ^= uint64_t(uint32_t(c.z)) * 0x27D4EB2F165667C5ull;
    return h;
  };
  // Rank in the flock cell's list, for the jitter seed.
  std::vector<Member> by_key(n);
  for (size_t i = 0; i < n; ++i) by_key[i] = {0, key[i], uint32_t(i)};
  std::sort(by_key.begin(), by_key.end(), [](const Member& a, const Member& b) {
    return a.cell_key != b.cell_key ? a.cell_key < b.cell_key : a.index < b.index;
  });
  std::vector<uint32_t> rank(n);
  for (size_t i = 0; i < n; ++i)
    rank[by_key[i].index] =
        (i > 0 && by_key[i - 1].cell_key == by_key[i].cell_key) ? rank[by_key[i - 1].index] + 1 : 1;

  std::vector<Member> fine_sorted(n);
  for (size_t i = 0; i < n; ++i) fine_sorted[i] = {pack(key[i], cell[i]), key[i], uint32_t(i)};
  tbb::parallel_sort(fine_sorted.begin(), fine_sorted.end(), [](const Member& a, const Member& b) {
    return a.sub != b.sub ? a.sub < b.sub : a.index < b.index;
  });
  // Where each fine cell's run starts in the sorted list: an open-addressed table, so that a
  // member's 27 neighbouring cells cost a probe each.
  struct Run {
    uint64_t sub = 0;
    uint32_t start = 0, count = 0;
  };
  size_t capacity = 16;
  while (capacity < 2 * n) capacity *= 2;
  const size_t mask = capacity - 1;
  std::vector<Run> runs(capacity);
  auto slot = [&](uint64_t sub) { return size_t(sub ^ (sub >> 29) ^ (sub >> 47)) & mask; };
  for (size_t i = 0; i < n;) {
    size_t j = i + 1;
    while (j < n && fine_sorted[j].sub == fine_sorted[i].sub) ++j;
    size_t at = slot(fine_sorted[i].sub);
    while (runs[at].count != 0) at = (at + 1) & mask;
    runs[at] = {fine_sorted[i].sub, uint32_t(i), uint32_t(j - i)};
    i = j;
  }
  using It = std::vector<Member>::const_iterator;
  auto range_of = [&](uint64_t sub) -> std::pair<It, It> {
    for (size_t at = slot(sub);; at = (at + 1) & mask) {
      const Run& r = runs[at];
      if (r.count == 0) return {fine_sorted.cend(), fine_sorted.cend()};
      if (r.sub == sub) return {fine_sorted.cbegin() + r.start, fine_sorted.cbegin() + r.start + r.count};
    }
  };

  tbb::parallel_for(tbb::blocked_range<size_t>(0, n, 64), [&](const tbb::blocked_range<size_t>& range) {
    std::vector<uint32_t> partners;
    std::array<std::pair<It, It>, 27> near;
    for (size_t x = range.begin(); x != range.end(); ++x) {
      partners.clear();
      size_t total = 0, c = 0;
      for (int dz = -1; dz <= 1; ++dz)
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            near[c] = range_of(pack(key[x], cell[x] + glm::ivec3(dx, dy, dz)));
            total += size_t(near[c].second - near[c].first);
            ++c;
          }
      // In a dense swarm a member weighs an even sample of its neighbourhood: the steering
      // only uses the push's direction, and a sample keeps that while the cost stays flat.
      const size_t stride = (total + kMaxNeighbours - 1) / kMaxNeighbours;
      size_t skip = stride > 1 ? x % stride : 0;  // into the next run
      for (auto [lo, hi] : near) {
        const size_t count = size_t(hi - lo);
        for (; skip < count; skip += stride) {
          const Member& m = lo[std::ptrdiff_t(skip)];
          if (m.cell_key == key[x] && m.index != x) partners.push_back(m.index);
        }
        skip -= count;
      }
      std::sort(partners.begin(), partners.end());
      glm::vec3 s(0.f);
      for (uint32_t p : partners) {
        // The earlier member of the pair owns the radius and the offset's sign.
        const uint32_t a = std::min<uint32_t>(p, uint32_t(x)), b = std::max<uint32_t>(p, uint32_t(x));
        glm::vec3 d = pos[a] - pos[b];
        float q = glm::dot(d, d);
        float r = radii[a];
        if (!(q < 2 * r)) continue;
        if (q < 0.01f) {
          if (b == x) s += Jitter(key[x], rank[a]);
          continue;
        }
        float w = (1 - q / (2 * r)) * 10;
        if (a == x)
          s += d * w;
        else
          s -= d * w;
      }
      sep[x] = s;
    }
  });
  return sep;
}

namespace {

void Steer(ecs::LocalTransform& t, RelicEnemyMoveComp& m, glm::vec3 separation, glm::vec3 target, float dt) {
  const float s = dt * m.TimeScale;
  m.ElapsedTime += s;
  glm::vec3 a = Unit(separation), b = Unit(target - t.position);
  glm::vec3 want = Unit(a * m.SeparationWeight + b * (1 - m.SeparationWeight));
  glm::vec3 h = Unit(m.Speed3 + (want - m.Speed3) * s);
  m.Speed3 = {h.x, 0.f, h.z};
  if (m.MoveType == 0) {
    t.position += m.Speed3 * m.Velocity * s;
    switch (m.RotateType) {
      case 0:
      case 2:
        if (m.AngularVelocity != glm::vec3(0.f)) t.rotation = t.rotation * Euler(m.AngularVelocity * s);
        break;
      case 1:
        t.rotation = Look(m.Speed3);
        if (m.MeshRotate == 1)
          t.rotation = t.rotation * kQuarterX * AxisAngle({0, 1, 0}, m.ElapsedTime * m.AngularVelocity.x);
        break;
      case 3:
        t.rotation = Look(m.Speed3);
        if (m.AngularVelocity.x > 0)
          t.rotation = t.rotation * AxisAngle({0, 0, 1}, m.AngularVelocity.x * m.ElapsedTime);
        break;
      case 4:
        t.rotation = Look(m.Speed3) * AxisAngle({0, 0, 1}, 0.03f * Sin(2 * m.ElapsedTime));
        break;
      default:
        break;
    }
  }
  m.TimeScale = 1.f;
}

}  // namespace

void BoidEnemyMoveSystem1::OnCreate(ecs::World& w) { RequireForUpdate<BoidComp, TagWorldStartComp>(); }

void BoidEnemyMoveSystem1::OnUpdate(ecs::World& w) {
  const glm::vec3 target = w.Singleton<GlobalValueComponent>().MainPositon;
  const float dt = w.time.delta;
  std::vector<BoidComp> flocks;
  w.Query<BoidComp>().ForEach([&](BoidComp& b) {
    if (std::find(flocks.begin(), flocks.end(), b) == flocks.end()) flocks.push_back(b);
  });
  auto members = w.Query<ecs::LocalTransform, RelicEnemyMoveComp, BoidComp>();
  for (const BoidComp& flock : flocks) {
    std::vector<glm::vec3> pos;
    std::vector<float> radii;
    members.ForEach([&](ecs::LocalTransform& t, RelicEnemyMoveComp& m, BoidComp& b) {
      if (!(b == flock)) return;
      pos.push_back(t.position);
      radii.push_back(m.SeparationRadius);
    });
    if (pos.empty() || !(flock.CellRadius > 0)) continue;  // cells need a positive size
    std::vector<glm::vec3> sep = Separations(pos, radii, flock.CellRadius);
    // Member numbers follow the query order: each chunk starts where the earlier ones end.
    std::vector<ecs::Chunk> chunks = members.Chunks();
    std::vector<uint32_t> first(chunks.size() + 1, 0);
    for (size_t c = 0; c < chunks.size(); ++c) {
      uint32_t count = 0;
      const BoidComp* b = chunks[c].Get<BoidComp>();
      for (uint32_t i = 0; i < chunks[c].size(); ++i)
        if (chunks[c].Passes(i) && b[i] == flock) ++count;
      first[c + 1] = first[c] + count;
    }
    ecs::IterationGuard guard(w);
    tbb::parallel_for(size_t(0), chunks.size(), [&](size_t c) {
      const ecs::Chunk& ch = chunks[c];
      auto* t = ch.Get<ecs::LocalTransform>();
      auto* m = ch.Get<RelicEnemyMoveComp>();
      const BoidComp* b = ch.Get<BoidComp>();
      uint32_t k = first[c];
      for (uint32_t i = 0; i < ch.size(); ++i)
        if (ch.Passes(i) && b[i] == flock) Steer(t[i], m[i], sep[k++], target, dt);
    });
  }
}

}  // namespace kestrune::battle::enemies
