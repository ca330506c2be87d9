#include "battle/systems/enemies/flocking.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "battle/bridge/components/world.h"
#include "battle/systems/enemies/rotations.h"
#include "platform/ecs/query.h"
#include "platform/ecs/random.h"
#include "platform/ecs/transform.h"
#include "platform/jobs/jobs.h"

namespace kestrune::battle::enemies {

namespace {

constexpr float kMinNormal = 1.17549435e-38f;
// Most neighbours a member looks at for its separation; beyond that it samples them evenly.
constexpr size_t kMaxNeighbours = 64;
// Below this many members a step runs on the calling thread: handing a few hundred members to
// the workers costs more than it saves, and a frame waiting on workers waits on the slowest.
constexpr size_t kParallelMembers = 4096;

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

// A fine cell inside a flock cell. Sorted this way, a flock cell's members lie together, and
// within it a row of fine cells along x lies together in x order.
struct Cell {
  uint32_t flock, key;
  int32_t z, y, x;
  auto operator<=>(const Cell&) const = default;
};

struct Member {
  Cell cell;
  uint32_t index;
  auto operator<=>(const Member&) const = default;
};

// The members of one fine cell: [start, end) in the sorted members.
struct Run {
  Cell cell;
  uint32_t start, end;
};

// f(begin, end) over [0, count), on the workers only when there are many members.
template <class F>
void Split(size_t count, size_t members, size_t grain, F&& f) {
  if (members < kParallelMembers) {
    f(size_t(0), count);
    return;
  }
  jobs::For((count + grain - 1) / grain, [&](size_t b) { f(b * grain, std::min(count, (b + 1) * grain)); });
}

// Sorts parts on the workers, then merges them in turn: the same order as one sort.
template <class T>
void Sort(std::vector<T>& v) {
  const size_t parts = v.size() < kParallelMembers ? 1 : size_t(std::max(1, jobs::Workers()));
  auto edge = [&](size_t p) { return v.begin() + std::ptrdiff_t(v.size() * p / parts); };
  jobs::For(parts, [&](size_t p) { std::sort(edge(p), edge(p + 1)); });
  for (size_t p = 1; p < parts; ++p) std::inplace_merge(v.begin(), edge(p), edge(p + 1));
}

}  // namespace

uint32_t BoidCellKey(glm::vec3 p, float r) {
  uint32_t cx = uint32_t(FloorDiv(p.x, r)), cy = uint32_t(FloorDiv(p.y, r)), cz = uint32_t(FloorDiv(p.z, r));
  return cx * 0x4C7F6DD1u + cy * 0x4822A3E9u + cz * 0xAAC3C25Du + 0xD21D0945u;
}

std::vector<glm::vec3> Separations(const std::vector<glm::vec3>& pos, const std::vector<float>& radii,
                                   float cell_radius) {
  return Separations(pos, radii, std::vector<uint32_t>(pos.size(), 0), {cell_radius});
}

std::vector<glm::vec3> Separations(const std::vector<glm::vec3>& pos, const std::vector<float>& radii,
                                   const std::vector<uint32_t>& flock, const std::vector<float>& cell_radii) {
  const size_t n = pos.size();
  std::vector<glm::vec3> sep(n, glm::vec3(0.f));
  if (n == 0) return sep;
  // Pushing pairs are closer than sqrt(2 r); a fine grid of that size (from the flock's largest
  // radius) finds them among the 27 neighbouring fine cells of the same flock cell.
  std::vector<float> fine(cell_radii.size(), 0.f);
  for (size_t i = 0; i < n; ++i) fine[flock[i]] = std::max(fine[flock[i]], radii[i]);
  for (float& f : fine) f = std::max(std::sqrt(2.f * f) * 1.001f + 1e-4f, 1e-3f);
  // Each member's number within its own flock, which picks its sample, and the fine rows each
  // flock spans in height: a flock flying in a plane has no rows above or below to look in.
  std::vector<uint32_t> counted(cell_radii.size(), 0), local(n);
  std::vector<std::pair<int32_t, int32_t>> heights(cell_radii.size(), {INT32_MAX, INT32_MIN});
  std::vector<Member> members(n);
  for (size_t i = 0; i < n; ++i) {
    const uint32_t f = flock[i];
    const float size = fine[f];
    local[i] = counted[f]++;
    members[i] = {{f, BoidCellKey(pos[i], cell_radii[f]), FloorDiv(pos[i].z, size), FloorDiv(pos[i].y, size),
                   FloorDiv(pos[i].x, size)},
                  uint32_t(i)};
    auto& [low, high] = heights[f];
    low = std::min(low, members[i].cell.y);
    high = std::max(high, members[i].cell.y);
  }
  Sort(members);

  // Rank in the flock cell's list, for the jitter seed: number the flock cells, then count each
  // one's members in flock order.
  std::vector<uint32_t> group(n), rank(n);
  std::vector<uint32_t> seen;
  for (size_t i = 0; i < n; ++i) {
    const Cell& c = members[i].cell;
    if (i == 0 || c.flock != members[i - 1].cell.flock || c.key != members[i - 1].cell.key) seen.push_back(0);
    group[members[i].index] = uint32_t(seen.size() - 1);
  }
  for (size_t i = 0; i < n; ++i) rank[i] = ++seen[group[i]];

  std::vector<Run> runs;
  for (size_t i = 0; i < n;) {
    size_t j = i + 1;
    while (j < n && members[j].cell == members[i].cell) ++j;
    runs.push_back({members[i].cell, uint32_t(i), uint32_t(j)});
    i = j;
  }
  auto cell_less = [](const Run& r, const Cell& c) { return r.cell < c; };

  Split(runs.size(), n, 64, [&](size_t begin, size_t end) {
    std::vector<uint32_t> partners;
    // The members of the 3x3 rows of fine cells around a run: each row's three cells are
    // neighbours in the sorted list, in dz, dy, dx order. As the runs go up in order, so does
    // where each of the nine rows starts, so a cursor per row walks the list once.
    std::array<std::pair<uint32_t, uint32_t>, 9> near;
    std::array<size_t, 9> cursor{};
    std::array<bool, 9> placed{};
    for (size_t r = begin; r != end; ++r) {
      const Cell& home = runs[r].cell;
      const auto [low, high] = heights[home.flock];
      size_t total = 0, c = 0;
      for (int dz = -1; dz <= 1; ++dz)
        for (int dy = -1; dy <= 1; ++dy, ++c) {
          near[c] = {0, 0};
          if (int64_t(home.y) + dy < low || int64_t(home.y) + dy > high) continue;
          Cell from = home, to = home;
          from.z = to.z = home.z + dz;
          from.y = to.y = home.y + dy;
          from.x = home.x - 1;
          to.x = home.x + 1;
          size_t& lo = cursor[c];
          if (!placed[c])
            lo = size_t(std::lower_bound(runs.begin(), runs.end(), from, cell_less) - runs.begin());
          placed[c] = true;
          while (lo < runs.size() && runs[lo].cell < from) ++lo;
          size_t hi = lo;
          while (hi < runs.size() && runs[hi].cell <= to) ++hi;
          if (lo != hi) near[c] = {runs[lo].start, runs[hi - 1].end};
          total += near[c].second - near[c].first;
        }
      // In a dense swarm a member weighs an even sample of its neighbourhood: the steering
      // only uses the push's direction, and a sample keeps that while the cost stays flat.
      const size_t stride = (total + kMaxNeighbours - 1) / kMaxNeighbours;
      for (uint32_t at = runs[r].start; at != runs[r].end; ++at) {
        const uint32_t x = members[at].index;
        partners.clear();
        size_t skip = stride > 1 ? local[x] % stride : 0;  // into the next row
        for (auto [lo, hi] : near) {
          const size_t count = hi - lo;
          for (; skip < count; skip += stride) {
            const uint32_t m = members[lo + skip].index;
            if (m != x) partners.push_back(m);
          }
          skip -= count;
        }
        std::sort(partners.begin(), partners.end());
        glm::vec3 s(0.f);
        for (uint32_t p : partners) {
          // The earlier member of the pair owns the radius and the offset's sign.
          const uint32_t a = std::min(p, x), b = std::max(p, x);
          glm::vec3 d = pos[a] - pos[b];
          float q = glm::dot(d, d);
          float rad = radii[a];
          if (!(q < 2 * rad)) continue;
          if (q < 0.01f) {
            if (b == x) s += Jitter(home.key, rank[a]);
            continue;
          }
          float w = (1 - q / (2 * rad)) * 10;
          if (a == x)
            s += d * w;
          else
            s -= d * w;
        }
        sep[x] = s;
      }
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
  // Every flock's members in one gather; a flock is the members that share a BoidComp value.
  std::vector<BoidComp> flocks;
  std::vector<glm::vec3> pos;
  std::vector<float> radii;
  std::vector<uint32_t> flock_of;
  std::vector<std::pair<ecs::LocalTransform*, RelicEnemyMoveComp*>> movers;
  uint32_t last = 0;
  w.Query<ecs::LocalTransform, RelicEnemyMoveComp, BoidComp>().ForEach(
      [&](ecs::LocalTransform& t, RelicEnemyMoveComp& m, BoidComp& b) {
        if (!(b.CellRadius > 0)) return;  // cells need a positive size
        if (last >= flocks.size() || !(flocks[last] == b)) {
          last = uint32_t(std::find(flocks.begin(), flocks.end(), b) - flocks.begin());
          if (last == flocks.size()) flocks.push_back(b);
        }
        pos.push_back(t.position);
        radii.push_back(m.SeparationRadius);
        flock_of.push_back(last);
        movers.emplace_back(&t, &m);
      });
  if (movers.empty()) return;
  std::vector<float> cell_radii;
  for (const BoidComp& f : flocks) cell_radii.push_back(f.CellRadius);
  const std::vector<glm::vec3> sep = Separations(pos, radii, flock_of, cell_radii);
  ecs::IterationGuard guard(w);
  Split(movers.size(), movers.size(), 256, [&](size_t begin, size_t end) {
    for (size_t i = begin; i != end; ++i) Steer(*movers[i].first, *movers[i].second, sep[i], target, dt);
  });
}

}  // namespace kestrune::battle::enemies
