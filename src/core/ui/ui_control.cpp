/*
 * Ends a part's scope, and in Destroy its listeners and node.
 */
#include "core/ui/ui_control.h"

namespace kestrune {

UIControl::~UIControl() { EndScope(); }

void UIControl::Destroy() {
  RemoveListener();
  EndScope();
  if (transform) transform->Destroy();
  transform = nullptr;
}

}  // namespace kestrune
