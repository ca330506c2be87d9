/*
 * Keeps the mask's hole on a target control. Guide stores the target's centre and half size and
 * sets up a slide, a zoom or both; Update then plays them each frame, and once both have ended it
 * follows the target's box. Both paths draw through Apply, which does nothing without a screen
 * mask.
 */
#include "ui/hub/tutorial/guide_mask.h"

#include <algorithm>
#include <cmath>

#include "platform/widgets/mask.h"
#include "platform/widgets/rect.h"

namespace kestrune {

widgets::ScreenMask* GuideController::Mask() { return node().Get<widgets::ScreenMask>(); }

void GuideController::Apply(glm::vec2 center, glm::vec2 half) {
  auto* mask = Mask();
  if (!mask) return;
  // The radius is half the box's diagonal, so the circle encloses the corners: half sizes 30 and
  // 40 give 50.
  if (type_ == GuideType::Circle)
    mask->SetCircleHole(center, std::sqrt(half.x * half.x + half.y * half.y));
  else
    mask->SetHole({center - half, center + half});
}

void GuideController::PlacePointer(glm::vec2 center) {
  scene::Node* parent = pointer_ ? pointer_->parent() : nullptr;
  auto* rect = pointer_ ? pointer_->Get<widgets::Rect>() : nullptr;
  if (rect && parent) rect->SetAnchoredPosition(center - widgets::CanvasBoxOf(*parent).Center());
}

glm::vec2 GuideController::Guide(scene::Node* target, GuideType type, TranslateType translate, float time) {
  type_ = type;
  target_ = target;
  scaling_ = false;
  if (!target) {
    center_ = glm::vec2(0);
    moving_ = false;
    if (auto* mask = Mask()) mask->ClearHole();
    return center_;
  }
  const widgets::Box box = widgets::CanvasBoxOf(*target);
  auto* mask = Mask();
  const bool had_hole = mask && mask->shape() != widgets::ScreenMask::Shape::None;
  center_ = box.Center();
  half_ = box.Size() * 0.5f;
  // A slide needs an existing hole to start from; without one, or with no time, the hole opens on
  // the target directly.
  if (translate == TranslateType::Slow && had_hole && time > 0) {
    start_center_ = mask->hole_center();
    center_timer_ = 0;
    center_time_ = time;
    moving_ = true;
    Apply(start_center_, half_);
  } else {
    moving_ = false;
    Apply(center_, half_);
  }
  return center_;
}

glm::vec2 GuideController::Guide(scene::Node* target, GuideType type, float scale, float time,
                                 TranslateType translate, float moveTime) {
  glm::vec2 center = Guide(target, type, translate, moveTime);
  if (!target || time <= 0) return center;
  // `half_` stays the final size. With scale 2 and a half size of 40 by 20, the hole starts at 80
  // by 40 and is 60 by 30 midway.
  scale_half_ = half_ * scale;
  scale_timer_ = 0;
  scale_time_ = time;
  scaling_ = true;
  Apply(moving_ ? start_center_ : center_, scale_half_);
  return center;
}

void GuideController::Update(float dt) {
  if (!moving_ && !scaling_) {
    if (!target_) return;
    const widgets::Box box = widgets::CanvasBoxOf(*target_);
    // Redraws only when the box has changed. The pointer is moved in this branch alone, not during
    // a slide or zoom.
    if (box.Center() == center_ && box.Size() * 0.5f == half_) return;
    center_ = box.Center();
    half_ = box.Size() * 0.5f;
    Apply(center_, half_);
    PlacePointer(center_);
    return;
  }
  glm::vec2 center = center_, half = half_;
  if (moving_) {
    // The timer counts the fraction done, so the duration must be above zero, which Guide ensures.
    // The clamp makes a long frame land exactly on the target.
    center_timer_ += dt / center_time_;
    const float t = std::clamp(center_timer_, 0.f, 1.f);
    center = start_center_ + (center_ - start_center_) * t;
    if (center_timer_ >= 1) moving_ = false;
  }
  if (scaling_) {
    scale_timer_ += dt / scale_time_;
    const float t = std::clamp(scale_timer_, 0.f, 1.f);
    half = scale_half_ + (half_ - scale_half_) * t;
    if (scale_timer_ >= 1) scaling_ = false;
  }
  Apply(center, half);
}

}  // namespace kestrune
