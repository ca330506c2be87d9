/*
 * Turns a Frame3D and a UiDrawList into window pixels along one of two paths. With a world,
 * DrawWorld renders sky, solids, shields and effects into the bloom pass's offscreen image, and
 * Draw then composites that into the window and lays the interface on top. Without a world, Draw
 * updates an image of its own and copies it to the window. A pointer to the world already sent
 * joins the two calls, so that Draw neither renders it twice nor resets its stats. The GL context
 * must stay current from construction to destruction.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include "platform/host/log.h"
#include "platform/render/passes.h"

namespace kestrune::render {

struct Renderer::Impl {
  MeshPass meshes;
  BackdropPass backdrop{20261228u};
  EffectsPass effects;
  BloomPass bloom;
  UiPass ui;
  // The last frame without a world, kept so that the next may redraw only what changed: what
  // the window holds after a swap is not ours to read.
  GLuint kept_fbo = 0, kept_color = 0;
  glm::ivec2 kept_size{0};
  // False after a resize or a world frame; the next frame without a world is then redrawn whole,
  // whatever `changed` says.
  bool kept_valid = false;
  std::vector<GpuMesh> gpu{GpuMesh{}};  // index 0 is no mesh
  // Ids whose place in `gpu` is vacant, newest last.
  std::vector<MeshId> free_ids;
  const Frame3D* world_sent = nullptr;  // sent ahead by DrawWorld, still to be finished
  // The running count of draw calls when the frame began; the frame's own number is the
  // difference.
  int calls_before = 0;
  std::chrono::steady_clock::time_point stage_start;
};

namespace {
// Must come before the textures and passes are built, since they make GL objects. When it throws
// from the constructor the destructor does not run, so that may use impl_ without a null check.
void RequireContext() {
  if (!SDL_GL_GetCurrentContext())
    throw std::runtime_error("no OpenGL ES 3.0 context is current: create the window before the renderer");
  // epoxy gives ten times the major version plus the minor, so 3.2 reads as 32.
  if (epoxy_gl_version() < 30)
    throw std::runtime_error(
        "OpenGL ES 3.0 is needed but the driver offers less: install Mesa's drivers (libgles2, "
        "libegl-mesa0)");
}
}  // namespace

Renderer::Renderer() {
  RequireContext();
  textures_ = std::make_unique<GlTextures>();
  impl_ = std::make_unique<Impl>();
}

// The body runs while the mesh pass is still alive, which Release needs. GL ignores the name 0, so
// a renderer that never kept a picture passes through the deletes unharmed.
Renderer::~Renderer() {
  glDeleteFramebuffers(1, &impl_->kept_fbo);
  glDeleteRenderbuffers(1, &impl_->kept_color);
  for (GpuMesh& m : impl_->gpu)
    if (m.vao) impl_->meshes.Release(m);
}

// An id is an index into `gpu`, and the first mesh gets 1. Freed ids are handed out again, so one
// held after RemoveMesh may later name a different mesh.
MeshId Renderer::AddMesh(const MeshData& mesh) {
  GpuMesh g = impl_->meshes.Upload(mesh);
  if (!impl_->free_ids.empty()) {
    MeshId id = impl_->free_ids.back();
    impl_->free_ids.pop_back();
    impl_->gpu[id] = g;
    return id;
  }
  impl_->gpu.push_back(g);
  return static_cast<MeshId>(impl_->gpu.size() - 1);
}

void Renderer::RemoveMesh(MeshId id) {
  // Id 0, ids never given out and meshes already released (vao 0) are ignored, so that no id
  // enters the free list twice.
  if (id == 0 || id >= impl_->gpu.size() || !impl_->gpu[id].vao) return;
  impl_->meshes.Release(impl_->gpu[id]);
  impl_->free_ids.push_back(id);
}

// The height follows the window's shape, rounded down but at least 1: a width of 540 in a 1080 by
// 1921 window gives 540 by 960.
glm::ivec2 Renderer::RenderSize(glm::ivec2 window) const {
  if (render_width_ <= 0 || render_width_ >= window.x || window.x <= 0) return window;
  return {render_width_, std::max(1, window.y * render_width_ / window.x)};
}

namespace {
// The pixels a canvas area covers, a pixel more on each side, inside the window.
glm::ivec4 PixelBox(const glm::vec4& area, float scale, float offset_x, glm::ivec2 window) {
  if (area.z <= 0 || area.w <= 0) return glm::ivec4(0);
  // With scale 1.5 and offset 4, the area (10, 20, 30, 5) spans x 19 to 64 and y 30 to 37.5.
  // Rounded outward and widened by a pixel that is 18 to 65 and 29 to 39, so the box is (18, 29,
  // 47, 10).
  glm::ivec2 lo(static_cast<int>(std::floor(offset_x + area.x * scale)) - 1,
                static_cast<int>(std::floor(area.y * scale)) - 1);
  glm::ivec2 hi(static_cast<int>(std::ceil(offset_x + (area.x + area.z) * scale)) + 1,
                static_cast<int>(std::ceil((area.y + area.w) * scale)) + 1);
  lo = glm::clamp(lo, glm::ivec2(0), window);
  hi = glm::clamp(hi, glm::ivec2(0), window);
  // An area wholly outside the window clamps to zero width or height, which Draw takes as nothing
  // to redraw.
  return {lo, glm::max(hi - lo, glm::ivec2(0))};
}
}  // namespace

// Charges `ms` with the time since the previous stage ended, then starts the next one. glFinish
// makes the GPU's work count, not just the time taken to queue it.
void Renderer::StageDone(double& ms) {
  if (!time_stages_) return;
  glFinish();
  const auto now = std::chrono::steady_clock::now();
  ms = std::chrono::duration<double, std::milli>(now - impl_->stage_start).count();
  impl_->stage_start = now;
}

void Renderer::DrawWorld(const Frame3D& world, glm::ivec2 window) {
  stats_ = {};
  Impl& m = *impl_;
  m.calls_before = gl::DrawCalls();
  m.world_sent = nullptr;
  if (window.x <= 0 || window.y <= 0) return;
  // The window is about to show something other than the kept picture, so a later partial redraw
  // could not build on it.
  m.kept_valid = false;
  // The world may be drawn smaller; the composite scales it into the window.
  const glm::ivec2 size = RenderSize(window);
  m.bloom.Begin(size);
  const Backdrop& b = world.backdrop;
  ViewState v;
  v.frame = &world;
  v.view_proj = world.camera.projection * world.camera.view;
  // Cutting the view down to its 3x3 part drops the camera's position, so the sky turns with the
  // camera but never shifts as it moves.
  v.sky_rays = glm::inverse(world.camera.projection * glm::mat4(glm::mat3(world.camera.view)));
  // glClear obeys the depth mask; with writes left off, the depth clears below would do nothing.
  glDepthMask(GL_TRUE);
  // Work queued earlier must end first, or it would be charged to the sky.
  if (time_stages_) glFinish();
  m.stage_start = std::chrono::steady_clock::now();
  StageTimes& t = stats_.stages;
  if (b.enabled) {
    m.backdrop.Draw(v, m.bloom.SceneTarget(), size);
    // The sky has filled the colour and left the target bound, so only depth is cleared.
    glClear(GL_DEPTH_BUFFER_BIT);
  } else {
    glClearColor(b.base.r, b.base.g, b.base.b, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  StageDone(t.sky);
  m.meshes.DrawSolid(v, m.gpu, stats_);
  StageDone(t.solids);
  m.meshes.DrawShields(v, m.gpu, stats_);
  StageDone(t.shields);
  m.effects.Draw(v);
  StageDone(t.effects);
  // The rasteriser's threads start on the world now, not when the glow first reads it.
  glFlush();
  m.world_sent = &world;
}

void Renderer::Draw(const Frame3D* world, const UiDrawList* ui, glm::ivec2 window, const UiViewport& view,
                    const glm::vec4* changed) {
  Impl& m = *impl_;
  // A world sent ahead already has its counts in stats_, so they are kept; any other frame starts
  // from zero.
  if (!world || m.world_sent != world) {
    stats_ = {};
    m.calls_before = gl::DrawCalls();
  }
  if (window.x <= 0 || window.y <= 0) return;
  const float scale = view.scale > 0 ? view.scale : static_cast<float>(window.x) / 1080.f;
  window_part_ = glm::ivec4(0, 0, window);
  if (world) {
    if (m.world_sent != world) DrawWorld(*world, window);
    // Worlds are matched by address alone. Forgetting it here makes the next Draw render the world
    // afresh, even when the caller refills the same Frame3D.
    m.world_sent = nullptr;
    StageTimes& t = stats_.stages;
    m.bloom.Finish(world->bloom, 0, window);
    StageDone(t.glow);
    // The interface is always drawn at the window's own pixels, so its text stays sharp.
    if (ui) m.ui.Draw(*ui, *textures_, window, scale, view.offset_x, 0);
    StageDone(t.interface);
    stats_.draw_calls = gl::DrawCalls() - m.calls_before;
    return;
  }
  if (window != m.kept_size) {
    glDeleteFramebuffers(1, &m.kept_fbo);
    glDeleteRenderbuffers(1, &m.kept_color);
    glGenRenderbuffers(1, &m.kept_color);
    glBindRenderbuffer(GL_RENDERBUFFER, m.kept_color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, window.x, window.y);
    glGenFramebuffers(1, &m.kept_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m.kept_fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m.kept_color);
    m.kept_size = window;
    m.kept_valid = false;
  }
  // `changed` is relative to the frame before, so it only counts while the kept picture holds that
  // frame.
  const bool part = changed && m.kept_valid;
  const glm::ivec4 box = part ? PixelBox(*changed, scale, view.offset_x, window) : glm::ivec4(0, 0, window);
  glBindFramebuffer(GL_FRAMEBUFFER, m.kept_fbo);
  glViewport(0, 0, window.x, window.y);
  if (box.z > 0 && box.w > 0) {
    glEnable(GL_SCISSOR_TEST);
    // Clears ignore the viewport but obey the scissor, which here protects the rest of the kept
    // picture. The test goes off again because it would also clip the blit below.
    glScissor(box.x, box.y, box.z, box.w);
    glClearColor(0.027f, 0.043f, 0.10f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    if (ui) m.ui.Draw(*ui, *textures_, window, scale, view.offset_x, m.kept_fbo, part ? &box : nullptr);
  }
  m.kept_valid = true;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m.kept_fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Copying the whole picture is most of a small redraw's cost on a software rasteriser.
  const glm::ivec4 copy = part && window_kept_ ? box : glm::ivec4(0, 0, window);
  window_part_ = copy;
  if (copy.z > 0 && copy.w > 0)
    glBlitFramebuffer(copy.x, copy.y, copy.x + copy.z, copy.y + copy.w, copy.x, copy.y, copy.x + copy.z,
                      copy.y + copy.w, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  stats_.draw_calls = gl::DrawCalls() - m.calls_before;
}

std::vector<uint8_t> Renderer::ReadPixels(glm::ivec2 size) const {
  std::vector<uint8_t> pixels(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL reads from the bottom row up.
  size_t row = static_cast<size_t>(size.x) * 4;
  std::vector<uint8_t> tmp(row);
  // Swaps rows from both ends inward; with 5 rows, 0 trades with 4 and 1 with 3, while the middle
  // one stays.
  for (int y = 0; y < size.y / 2; ++y) {
    uint8_t* a = &pixels[static_cast<size_t>(y) * row];
    uint8_t* b = &pixels[static_cast<size_t>(size.y - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  return pixels;
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file, glm::ivec2 size) const {
  std::vector<uint8_t> pixels = ReadPixels(size);
  // A window shows its frame opaque, whatever alpha the blending left behind.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  // The surface borrows `pixels` rather than copying them, so the vector must outlive it, and
  // freeing the surface leaves the vector alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size.x, size.y, 32, size.x * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    log::Error("screenshot {}: {}", file.string(), SDL_GetError());
    return false;
  }
  bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
  if (!ok) log::Error("screenshot {}: {}", file.string(), IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace kestrune::render
