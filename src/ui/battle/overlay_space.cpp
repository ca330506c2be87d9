/*
 * Takes battlefield points through the battle camera to its screen and scales them onto the
 * canvas, and scales canvas points to and from the canvas's own world. Placing an overlay runs the
 * other way: the canvas point goes back through the parent's frame and becomes the child's local
 * position. Camera and canvas size are looked up at each call; only a camera node found by search
 * is remembered.
 */
#include "ui/battle/overlay_space.h"

#include "core/app/game_app.h"
#include "platform/scene/camera.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/rect.h"
#include "services/camera/camera_manager.h"

namespace kestrune::overlay {

namespace {

scene::Camera* BattleCamera() {
  if (auto* cameras = GameApp::Installed().camera)
    if (auto* c = cameras->MainCamera()) return c;
  // Without the camera manager the stage is searched, once while the camera stays.
  static scene::NodeRef found;
  // The remembered node serves only while it is active, still tagged MainCamera and still carries
  // a camera; otherwise the stage is searched again.
  if (found && found->ActiveInHierarchy() && found->tag == "MainCamera")
    if (auto* c = found->Get<scene::Camera>()) return c;
  auto* stage = GameApp::Installed().stage;
  scene::Camera* c = stage ? scene::Camera::Main(*stage) : nullptr;
  found = c ? &c->node() : nullptr;
  return c;
}

// One factor serves both axes: on a canvas 1920 high a unit is 10 / 1920, about 0.0052.
float WorldPerUnit() { return kCanvasWorldHeight / CanvasSize().y; }

}  // namespace

glm::vec2 CanvasSize() {
  auto* stage = GameApp::Installed().stage;
  if (stage)
    for (auto& root : stage->roots())
      if (auto* c = root->Get<widgets::Canvas>()) return c->size;
  return widgets::kCanvasSize;
}

bool BattleToCanvas(const glm::vec3& world, glm::vec2& canvas) {
  scene::Camera* camera = BattleCamera();
  if (!camera || camera->screen.x <= 0 || camera->screen.y <= 0) return false;
  glm::vec3 s = camera->WorldToScreen(world);
  // `canvas` is written only on success, so callers must check the result before using it.
  if (s.z <= 0) return false;
  // With a 540x960 screen and a 1080x1920 canvas, screen point (270, 480) becomes (540, 960).
  canvas = glm::vec2(s) / camera->screen * CanvasSize();
  return true;
}

glm::vec2 CanvasPoint(const scene::Node& node) {
  widgets::Frame f = widgets::FrameOf(node);
  glm::vec2 pivot(0.5f);
  if (auto* r = node.Get<widgets::Rect>()) pivot = r->pivot;
  // The pivot is a fraction of the box: min (-50, -20), size (100, 40) and pivot (0, 1) give (-50,
  // 20) before the canvas transform.
  return f.to_canvas.Apply(f.box.min + f.box.Size() * pivot);
}

glm::vec3 CanvasWorldPosition(const scene::Node& node) { return WorldFromCanvas(CanvasPoint(node)); }
glm::vec2 CanvasFromWorld(const glm::vec3& canvasWorld) { return glm::vec2(canvasWorld) / WorldPerUnit(); }
glm::vec3 WorldFromCanvas(glm::vec2 canvas) { return glm::vec3(canvas * WorldPerUnit(), 0); }

namespace {

glm::vec3 OffsetIn(const widgets::Frame& f, glm::vec2 canvas) {
  // Measured from the centre of the parent's box, which is where a centre-anchored child has its
  // zero.
  return glm::vec3(f.to_canvas.Unapply(canvas) - f.box.Center(), 0);
}

}  // namespace

glm::vec3 OffsetFor(const scene::Node& parent, glm::vec2 canvas) {
  return OffsetIn(widgets::FrameOf(parent), canvas);
}

void PlaceAt(scene::Node& overlay, glm::vec2 canvas) { Placer().PlaceAt(overlay, canvas); }

void Placer::PlaceAt(scene::Node& overlay, glm::vec2 canvas) {
  const scene::Node* parent = overlay.parent();
  if (!parent) return;
  // The frame is kept by the parent's address alone, so a parent that moves between two calls on
  // one Placer is not noticed.
  if (parent != parent_) {
    parent_ = parent;
    frame_ = widgets::FrameOf(*parent);
  }
  overlay.position = OffsetIn(frame_, canvas);
}

}  // namespace kestrune::overlay
