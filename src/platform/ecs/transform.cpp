#include "platform/ecs/transform.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/ecs/query.h"
#include "platform/jobs/jobs.h"

namespace kestrune::ecs {

glm::mat4 LocalTransform::Matrix() const {
  glm::mat4 m = glm::mat4_cast(rotation) * scale;
  m[3] = glm::vec4(position, 1.f);
  return m;
}

glm::mat4 LocalToWorld::Matrix(const PostTransformMatrix* post) const {
  const glm::mat4 m = LocalTransform{position, scale, rotation}.Matrix();
  return post ? m * post->matrix : m;
}

namespace {

void Descend(World& w, Entity parent, const LocalToWorld& p) {
  for (Entity c : w.Children(parent)) {
    auto* lt = w.TryGet<LocalTransform>(c);
    auto* lw = w.TryGet<LocalToWorld>(c);
    if (!lt || !lw) continue;
    *lw = {p.TransformPoint(lt->position), p.scale * lt->scale, p.rotation * lt->rotation};
    Descend(w, c, *lw);
  }
}

// The roots among `chunks` with children, found from the few children instead of by asking the
// world about every root: the parents whose world pose lies in one of the chunks.
std::vector<Entity> FamilyRoots(World& world, const std::vector<Chunk>& chunks) {
  std::vector<Entity> roots;
  if (world.ParentLinks() == 0) return roots;
  world.Query<Parent>().IncludePrefabs().IncludeDisabled().ForEachEntity(
      [&](Entity child) { roots.push_back(world.ParentOf(child)); });
  std::sort(roots.begin(), roots.end());
  roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
  auto at = [](const LocalToWorld* p) { return std::uintptr_t(p); };
  std::vector<std::pair<std::uintptr_t, std::uintptr_t>> spans;  // [first, end) of each chunk's poses
  for (const Chunk& c : chunks)
    spans.push_back({at(c.Get<LocalToWorld>()), at(c.Get<LocalToWorld>() + c.size())});
  std::sort(spans.begin(), spans.end());
  std::erase_if(roots, [&](Entity e) {
    const std::uintptr_t pose = at(world.TryGet<LocalToWorld>(e));
    auto it = std::upper_bound(spans.begin(), spans.end(), std::make_pair(pose, ~std::uintptr_t(0)));
    return !pose || it == spans.begin() || pose >= std::prev(it)->second;
  });
  return roots;
}

// Whether the world pose is the local one already: a pose left as it was is not written again,
// so that its memory is only read.
bool Same(const LocalToWorld& out, const LocalTransform& t) {
  static_assert(sizeof(LocalToWorld) == sizeof(LocalTransform) &&
                offsetof(LocalToWorld, scale) == offsetof(LocalTransform, scale) &&
                offsetof(LocalToWorld, rotation) == offsetof(LocalTransform, rotation));
  return std::memcmp(&out, &t, sizeof t) == 0;
}

}  // namespace

void UpdateTransforms(World& world, const std::function<void(const Chunk&)>& before) {
  auto roots = world.Query<LocalTransform, LocalToWorld>().Without<Parent>();
  const std::vector<Chunk> chunks = roots.Chunks();
  // Roots are independent: write them on the job workers, then walk down the few families.
  {
    IterationGuard guard(world);
    jobs::ForIfWorthIt(chunks.size(), decltype(roots)::Rows(chunks), [&](size_t k) {
      const Chunk& c = chunks[k];
      if (before) before(c);
      const LocalTransform* local = c.Get<LocalTransform>();
      LocalToWorld* out = c.Get<LocalToWorld>();
      for (uint32_t i = 0; i < c.size(); ++i) {
        if (!c.Passes(i) || Same(out[i], local[i])) continue;
        out[i] = {local[i].position, local[i].scale, local[i].rotation};
      }
    });
  }
  for (Entity e : FamilyRoots(world, chunks)) Descend(world, e, world.Get<LocalToWorld>(e));
}

}  // namespace kestrune::ecs
