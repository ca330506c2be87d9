/*
 * Walks a stage's node trees from the roots down and has the visible drawables add themselves to
 * one reused frame. Fill clears the frame and sets the camera before the walk; Draw calls Fill and
 * passes the result to the renderer, if any.
 */
#include "platform/render/components/scene_drawer.h"

#include "platform/render/components/drawable.h"
#include "platform/render/renderer.h"

namespace kestrune::render {

const Frame3D& SceneDrawer::Fill(const scene::Stage& stage, const scene::Camera* camera) {
  frame_.Clear();
  if (!camera) camera = scene::Camera::Main(stage);
  if (camera) {
    frame_.camera.view = camera->View();
    frame_.camera.projection = camera->Projection();
    frame_.camera.position = camera->node().WorldPosition();
  }
  for (const auto& root : stage.roots()) Walk(*root, glm::mat4(1));
  return frame_;
}

void SceneDrawer::Walk(const scene::Node& node, const glm::mat4& parent) {
  // This cuts off the whole subtree, while a masked layer skips only the node's own drawables and
  // still visits its children.
  if (!node.active_self() || node.destroying()) return;
  glm::mat4 world = parent * node.LocalMatrix();
  if (layer_mask & scene::layers::Mask(node.layer))
    for (const auto& [type, c] : node.components())
      if (auto* d = dynamic_cast<const Drawable*>(c.get()); d && d->IsActiveAndEnabled())
        d->Draw(frame_, world);
  for (const auto& child : node.children()) Walk(*child, world);
}

void SceneDrawer::Draw(const scene::Stage& stage, Renderer* renderer, glm::ivec2 size,
                       const scene::Camera* camera) {
  Fill(stage, camera);
  if (renderer) renderer->Draw(&frame_, nullptr, size);
}

}  // namespace kestrune::render
