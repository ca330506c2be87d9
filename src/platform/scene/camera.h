#pragma once
// A camera on a scene node: where the node is and looks (+z), with a perspective or
// orthographic lens over a screen of a given size. Screen points are pixels (or canvas
// units) from the bottom left; their z is the depth in front of the camera.
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/node.h"

namespace kestrune::scene {

// The enabled components of one kind on every stage, kept as they enable and disable, so that
// finding one needs no walk over a scene.
template <class T>
class EnabledList {
 public:
  static const std::vector<T*>& All() { return List(); }
  static void Add(T* c) {
    Remove(c);
    List().push_back(c);
  }
  static void Remove(T* c) { std::erase(List(), c); }

 private:
  static std::vector<T*>& List() {
    static std::vector<T*> list;
    return list;
  }
};

struct Ray {
  glm::vec3 origin{0};
  glm::vec3 direction{0, 0, 1};  // unit length
  glm::vec3 At(float t) const { return origin + direction * t; }
};

class Camera : public Component {
 public:
  ~Camera() override { EnabledList<Camera>::Remove(this); }
  enum class Lens { Perspective, Orthographic };
  Lens lens = Lens::Perspective;
  float fov_y = 60;      // degrees, perspective
  float ortho_size = 5;  // half the view height in world units, orthographic
  float near_plane = 0.3f;
  float far_plane = 1000;
  glm::vec2 screen{1080, 1920};

  float Aspect() const { return screen.y > 0 ? screen.x / screen.y : 1.f; }
  glm::mat4 View() const;
  glm::mat4 Projection() const;  // OpenGL clip space, depth -1..1
  glm::vec3 WorldToScreen(const glm::vec3& world) const;
  glm::vec3 ScreenToWorld(const glm::vec3& screen_point) const;
  Ray ScreenToRay(const glm::vec2& screen_point) const;

  // The camera of the active node tagged "MainCamera", or nullptr.
  static Camera* Main(const Stage& stage);

 protected:
  void OnEnable() override { EnabledList<Camera>::Add(this); }
  void OnDisable() override { EnabledList<Camera>::Remove(this); }
};

// Registers the scene's own template elements: <camera>, <box-collider>, <sphere-collider>,
// <virtual-camera>, <camera-rig>.
void RegisterSceneComponents();

}  // namespace kestrune::scene
