#pragma once
// How windows and widgets find and fill their parts: the search by name that prefers a direct
// child over a deeper node, emptying a node, the required/held cost text, toggles numbered in
// child order, and whether a press this frame began over the interface.
#include <functional>
#include <string_view>

#include "platform/async/scope.h"
#include "platform/host/input.h"
#include "platform/scene/node.h"

namespace kestrune::widgets {
class Interface;
class Label;
class Toggle;
class ToggleGroup;
}  // namespace kestrune::widgets

namespace kestrune::Expand {

// A direct child of that name (a name with "/" is a path of children), else the first match
// in the children's subtrees in child order, each subtree searched the same way; nullptr when
// none.
scene::Node* FindDeepTransform(const scene::Node* trans, std::string_view targetName);
template <class T>
T* FindDeepTransform(const scene::Node* trans, std::string_view targetName) {
  scene::Node* n = FindDeepTransform(trans, targetName);
  return n ? n->Get<T>() : nullptr;
}

// Destroys every child, last first; they go at the end of the frame.
void RemoveAllChildren(scene::Node& trans);

// Required against held: the required part red when short, else the plain text in white.
void SetText(widgets::Label& text, int64_t l1, int64_t l2);

// Numbers the direct children of the group's node that carry a toggle 0, 1, 2 … and calls
// `call(number, toggle, isOn)` on each change, for as long as `owner` lives; with isAtOnce
// also once now for each, in order.
using ToggleCall = std::function<void(int, widgets::Toggle&, bool)>;
void OnToggle(widgets::ToggleGroup& group, Scope& owner, ToggleCall call, bool isAtOnce);
// Every toggle under `root`, hidden ones too, joins the group and calls `call` instead of its
// earlier listeners.
void OnToggleInAllChild(widgets::ToggleGroup& group, scene::Node& root, Scope& owner,
                        std::function<void(widgets::Toggle&, bool)> call);

}  // namespace kestrune::Expand

namespace kestrune::ToolsUtils {

// A press began this frame over an interface element (the first finger, or the mouse).
bool CheckClickUI(const host::Input& input, const widgets::Interface& ui);

}  // namespace kestrune::ToolsUtils
