#pragma once
// Draws one frame from plain data: the 3D world of a Frame3D (backdrop, lit instanced meshes,
// outlines, shields, trails, beams, particles, bloom) and then the interface's UiDrawList in
// canvas units on top. It needs a current OpenGL ES 3.0 context and owns every GL object it
// makes; draw calls stay few because instances are grouped by mesh and effects are batched.
#include <filesystem>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/frame3d.h"
#include "platform/render/gl_textures.h"
#include "platform/render/mesh_data.h"
#include "platform/render/ui_draw.h"

namespace kestrune::render {

// Where the interface canvas lies in the window: pixels per canvas unit and the pixels left of
// it (a window wider than the canvas shows it centred). A scale of 0 fits 1080 units to the width.
struct UiViewport {
  float scale = 0;
  float offset_x = 0;
};

// Milliseconds each stage of a frame with a world took when timed one by one: the renderer
// waits for each to finish before starting the next, so they add up to more than a frame in
// which they overlap.
struct StageTimes {
  double sky = 0, solids = 0, shields = 0, effects = 0, glow = 0, interface = 0;
};

struct RenderStats {
  int draw_calls = 0;
  int instances = 0;
  long triangles = 0;
  StageTimes stages;  // all 0 unless stages are timed
};

class Renderer {
 public:
  // Throws std::runtime_error saying what is missing when no usable GL ES 3 context is current.
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  MeshId AddMesh(const MeshData& mesh);
  void RemoveMesh(MeshId id);
  GlTextures& textures() { return *textures_; }

  // Draws into the window's framebuffer of `size` pixels. Either part may be absent; the
  // 3D world fills the window and the interface lies where `view` puts it. `changed` (x, y,
  // width, height in canvas units) says that only that part of the interface differs from the
  // frame drawn before: a frame with no world then redraws only those pixels and keeps the
  // rest, so a screen where one small thing moves costs little.
  void Draw(const Frame3D* world, const UiDrawList* ui, glm::ivec2 size, const UiViewport& view = {},
            const glm::vec4* changed = nullptr);
  // Sends a frame's world ahead of the rest: the rasteriser's threads draw it while the game
  // thread lays out the interface, and the next Draw of the same world adds the glow and the
  // interface. `world` must stay as it is until then.
  void DrawWorld(const Frame3D& world, glm::ivec2 size);
  // The 3D world is drawn `width` pixels across (0: as wide as the window), as tall as the
  // window's shape gives, and scaled to fill the window; never wider than the window itself.
  // The interface is drawn at the window's pixels whatever the width.
  void SetRenderWidth(int width) { render_width_ = width; }
  // The window keeps its back buffer across swaps: a frame that redraws only what changed then
  // copies only that part into the window, instead of the whole picture.
  void SetWindowKept(bool kept) { window_kept_ = kept; }
  // The part of the window the last Draw wrote: x, y from the bottom left, width and height in
  // pixels; the whole window unless only a part was redrawn into a window that keeps the rest.
  glm::ivec4 WindowPart() const { return window_part_; }
  glm::ivec2 RenderSize(glm::ivec2 window) const;
  const RenderStats& stats() const { return stats_; }
  // Times the stages of each frame with a world into stats().stages, for profiling: waiting
  // for each stage makes the frame slower.
  void TimeStages(bool on) { time_stages_ = on; }

  // Reads the last drawn frame back and writes it as PNG; false (with a logged error) on failure.
  bool SaveScreenshot(const std::filesystem::path& file, glm::ivec2 size) const;
  // The last drawn frame as RGBA rows from the top.
  std::vector<uint8_t> ReadPixels(glm::ivec2 size) const;

 private:
  struct Impl;
  void StageDone(double& ms);
  std::unique_ptr<Impl> impl_;
  std::unique_ptr<GlTextures> textures_;
  RenderStats stats_;
  int render_width_ = 0;
  bool time_stages_ = false;
  bool window_kept_ = false;
  glm::ivec4 window_part_{0};
};

}  // namespace kestrune::render
