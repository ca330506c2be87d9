#include "platform/ecs/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/ecs/query.h"

namespace kestrune::ecs {

glm::mat4 LocalTransform::Matrix() const {
  glm::mat4 m = glm::mat4_cast(rotation) * scale;
  m[3] = glm::vec4(position, 1.f);
  return m;
}

namespace {

void Write(World& w, Entity e, LocalToWorld& out, glm::vec3 pos, float scale, glm::quat rot) {
  out.position = pos;
  out.scale = scale;
  out.rotation = rot;
  LocalTransform pose{pos, scale, rot};
  out.matrix = pose.Matrix();
  if (auto* post = w.TryGet<PostTransformMatrix>(e)) out.matrix = out.matrix * post->matrix;
}

void Descend(World& w, Entity parent, const LocalToWorld& p) {
  for (Entity c : w.Children(parent)) {
    auto* lt = w.TryGet<LocalTransform>(c);
    auto* lw = w.TryGet<LocalToWorld>(c);
    if (!lt || !lw) continue;
    Write(w, c, *lw, p.TransformPoint(lt->position), p.scale * lt->scale, p.rotation * lt->rotation);
    Descend(w, c, *lw);
  }
}

}  // namespace

void UpdateTransforms(World& world) {
  world.Query<LocalTransform, LocalToWorld>().Without<Parent>().ForEach(
      [&world](Entity e, LocalTransform& t, LocalToWorld& out) {
        Write(world, e, out, t.position, t.scale, t.rotation);
        if (!world.Children(e).empty()) Descend(world, e, out);
      });
}

}  // namespace kestrune::ecs
