#pragma once
// Turns a stage into one Frame3D each frame: the camera's view and projection, then every
// enabled drawable on the active nodes the camera's layers show. Copies of one mesh share a
// batch, so a swarm of one model stays one draw call. Filling touches no GL; Draw also hands
// the frame to a renderer when there is one.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/frame3d.h"
#include "platform/scene/camera.h"
#include "platform/scene/node.h"

namespace kestrune::render {

struct Model;
class Renderer;

class SceneDrawer {
 public:
  uint32_t layer_mask = scene::layers::All & ~scene::layers::Mask(scene::layers::UI);
  Frame3D& frame() { return frame_; }

  // Fills the frame from the stage as `camera` (the stage's main camera when null) sees it;
  // with no camera at all the frame keeps the camera it had.
  const Frame3D& Fill(const scene::Stage& stage, const scene::Camera* camera = nullptr);
  // Fills and, when there is a renderer, draws into a window of `size` pixels.
  void Draw(const scene::Stage& stage, Renderer* renderer, glm::ivec2 size,
            const scene::Camera* camera = nullptr);

 private:
  void Walk(const scene::Node& node, const glm::mat4& parent);
  Frame3D frame_;
};

// Looks a model up by name; throws std::out_of_range when there is none.
using ModelLookup = std::function<const Model&(const std::string& name)>;

// Registers the template elements of the 3D scene:
//   <model name="turret_gun" tint="#FFFFFF" emission="#000000" cutout="0" outline="false"
//          outline-color="#FF8024"/>
//   <shield model="shield_bubble" color="#40F0CC8C"/>   a model drawn as a shield
//   <particles burst="spark" rate="0" scale="1" seed="1"/>   spark, muzzle, explosion, kill,
//                                                             shield-hit
//   <trail seconds="0.3" width="1" color="#FFFFFF"/>
//   <line width="1" color="#FFFFFF" length="100" scroll="0"/>
void RegisterRenderComponents(ModelLookup models);

}  // namespace kestrune::render
