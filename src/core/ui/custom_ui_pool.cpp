/*
 * Makes, shows and removes the node behind one pooled overlay. When the template could not be had,
 * Init leaves m_UIObj empty, and Show and Destroy then do nothing.
 */
#include "core/ui/custom_ui_pool.h"

#include "platform/assets/store.h"
#include "platform/host/log.h"

namespace kestrune {

void CustomUIBase::Init(scene::Node* root, const std::shared_ptr<const scene::Template>& prefab) {
  if (!prefab || !root) return;
  m_UIObj = root->AddChild(prefab->Instantiate());
}

void CustomUIBase::Show(bool show) {
  if (m_UIObj) m_UIObj->SetActive(show);
}

void CustomUIBase::Destroy() {
  if (m_UIObj) m_UIObj->Destroy();
  // Cleared so that a second Destroy or a later Show finds nothing to act on.
  m_UIObj = nullptr;
}

std::shared_ptr<const scene::Template> OverlayTemplate(const std::string& path) {
  try {
    return assets::Current().Get<scene::Template>(path);
  } catch (const std::exception& e) {
    log::Error("overlay template '{}': {}", path, e.what());
    return nullptr;
  }
}

}  // namespace kestrune
