/*
 * Lookup and display helpers that accept null: a lookup without a root returns null and a setter
 * without a target does nothing, so callers can pass on a missing part unchecked.
 */
#include "ui/common/item_parts.h"

#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "platform/host/log.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/text/label.h"

namespace kestrune {

scene::Node* FindDeepTransform(scene::Node* root, std::string_view name) {
  if (!root) return nullptr;
  // The root's own name is not tested. After the direct children the search goes depth first, so a
  // deep match under the first child wins over a shallower one under the second.
  for (auto& child : root->children())
    if (child->name() == name) return child.get();
  for (auto& child : root->children())
    if (scene::Node* n = FindDeepTransform(child.get(), name)) return n;
  return nullptr;
}

scene::Node* RequirePart(scene::Node* root, std::string_view name) {
  scene::Node* n = FindDeepTransform(root, name);
  // A null root is not logged, as there is no layout to name.
  if (!n && root) log::Error("layout '{}' has no part '{}'", root->name(), name);
  return n;
}

const cfg::ItemData& ItemRow(int32_t id) { return GameApp::Config().Tables().TbItemData().Get(id); }

std::string ItemSprite(std::string_view name) {
  return name.empty() ? std::string() : std::string(kItemAtlas) + "/" + std::string(name);
}

void SetItemSprite(widgets::Image* image, std::string_view name) {
  if (image) image->SetSprite(ItemSprite(name));
}

void SetShown(scene::Node* node, bool shown) {
  if (node) node->SetActive(shown);
}

void SetText(widgets::Label* label, std::string_view text) {
  if (label) label->SetText(text);
}

}  // namespace kestrune
