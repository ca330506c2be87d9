/*
 * Gathers what a frame will draw and builds cameras. Add finds the batch for a mesh and material
 * through a lookup table that Clear leaves alone, so a mesh drawn last frame goes straight back to
 * its old batch. Trails share one point array, cut up by end offsets.
 */
#include "platform/render/frame3d.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace kestrune::render {

void Frame3D::Add(MeshId mesh, const Instance& instance, Material material) {
  if (mesh == 0) return;
  // Each mesh takes two neighbouring keys: mesh 3 gives 6 when solid and 7 as a shield.
  size_t key = static_cast<size_t>(mesh) * 2 + (material == Material::Shield ? 1 : 0);
  if (key >= batch_of_.size()) batch_of_.resize(key + 1, 0);
  uint32_t& slot = batch_of_[key];
  // A slot holds the batch index + 1, so 0 means none yet. Since batches is public and can change
  // without the table, a slot counts only while its batch still matches.
  if (slot == 0 || slot > batches.size() || batches[slot - 1].mesh != mesh ||
      batches[slot - 1].material != material) {
    batches.push_back({mesh, material, {}});
    slot = static_cast<uint32_t>(batches.size());
  }
  batches[slot - 1].instances.push_back(instance);
}

void Frame3D::AddTrail(const TrailPoint* points, size_t count) {
  if (count < 2) return;
  trail_points.insert(trail_points.end(), points, points + count);
  trail_ends.push_back(static_cast<uint32_t>(trail_points.size()));
}

void Frame3D::Clear() {
  // Batches keep their instance storage between frames; empty ones cost nothing to draw.
  for (auto& b : batches) b.instances.clear();
  particles.clear();
  trail_points.clear();
  trail_ends.clear();
  beams.clear();
}

bool Frame3D::Empty() const {
  return particles.empty() && trail_ends.empty() && beams.empty() &&
         std::all_of(batches.begin(), batches.end(), [](const MeshBatch& b) { return b.instances.empty(); });
}

Camera LookAt(glm::vec3 eye, glm::vec3 target, float fov_y_degrees, float aspect, float near_z, float far_z) {
  Camera c;
  glm::vec3 dir = glm::normalize(target - eye);
  // Looking almost straight up or down, the y axis would be nearly parallel to the view and lookAt
  // could not derive a sideways axis, so z stands in.
  glm::vec3 up = std::abs(dir.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  c.view = glm::lookAt(eye, target, up);
  c.projection = glm::perspective(glm::radians(fov_y_degrees), aspect, near_z, far_z);
  c.position = eye;
  return c;
}

}  // namespace kestrune::render
