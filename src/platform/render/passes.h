#pragma once
// The renderer's passes, each owning its GL programs and buffers. Internal to the renderer.
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "platform/render/frame3d.h"
#include "platform/render/gl.h"
#include "platform/render/gl_textures.h"
#include "platform/render/mesh_data.h"
#include "platform/render/ui_draw.h"

namespace kestrune::render {

struct RenderStats;

// A mesh kept by the mesh pass, whose vertices share one buffer with all the others'.
struct GpuMesh {
  GLuint vao = 0;        // the shared vertex array while the mesh is kept, else 0
  uint32_t slot = 0;     // its place in the pass's list of meshes
  GLsizei vertices = 0;  // corners drawn, three a triangle
  float radius = 1;      // distance of the farthest vertex from the origin
};

// Camera and lights as the shaders see them.
struct ViewState {
  glm::mat4 view_proj;
  glm::mat4 sky_rays;  // clip space to world directions, rotation only
  const Frame3D* frame;
};

class MeshPass {
 public:
  MeshPass();
  ~MeshPass();
  GpuMesh Upload(const MeshData& mesh);
  void Release(GpuMesh& mesh);
  void DrawSolid(const ViewState& v, const std::vector<GpuMesh>& meshes, RenderStats& stats);
  void DrawShields(const ViewState& v, const std::vector<GpuMesh>& meshes, RenderStats& stats);

 private:
  // A kept mesh's corners, each once, and its triangles as indices into them.
  // Indices of some of a kept mesh's triangles, in the shared index buffer.
  struct Span {
    size_t first = 0;
    GLsizei corners = 0;
  };
  // A kept mesh's corners, each once, and its triangles as indices into them: all of them, then
  // for each of kFacing's rises those not below it, each list in the mesh's own order.
  struct Stored {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Span> lists;  // first within `indices`, one for each rise
    size_t first_index = 0;   // where `indices` start in the shared index buffer
  };
  void Bind(GLuint program, const ViewState& v);
  // Puts every kept mesh into the shared buffers when one came or went since the last time.
  void Pack();
  // The fewest of a mesh's triangles that hold all those whose normal's y is `lowest` or more:
  // the others face away from the eye.
  Span Facing(const GpuMesh& mesh, float lowest) const;
  void DrawBatch(Span span, size_t first_instance, size_t count);
  GLuint solid_ = 0, dissolve_ = 0, outline_ = 0, shield_ = 0;
  GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
  std::vector<Stored> stored_;
  std::vector<uint32_t> free_slots_;
  bool packed_ = true;
  bool short_indices_ = false;
  gl::StreamBuffer instances_;
  std::vector<Instance> staging_;
};

class BackdropPass {
 public:
  explicit BackdropPass(uint32_t seed);
  ~BackdropPass();
  // Fills the framebuffer `target` of `size` pixels with the sky and leaves it bound. The sky
  // only changes with the camera's turn, so it is drawn once into an image kept for as long as
  // the turn, the colours and the size stay, and copied from there.
  void Draw(const ViewState& v, GLuint target, glm::ivec2 size);

 private:
  void DrawSky(const ViewState& v);
  void FreeCache();
  GLuint nebula_ = 0, stars_ = 0, cube_ = 0, star_vao_ = 0, star_vbo_ = 0, empty_vao_ = 0;
  GLsizei star_count_ = 0;
  GLuint cache_fbo_ = 0, cache_color_ = 0;
  glm::ivec2 cache_size_{0};
  glm::mat4 cache_turn_{0};
  Backdrop cache_look_;
};

// Trails, beams and particles: additive light, depth-tested, never writing depth.
class EffectsPass {
 public:
  EffectsPass();
  ~EffectsPass();
  void Draw(const ViewState& v);

 private:
  struct RibbonVertex {
    glm::vec3 position;
    glm::vec3 uvp;  // along (in tens of units or trail fraction), across (-1 … 1), band strength
    glm::vec4 color;
  };
  void Strip(glm::vec3 a, glm::vec3 b, float wa, float wb, glm::vec4 ca, glm::vec4 cb, float ua, float ub,
             float bands, glm::vec3 eye);
  GLuint ribbon_ = 0, particle_ = 0, ribbon_vao_ = 0, particle_vao_ = 0, quad_vbo_ = 0;
  gl::StreamBuffer ribbon_vbo_, particle_vbo_;
  std::vector<RibbonVertex> verts_;
};

// Renders the 3D world into an offscreen image, then adds its blurred bright parts back on
// the way to the window.
class BloomPass {
 public:
  BloomPass();
  ~BloomPass();
  // Binds the offscreen image of this size (made or remade as needed).
  void Begin(glm::ivec2 size);
  GLuint SceneTarget() const { return scenes_[scene_].fbo; }
  // Blurs and composites onto the framebuffer `out` of `window` pixels, scaling the image to it.
  void Finish(float strength, GLuint out, glm::ivec2 window);

 private:
  struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
  };
  void Make(Target& t, glm::ivec2 size, bool depth);
  void Free(Target& t);
  GLuint bright_ = 0, blur_ = 0, composite_ = 0, same_size_ = 0, vao_ = 0;
  glm::ivec2 size_{0};
  // The world is drawn into each image in turn, so that a frame never waits for the one before
  // to finish reading its image.
  Target scenes_[2], small_a_, small_b_;
  int scene_ = 0;
};

class UiPass {
 public:
  UiPass();
  ~UiPass();
  // `scale` is pixels per canvas unit, `offset_x` the pixels left of the canvas. With `limit`
  // (x, y, width, height in pixels) only the pixels inside it are drawn.
  void Draw(const UiDrawList& list, const GlTextures& textures, glm::ivec2 size, float scale, float offset_x,
            GLuint out = 0, const glm::ivec4* limit = nullptr);

 private:
  GLuint program_ = 0, vao_ = 0;
  gl::StreamBuffer vbo_{GL_ARRAY_BUFFER}, kinds_{GL_ARRAY_BUFFER}, ibo_{GL_ELEMENT_ARRAY_BUFFER};
  std::vector<uint8_t> kind_of_;  // each vertex's: a picture, glyphs or plain colour
};

// A triangle that covers the screen, drawn from gl_VertexID with no buffers.
extern const char* kFullscreenVertex;

}  // namespace kestrune::render
