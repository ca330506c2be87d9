#pragma once
// A formation as a button: its icon, realm and quality frame, and in battle a cool-down fill
// that fires the formation each time it runs out (Use_ZhenFa) and starts again, standing still
// while the battle is paused. Slots below three are the role's formations, from three on the
// station's. A tap opens the formation dialog.
#include <memory>

#include "model/items/small_items.h"
#include "platform/async/scope.h"
#include "platform/scene/node.h"

namespace kestrune {

namespace tween {
class Tween;
}
namespace widgets {
class Button;
class Image;
class Label;
}  // namespace widgets

class UI_ZhenfaItem {
 public:
  UI_ZhenfaItem(scene::Node* trans, int32_t index);
  ~UI_ZhenfaItem() { Destroy(); }
  UI_ZhenfaItem(const UI_ZhenfaItem&) = delete;
  UI_ZhenfaItem& operator=(const UI_ZhenfaItem&) = delete;

  void Refresh();
  void ShowCoolTime();
  void Destroy();
  scene::Node* m_transform() const { return root_.get(); }
  const std::shared_ptr<ZhenFaItemInfo>& Info() const { return m_ZhenFaItemInfo; }

 private:
  void Init();
  void AddListener();
  void OnClick();
  void OnPlayWorld(bool play);

  scene::NodeRef root_;
  int32_t m_index;
  widgets::Button* m_Button = nullptr;
  widgets::Image *ImgFrame = nullptr, *ItemIcon = nullptr, *ImgCoolTime = nullptr, *ImgEffect = nullptr;
  widgets::Label* TextRealm = nullptr;
  std::shared_ptr<ZhenFaItemInfo> m_ZhenFaItemInfo;
  std::weak_ptr<tween::Tween> fill_;
  std::unique_ptr<Scope> scope_ = std::make_unique<Scope>();
};

}  // namespace kestrune
