#pragma once
// A counter of the floating battle panel (kills, metal, energy): an icon and a number that
// slides left as the number gains digits, and whose icon throbs when the number changes in
// play. SetNum returns the icon's position, where flying drops head.
#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/async/scope.h"
#include "platform/scene/node.h"

namespace kestrune::widgets {
class Image;
class Label;
}  // namespace kestrune::widgets

namespace kestrune {

class UI_DynamicNumLabel {
 public:
  static constexpr float kShakeTime = 0.4f;
  static constexpr glm::vec3 kShakeStrength{0, 0.5f, 0};
  static constexpr int kShakeVibrato = 10;

  explicit UI_DynamicNumLabel(scene::Node* transform);
  glm::vec3 SetNum(int32_t num, bool bdynamic);

  bool Shaking() const { return bShake; }

 private:
  void Shake();
  scene::NodeRef m_transform;
  widgets::Image* m_Icon = nullptr;
  widgets::Label* m_Text = nullptr;
  int32_t OldNum = -1;
  int32_t OldVal = -1;
  bool bShake = false;
  Scope scope_;
};

}  // namespace kestrune
