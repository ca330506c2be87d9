#pragma once
// The icons that fly from a drop on the battlefield to the store button of the battle panel.
// Each is a pooled overlay whose flight runs as tweens; the manager only counts down their
// lives and takes them back.
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "battle/objects/worlds/battle_field_info.h"
#include "core/ui/custom_ui_pool.h"

namespace kestrune {

namespace widgets {
class Image;
}

class UI_DropItem : public CustomUIBase {
 public:
  void Init(scene::Node* root, const std::shared_ptr<const scene::Template>& prefab) override;
  // `from` on the battlefield, `to` in canvas-world units; kind 2 grows, flies and shakes the
  // store on arrival, kind 1 only flies.
  void SetActive(glm::vec3 from, glm::vec3 to, int itemId, int quality, int dropType);
  void Update(float dt) { LifeTime -= dt; }
  bool CheckLife() const { return LifeTime > 0; }
  void Show(bool show) override;
  void Destroy() override;

  float LifeTime = 1;
  glm::vec2 Position{0};

 private:
  widgets::Image *ItemIcon = nullptr, *ItemBg = nullptr;
};

class DropItemManager : public battle::IBattleHelper, public battle::IDropIcons {
 public:
  ~DropItemManager() override { Destroy(); }
  void Init() override;
  void Update(float dt) override;
  void Destroy() override;
  void DropItem(glm::vec3 from, glm::vec3 to, int itemId, int quality, int dropType) override;

  const std::vector<UI_DropItem*>* Icons() const { return ListDropItem ? &*ListDropItem : nullptr; }

 private:
  std::unique_ptr<CustomUIPool<UI_DropItem>> DropItemPool;
  std::optional<std::vector<UI_DropItem*>> ListDropItem;
};

}  // namespace kestrune
