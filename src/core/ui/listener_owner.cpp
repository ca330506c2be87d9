/*
 * Finds a button by name, trying the root itself before the nodes below it, and connects its click
 * handler to the owner's scope.
 */
#include "core/ui/listener_owner.h"

#include "platform/host/log.h"
#include "platform/widgets/controls/controls.h"

namespace kestrune {

widgets::Button* ListenerOwner::OnClick(std::string_view name, std::function<void()> fn) {
  scene::Node* root = ListenRoot();
  scene::Node* node = root ? (root->name() == name ? root : root->FindDeep(name)) : nullptr;
  auto* button = node ? node->Get<widgets::Button>() : nullptr;
  if (!button) {
    log::Error("no button named '{}' under '{}'", name, root ? root->Path() : std::string("(nothing)"));
    return nullptr;
  }
  OnClick(*button, std::move(fn));
  return button;
}

void ListenerOwner::OnClick(widgets::Button& button, std::function<void()> fn) {
  // Bound to the scope held now; after RenewScope the handler has to be connected again.
  button.on_click.Connect(*scope_, std::move(fn));
}

}  // namespace kestrune
