#pragma once
// Two title widgets over nodes of a window's layout: an item's name over a frame line, both in
// the item's quality colour, and a title written twice (a shadow copy behind the front text).
#include <cstdint>
#include <string_view>

#include "platform/scene/node.h"

namespace kestrune::widgets {
class Image;
class Label;
}  // namespace kestrune::widgets

namespace kestrune {

class ItemInfoBase;
struct RewardItemInfo;

class UI_TitleLineColor {
 public:
  explicit UI_TitleLineColor(scene::Node* transform);
  void Refresh(const ItemInfoBase& item);
  void Refresh(const RewardItemInfo& info);

 private:
  void Show(int32_t quality, std::string_view name);
  scene::NodeRef m_transform;
  widgets::Image* LineFrame = nullptr;
  widgets::Label* LineText = nullptr;
};

class DoubleText {
 public:
  explicit DoubleText(scene::Node* transform);
  void SetText(std::string_view str);
  // A win on the gold banner in dark letters; a failure on the ember banner in light letters
  // without the drop shadow, with the cold glow behind it.
  void ShowOutcome(scene::Node* banner, scene::Node* glow, bool success);

 private:
  scene::NodeRef _transform;
  widgets::Label* TextBg = nullptr;
  widgets::Label* Text = nullptr;
};

}  // namespace kestrune
