#pragma once
// The large item picture of the loadout windows: the item's icon in its quality frame with its
// grade (a star sprite, or the realm's name past nine steps) and top-grade mark, and two
// effects: a golden flash when the item levels up and the mark of a finished fusion.
#include <cstdint>

#include "platform/scene/node.h"
#include "ui/common/item_cell.h"

namespace kestrune::widgets {
class Image;
}  // namespace kestrune::widgets

namespace kestrune {

class ItemInfoBase;

class UI_ItemFrame {
 public:
  static constexpr float kFlashIn = 0.4f, kFlashOut = 0.3f;
  static constexpr float kCompoundHold = 0.3f, kCompoundFade = 0.4f;

  explicit UI_ItemFrame(scene::Node* transform);
  UI_ItemFrame(const UI_ItemFrame&) = delete;
  UI_ItemFrame& operator=(const UI_ItemFrame&) = delete;
  ~UI_ItemFrame() { Destroy(); }

  void Refresh(const ItemInfoBase& item);
  void LevelUpEffect();
  void CompoundEffect();
  // Stops the effects.
  void Destroy();

 private:
  scene::NodeRef m_transform;
  ItemCellParts parts_;
  // The frame takes the portrait frames, not the cells' backgrounds.
  widgets::Image* ImgBg = nullptr;
  widgets::Image* ImgLvUp = nullptr;
  scene::Node* ImgCompound = nullptr;
};

}  // namespace kestrune
