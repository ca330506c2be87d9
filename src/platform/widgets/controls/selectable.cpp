/*
 * Follows a press from OnPress to OnRelease or OnCancel and reapplies the look when the state
 * changes. OnTap runs only if the press was still held, ended inside and the control can react at
 * that moment.
 */
#include "platform/widgets/controls/selectable.h"

#include "platform/widgets/canvas.h"
#include "platform/widgets/graphic.h"

namespace kestrune::widgets {

void Selectable::SetInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  // A press in progress ends here, so switching back on before the release gives no tap.
  if (!on) pressed_ = false;
  ApplyLook();
}

bool Selectable::CanReact() const {
  return interactable_ && IsActiveAndEnabled() && GroupsAllowInteraction(node());
}

void Selectable::OnPress(const PointerEvent&) {
  pressed_ = held_inside_ = true;
  ApplyLook();
}

void Selectable::OnPressMove(const PointerEvent&, bool inside) {
  if (inside == held_inside_) return;
  held_inside_ = inside;
  ApplyLook();
}

void Selectable::OnRelease(const PointerEvent&, bool inside) {
  bool tap = pressed_ && inside && CanReact();
  // State and look are settled before OnTap, whose listeners may disable the control or close its
  // window.
  pressed_ = held_inside_ = false;
  ApplyLook();
  if (tap) OnTap();
}

void Selectable::OnCancel() {
  pressed_ = held_inside_ = false;
  ApplyLook();
}

Image* Selectable::TargetImage() const {
  scene::Node* n = target.Set() ? target.Get(node()) : &node();
  return n ? n->Get<Image>() : nullptr;
}

void Selectable::ApplyLook() {
  Image* image = TargetImage();
  if (!image) return;
  const glm::vec4* c = &look.normal;
  const std::string* sprite = &look.normal_sprite;
  if (!interactable_) {
    c = &look.disabled;
    sprite = &look.disabled_sprite;
  } else if (pressed_ && held_inside_) {
    c = &look.pressed;
    sprite = &look.pressed_sprite;
  }
  image->tint = *c;
  // Leaving the normal state remembers the sprite shown then (code may have set it), and the
  // normal state brings that one back unless the look names its own.
  const bool normal = sprite == &look.normal_sprite;
  // Only the first swap is remembered: going from sprite a to pressed b to disabled c, the resting
  // sprite stays a.
  if (!normal && !sprite->empty() && !swapped_) {
    resting_sprite_ = image->sprite_name();
    swapped_ = true;
  }
  if (normal && swapped_ && look.normal_sprite.empty()) sprite = &resting_sprite_;
  if (normal) swapped_ = false;
  if (!sprite->empty() && *sprite != image->sprite_name()) image->SetSprite(*sprite);
}

}  // namespace kestrune::widgets
