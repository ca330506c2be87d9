#pragma once
// Aims the screen mask of the hand-pointer window: cuts a rectangular or circular hole over a
// control, at once or moving there over a time, optionally zooming in from a larger hole. The
// mask swallows every tap outside the hole; with no target it lets every tap through. The hole
// (and the hand, when given) follows its control when the control moves or is laid out anew.
#include "platform/scene/node.h"
#include "platform/widgets/geometry.h"

namespace kestrune {

namespace widgets {
class ScreenMask;
}

class GuideController : public scene::Component {
 public:
  enum class GuideType { Rect = 0, Circle = 1 };
  enum class TranslateType { Direct = 0, Slow = 1 };

  // Aims the hole at `target` (null: no hole) and answers its centre in canvas units.
  glm::vec2 Guide(scene::Node* target, GuideType type, TranslateType translate, float time);
  // The same, starting from a hole `scale` times as large that shrinks to size over `time`.
  glm::vec2 Guide(scene::Node* target, GuideType type, float scale, float time, TranslateType translate,
                  float moveTime);
  scene::Node* target() const { return target_.get(); }
  // A node kept centred on the hole, below a parent that covers the canvas.
  void SetPointer(scene::Node* pointer) { pointer_ = pointer; }

  void Update(float dt) override;

 private:
  widgets::ScreenMask* Mask();
  void Apply(glm::vec2 center, glm::vec2 half);
  void PlacePointer(glm::vec2 center);

  GuideType type_ = GuideType::Rect;
  scene::NodeRef target_, pointer_;
  glm::vec2 center_{0}, half_{0};
  glm::vec2 start_center_{0}, scale_half_{0};
  float center_timer_ = 0, center_time_ = 0, scale_timer_ = 0, scale_time_ = 0;
  bool moving_ = false, scaling_ = false;
};

}  // namespace kestrune
