/*
 * Null-tolerant helpers for looking up, showing, copying and labelling layout nodes; a missing
 * name or a failed template is logged and ends in null.
 */
#include "ui/hub/nodes.h"

#include "core/app/game_app.h"
#include "platform/assets/store.h"
#include "platform/host/log.h"
#include "platform/scene/template.h"
#include "platform/widgets/text/label.h"
#include "services/preload/pre_load_res_manager.h"

namespace kestrune::hub {

// A null root gives null silently; the error is logged only when a real root lacks the name.
scene::Node* FindNode(scene::Node* root, std::string_view name) {
  if (!root) return nullptr;
  if (root->name() == name) return root;
  scene::Node* n = root->FindDeep(name);
  if (!n) log::Error("no node named '{}' under '{}'", name, root->Path());
  return n;
}

void SetActive(scene::Node* node, bool on) {
  if (node) node->SetActive(on);
}

// The preload manager is asked only when installed, and a template it does not return is fetched
// from the asset store; exceptions from loading or copying end as null.
scene::Node* Instantiate(std::string_view path, scene::Node* parent) {
  if (!parent) return nullptr;
  try {
    std::shared_ptr<const scene::Template> t;
    if (GameApp::Installed().preload) t = GameApp::PreResMgr().GetGameObject(path);
    if (!t) t = assets::Current().Get<scene::Template>(path);
    return parent->AddChild(t->Instantiate());
  } catch (const std::exception& e) {
    log::Error("template '{}': {}", path, e.what());
    return nullptr;
  }
}

void SetText(scene::Node* node, std::string_view text) {
  if (!node) return;
  if (auto* label = node->Get<widgets::Label>()) label->SetText(text);
}

void SetText(scene::Node* root, std::string_view name, std::string_view text) {
  SetText(FindNode(root, name), text);
}

}  // namespace kestrune::hub
