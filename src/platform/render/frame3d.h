#pragma once
// One frame of the 3D world as plain data: camera, lights, backdrop, mesh instances grouped
// by mesh, particles, trails and beams. Scene components fill it each frame and the Renderer
// draws it; nothing here touches GL, so it can be built and checked without a context.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace kestrune::render {

// A mesh the renderer holds on the GPU; 0 is no mesh.
using MeshId = uint32_t;

struct Camera {
  glm::mat4 view{1};
  glm::mat4 projection{1};
  glm::vec3 position{0};
  bool operator==(const Camera&) const = default;
};

struct Lights {
  glm::vec3 key_direction = glm::normalize(glm::vec3(-0.6f, -0.75f, 0.35f));  // the way the light travels
  glm::vec3 key_color{0.95f, 0.88f, 0.78f};
  glm::vec3 rim_color{0.25f, 0.85f, 1.0f};
  glm::vec3 sky{0.16f, 0.20f, 0.34f};  // ambient from above
  glm::vec3 ground{0.05f, 0.06f, 0.12f};
  bool operator==(const Lights&) const = default;
};

struct Backdrop {
  bool enabled = true;
  glm::vec3 base{0.027f, 0.043f, 0.10f};   // deep space
  glm::vec3 cloud_a{0.55f, 0.16f, 0.50f};  // magenta drift
  glm::vec3 cloud_b{0.10f, 0.45f, 0.62f};  // cyan drift
  float nebula = 1;                        // 0 hides the clouds
  float stars = 1;                         // star brightness
  bool operator==(const Backdrop&) const = default;
};

enum class Material : uint8_t {
  Solid,   // lit, opaque, may be cut out
  Shield,  // a translucent bubble, brightest at its rim, flashes when hit
};

// One copy of a mesh. The layout is what the GPU reads, so keep it as it is. Templates name
// the material values "_EmissionColor" (emission) and "_CutOut" (cutout).
struct Instance {
  glm::mat4 model{1};
  glm::vec4 tint{1};      // multiplies the mesh colour; a shield's alpha is its strength
  glm::vec3 emission{0};  // light of its own, added on top (hit flash, glow colour)
  float cutout = 0;       // 0 whole … 1 gone: dissolves in blocks with a glowing edge
  glm::vec4 outline{0};   // outline colour (may exceed 1); alpha 0 draws no outline
  float flash = 0;        // a shield's hit flash, 0 … 1
  float pad_[3] = {0, 0, 0};
  bool operator==(const Instance&) const = default;
};
static_assert(sizeof(Instance) == 128);

struct MeshBatch {
  MeshId mesh = 0;
  Material material = Material::Solid;
  std::vector<Instance> instances;
  bool operator==(const MeshBatch&) const = default;
};

// A soft glowing dot; with a stretch it becomes a streak along that world vector (sparks).
struct Particle {
  glm::vec3 position{0};
  float size = 1;      // world units, half the dot's width
  glm::vec4 color{1};  // rgb may exceed 1 for hot cores; alpha fades it
  glm::vec3 stretch{0};
  float pad_ = 0;
  bool operator==(const Particle&) const = default;
};
static_assert(sizeof(Particle) == 48);

struct TrailPoint {
  glm::vec3 position;
  float width;
  glm::vec4 color;
  bool operator==(const TrailPoint&) const = default;
};

// A straight beam between two points. Its bright bands repeat every ten units and move with
// `scroll` (the line material's "_BaseMap" offset), so a laser reads as energy flowing.
struct Beam {
  glm::vec3 from{0}, to{0};
  float width = 1;
  glm::vec4 color{1};
  float scroll = 0;
  bool operator==(const Beam&) const = default;
};

struct Frame3D {
  Camera camera;
  Lights lights;
  Backdrop backdrop;
  float bloom = 0.9f;  // strength of the glow around bright pixels

  std::vector<MeshBatch> batches;
  std::vector<Particle> particles;
  std::vector<TrailPoint> trail_points;
  std::vector<uint32_t> trail_ends;  // one past the last point of each trail
  std::vector<Beam> beams;

  // Adds a copy of a mesh to the batch of that mesh and material.
  void Add(MeshId mesh, const Instance& instance, Material material = Material::Solid);
  // A trail through points, oldest first.
  void AddTrail(const TrailPoint* points, size_t count);
  void Clear();
  // Whether nothing but the backdrop would be drawn.
  bool Empty() const;
  // Whether two frames would draw the same picture.
  bool operator==(const Frame3D&) const = default;

 private:
  std::vector<uint32_t> batch_of_;  // (mesh, material) -> batch index + 1
};

// A perspective camera looking from eye to target, y up.
Camera LookAt(glm::vec3 eye, glm::vec3 target, float fov_y_degrees, float aspect, float near_z = 1,
              float far_z = 5000);

}  // namespace kestrune::render
