#pragma once
// Canvases and canvas groups. A Canvas at the top of a tree gives the tree its size in canvas
// units; a Canvas that overrides sorting draws its subtree at its own sorting order, above
// lower orders whatever the tree order (window groups draw at their depth × 100). A
// CanvasGroup fades its subtree and can make it non-interactive or let taps through it.
#include "platform/scene/node.h"
#include "platform/tween/targets.h"
#include "platform/widgets/geometry.h"

namespace kestrune::widgets {

class Canvas : public scene::Component {
 public:
  glm::vec2 size{1080, 1920};  // used only at the top of a tree
  bool override_sorting = false;
  int sorting_order = 0;
};

class CanvasGroup : public scene::Component, public tween::AlphaTarget {
 public:
  float alpha = 1;
  float TweenAlpha() const override { return alpha; }
  void SetTweenAlpha(float a) override { alpha = a; }
  bool interactable = true;
  bool blocks_taps = true;
  bool ignore_parent_groups = false;
};

// Whether controls under the node may react: every canvas group from the node up to the
// first that ignores its parents is interactable.
bool GroupsAllowInteraction(const scene::Node& node);

}  // namespace kestrune::widgets
