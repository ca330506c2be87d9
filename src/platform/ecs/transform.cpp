#include "platform/ecs/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/ecs/query.h"
#include "platform/jobs/jobs.h"

namespace kestrune::ecs {

glm::mat4 LocalTransform::Matrix() const {
  glm::mat4 m = glm::mat4_cast(rotation) * scale;
  m[3] = glm::vec4(position, 1.f);
  return m;
}

namespace {

void Write(World& w, Entity e, LocalToWorld& out, glm::vec3 pos, float scale, glm::quat rot, bool matrix) {
  out.position = pos;
  out.scale = scale;
  out.rotation = rot;
  if (!matrix) return;
  LocalTransform pose{pos, scale, rot};
  out.matrix = pose.Matrix();
  if (auto* post = w.TryGet<PostTransformMatrix>(e)) out.matrix = out.matrix * post->matrix;
}

void Descend(World& w, Entity parent, const LocalToWorld& p, bool matrix) {
  for (Entity c : w.Children(parent)) {
    auto* lt = w.TryGet<LocalTransform>(c);
    auto* lw = w.TryGet<LocalToWorld>(c);
    if (!lt || !lw) continue;
    Write(w, c, *lw, p.TransformPoint(lt->position), p.scale * lt->scale, p.rotation * lt->rotation, matrix);
    Descend(w, c, *lw, matrix);
  }
}

void Update(World& world, bool matrices, const std::function<void(const Chunk&)>& before) {
  auto roots = world.Query<LocalTransform, LocalToWorld>().Without<Parent>();
  const std::vector<Chunk> chunks = roots.Chunks();
  // Roots are independent: write them on the job workers, each chunk noting its roots that have
  // children; then walk down those few families in query order.
  const bool families = world.ParentLinks() > 0;
  std::vector<std::vector<Entity>> parents(families ? chunks.size() : 0);
  {
    IterationGuard guard(world);
    jobs::ForIfWorthIt(chunks.size(), decltype(roots)::Rows(chunks), [&](size_t k) {
      const Chunk& c = chunks[k];
      if (before) before(c);
      const LocalTransform* local = c.Get<LocalTransform>();
      LocalToWorld* out = c.Get<LocalToWorld>();
      const PostTransformMatrix* post = c.Get<PostTransformMatrix>();
      auto entities = c.Entities();
      std::vector<Entity> with_children;  // a list of its own: the chunks' lists share cache lines
      for (uint32_t i = 0; i < c.size(); ++i) {
        if (!c.Passes(i)) continue;
        const LocalTransform& t = local[i];
        out[i].position = t.position;
        out[i].scale = t.scale;
        out[i].rotation = t.rotation;
        if (matrices) out[i].matrix = post ? t.Matrix() * post[i].matrix : t.Matrix();
        if (families && world.HasChildren(entities[i])) with_children.push_back(entities[i]);
      }
      if (!with_children.empty()) parents[k] = std::move(with_children);
    });
  }
  for (const std::vector<Entity>& list : parents)
    for (Entity e : list) Descend(world, e, world.Get<LocalToWorld>(e), matrices);
}

}  // namespace

void UpdateTransforms(World& world) { Update(world, true, {}); }
void UpdatePoses(World& world, const std::function<void(const Chunk&)>& before) {
  Update(world, false, before);
}

}  // namespace kestrune::ecs
