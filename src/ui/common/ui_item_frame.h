#pragma once
// The large item picture of the loadout windows: the item's icon in its quality frame with its
// grade (a star sprite, or the realm's name past nine steps) and top-grade mark, and two
// effects: a golden flash when the item levels up and the mark of a finished fusion.
#include <cstdint>

#include "platform/scene/node.h"

namespace kestrune::widgets {
class Image;
class Label;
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
  widgets::Image* ImgBg = nullptr;
  widgets::Image* Icon = nullptr;
  widgets::Image* ImgLvUp = nullptr;
  scene::Node* ImgCompound = nullptr;
  widgets::Image* ImgStar = nullptr;
  scene::Node* RealmRoot = nullptr;
  widgets::Label* TextRealm = nullptr;
  scene::Node* JiImg = nullptr;
};

// Shows an item's grade on a star image and a realm tag (hides both first): more than nine
// steps name the realm, one to nine show the star sprite of that many steps.
void ShowItemGrade(int32_t stars, const ItemInfoBase& item, widgets::Image* star, scene::Node* realm,
                   widgets::Label* realmText);

}  // namespace kestrune
