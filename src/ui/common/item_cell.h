#pragma once
// The parts every item cell shares: its quality background, the icon, the level, the count,
// the grade (a star sprite, or the realm's name past nine steps) and the top-grade mark, found
// once in the cell's layout, and the one way they show an item or an empty slot. What else a
// cell shows (prices, names, states, gem sockets) stays the cell's own.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/scene/node.h"

namespace kestrune::widgets {
class Button;
class Image;
class Label;
}  // namespace kestrune::widgets

namespace kestrune {

class ItemInfoBase;
class TurretItemInfo;

// The shared parts a cell's layout has besides its background and icon.
enum ItemCellPart : uint32_t {
  kCellLevel = 1,    // "Level" holding the label "Text_Level"
  kCellCount = 2,    // "Number" holding "Text_Number"
  kCellGrade = 4,    // "ImgStar", and "ImgRealm" holding "TextRealm"
  kCellTopMark = 8,  // "JiImg", where the layout has one
};

struct ItemCellParts {
  widgets::Button* button = nullptr;
  widgets::Image* background = nullptr;
  widgets::Image* icon = nullptr;
  scene::Node* levelRoot = nullptr;
  widgets::Label* level = nullptr;
  scene::Node* numberRoot = nullptr;
  widgets::Label* number = nullptr;
  widgets::Image* star = nullptr;
  scene::Node* realmRoot = nullptr;
  widgets::Label* realm = nullptr;
  scene::Node* topMark = nullptr;

  // The item's quality background and icon, its level (the level part shows past level one),
  // its count (shown past one, and only for an item without grade), grade and top-grade mark.
  void Show(const ItemInfoBase& item) const;
  // The same for a record that is not an item of the bag; the grade is left alone.
  void Show(int32_t quality, std::string_view icon, int32_t level, int64_t count, bool topMark) const;
  // Grade by steps: past nine the realm's name, one to nine the star sprite; none hides both.
  void ShowGrade(int32_t stars, const ItemInfoBase& item) const;
  void HideGrade() const;
  // A slot with no item: the add icon when it is open, the lock when not, on the plain
  // background, with no level, grade or mark; a locked one is faded back.
  void ShowEmpty(bool open) const;
};

// The cell's button and the parts `has` names below `root`, each logged when missing except the
// top-grade mark; the background is the image of the child `background`, or the root's own.
// The grade and the mark start hidden.
ItemCellParts FindItemCellParts(scene::Node* root, uint32_t has, std::string_view background = {});

// A starred turret's three gem sockets: `root` shows, and each socket with a gem in it takes
// the gem's quality colour.
using GemSockets = std::array<widgets::Image*, 3>;
GemSockets FindGemSockets(scene::Node* root, std::string_view prefix);
void ShowGemSockets(scene::Node* root, const GemSockets& sockets, const TurretItemInfo& turret);

}  // namespace kestrune
