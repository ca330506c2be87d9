#include "platform/render/renderer.h"

#include <algorithm>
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
  std::vector<GpuMesh> gpu{GpuMesh{}};  // index 0 is no mesh
  std::vector<MeshId> free_ids;
};

namespace {
void RequireContext() {
  if (!SDL_GL_GetCurrentContext())
    throw std::runtime_error("no OpenGL ES 3.0 context is current: create the window before the renderer");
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

Renderer::~Renderer() {
  for (GpuMesh& m : impl_->gpu)
    if (m.vao) impl_->meshes.Release(m);
}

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
  if (id == 0 || id >= impl_->gpu.size() || !impl_->gpu[id].vao) return;
  impl_->meshes.Release(impl_->gpu[id]);
  impl_->free_ids.push_back(id);
}

glm::ivec2 Renderer::RenderSize(glm::ivec2 window) const {
  if (render_width_ <= 0 || render_width_ >= window.x || window.x <= 0) return window;
  return {render_width_, std::max(1, window.y * render_width_ / window.x)};
}

void Renderer::Draw(const Frame3D* world, const UiDrawList* ui, glm::ivec2 window, const UiViewport& view) {
  stats_ = {};
  int calls = gl::DrawCalls();
  if (window.x <= 0 || window.y <= 0) return;
  if (world) {
    // The world may be drawn smaller; the composite scales it into the window.
    const glm::ivec2 size = RenderSize(window);
    impl_->bloom.Begin(size);
    const Backdrop& b = world->backdrop;
    ViewState v;
    v.frame = world;
    v.view_proj = world->camera.projection * world->camera.view;
    v.sky_rays = glm::inverse(world->camera.projection * glm::mat4(glm::mat3(world->camera.view)));
    glDepthMask(GL_TRUE);
    if (b.enabled) {
      impl_->backdrop.Draw(v, impl_->bloom.SceneTarget(), size);
      glClear(GL_DEPTH_BUFFER_BIT);
    } else {
      glClearColor(b.base.r, b.base.g, b.base.b, 0);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    impl_->meshes.DrawSolid(v, impl_->gpu, stats_);
    impl_->meshes.DrawShields(v, impl_->gpu, stats_);
    impl_->effects.Draw(v);
    impl_->bloom.Finish(world->bloom, 0, window);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.x, window.y);
    glClearColor(0.027f, 0.043f, 0.10f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // The interface is always drawn at the window's own pixels, so its text stays sharp.
  if (ui) {
    float scale = view.scale > 0 ? view.scale : static_cast<float>(window.x) / 1080.f;
    impl_->ui.Draw(*ui, *textures_, window, scale, view.offset_x, 0);
  }
  stats_.draw_calls = gl::DrawCalls() - calls;
}

std::vector<uint8_t> Renderer::ReadPixels(glm::ivec2 size) const {
  std::vector<uint8_t> pixels(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL reads from the bottom row up.
  size_t row = static_cast<size_t>(size.x) * 4;
  std::vector<uint8_t> tmp(row);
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
