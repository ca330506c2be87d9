#pragma once
// What the item widgets share: finding a widget's parts by child name in its layout, the item
// table row of an id, and the item atlas's sprites by their plain names ("Item_100").
#include <cstdint>
#include <string>
#include <string_view>

#include "config/rows/item_rows.h"
#include "platform/scene/node.h"

namespace kestrune::widgets {
class Image;
class Label;
class Graphic;
}  // namespace kestrune::widgets

namespace kestrune {

// The item atlas's name for its sprites in the sprite book.
inline constexpr std::string_view kItemAtlas = "items";

// A direct child of that name first, then each child's subtree in order; null when none.
scene::Node* FindDeepTransform(scene::Node* root, std::string_view name);
// As FindDeepTransform, but a part the layout must have: logs an error naming the layout and
// the part when it is missing.
scene::Node* RequirePart(scene::Node* root, std::string_view name);
template <class C>
C* RequirePart(scene::Node* root, std::string_view name) {
  scene::Node* n = RequirePart(root, name);
  return n ? n->Get<C>() : nullptr;
}
template <class C>
C* OptionalPart(scene::Node* root, std::string_view name) {
  scene::Node* n = FindDeepTransform(root, name);
  return n ? n->Get<C>() : nullptr;
}

// The item table's row of that id, through the game's tables; throws naming a missing id.
const cfg::ItemData& ItemRow(int32_t id);

// "items/<name>"; the empty name stays empty (no sprite).
std::string ItemSprite(std::string_view name);
void SetItemSprite(widgets::Image* image, std::string_view name);

// The node a part (an image, a label, a button) sits on; null for no part.
template <class C>
scene::Node* NodeOf(C* part) {
  return part ? &part->node() : nullptr;
}

void SetShown(scene::Node* node, bool shown);
void SetText(widgets::Label* label, std::string_view text);

}  // namespace kestrune
