/*
 * Searches and empties scene nodes, fills cost labels and connects toggles to callbacks. The
 * toggle functions tie each connection to the Scope they are given, and the listeners keep the
 * toggle's address and a copy of the callback. CheckClickUI combines this frame's press with a hit
 * test on the interface.
 */
#include "core/utils/node_utils.h"

#include <fmt/format.h>

#include "core/utils/tools_utils.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/interface.h"
#include "platform/widgets/text/label.h"

namespace kestrune::Expand {

scene::Node* FindDeepTransform(const scene::Node* trans, std::string_view targetName) {
  if (!trans) return nullptr;
  if (scene::Node* direct = trans->Find(targetName)) return direct;
  // Depth first: a match deep under the first child wins over a shallower one under the second.
  for (auto& child : trans->children())
    if (scene::Node* found = FindDeepTransform(child.get(), targetName)) return found;
  return nullptr;
}

void RemoveAllChildren(scene::Node& trans) {
  const auto& children = trans.children();
  // Counting down keeps the indices still to come valid should a child leave the list.
  for (size_t i = children.size(); i-- > 0;) children[i]->Destroy();
}

void SetText(widgets::Label& text, int64_t l1, int64_t l2) {
  if (l2 < l1) {
    text.SetText(fmt::format("<color=red>{}</color><color=white>/{}</color>", ToolsUtils::AmountText(l1),
                             ToolsUtils::AmountText(l2)));
    return;
  }
  // This text has no colour tags, so the label's own colour has to be white.
  text.color = glm::vec4(1);
  text.SetText(fmt::format("{}/{}", ToolsUtils::AmountText(l1), ToolsUtils::AmountText(l2)));
}

void OnToggle(widgets::ToggleGroup& group, Scope& owner, ToggleCall call, bool isAtOnce) {
  int number = 0;
  for (auto& child : group.node().children()) {
    auto* toggle = child->Get<widgets::Toggle>();
    if (!toggle) continue;
    // Only children with a toggle take a number, so others leave no gap.
    const int index = number++;
    toggle->on_change.Connect(owner, [call, toggle, index](bool on) { call(index, *toggle, on); });
    if (isAtOnce) call(index, *toggle, toggle->is_on());
  }
}

void OnToggleInAllChild(widgets::ToggleGroup& group, scene::Node& root, Scope& owner,
                        std::function<void(widgets::Toggle&, bool)> call) {
  std::vector<widgets::Toggle*> toggles;
  root.GetInChildren(toggles);
  for (widgets::Toggle* toggle : toggles) {
    toggle->SetGroup(&group);
    // Clearing first means that a second call replaces the listeners instead of adding to them.
    toggle->on_change.Clear();
    toggle->on_change.Connect(owner, [call, toggle](bool on) { call(*toggle, on); });
  }
}

}  // namespace kestrune::Expand

namespace kestrune::ToolsUtils {

bool CheckClickUI(const host::Input& input, const widgets::Interface& ui) {
  if (!input.PointerPressed()) return false;
  return ui.HitTest(input.PointerPosition()) != nullptr;
}

}  // namespace kestrune::ToolsUtils
