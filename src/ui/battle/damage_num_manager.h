#pragma once
// The floating numbers of a battle (damage dealt, damage the force field took, force gained)
// and the hit-point bars over bosses and fortresses. Both are pooled overlays moved by hand
// each frame: hits come by the hundred a second, so nothing is made per hit, and ordinary
// numbers stop at 400 on screen while the rarer kinds always show.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "battle/objects/worlds/battle_field_info.h"
#include "core/ui/custom_ui_pool.h"
#include "platform/async/scope.h"

namespace kestrune {

namespace widgets {
class Label;
class Slider;
}  // namespace widgets
namespace overlay {
class Placer;
}  // namespace overlay

enum class eDamageNumStyle : int {
  Normal = 0,
  Critical = 1,
  TimeField = 2,
  ZhuXianZhen = 3,
  NexusAddForce = 10,
  ForceFiledDam = 100,
};

class UI_DamageNum : public CustomUIBase {
 public:
  void Init(scene::Node* root, const std::shared_ptr<const scene::Template>& prefab) override;
  void SetActive(glm::vec3 worldPosition, int amount, int style);
  // `ceiling`: the canvas height a battlefield number's text stays under.
  void Update(float dt, overlay::Placer& placer, float ceiling);
  bool CheckLife() const { return LifeTime > 0; }
  eDamageNumStyle Style() const { return m_eStyle; }
  // A plain number fades out over the end of its life; told to go sooner, it fades from
  // where it is within that time.
  void FadeWithin(float seconds);

  float LifeTime = 0;
  glm::vec2 Position{0};  // canvas place of a battlefield number
  glm::vec2 Speed{0};
  float Acce = 0;
  glm::vec3 m_Position{0};  // canvas-world place of a force gain
  float ColAlpha = 1;
  float FadeSpan = 0;
  glm::vec2 HalfSize{0};  // about half the drawn text's box, canvas units

 private:
  eDamageNumStyle m_eStyle = eDamageNumStyle::Normal;
  widgets::Label* Text = nullptr;
};

class UI_Blood : public CustomUIBase {
 public:
  void Init(scene::Node* root, const std::shared_ptr<const scene::Template>& prefab) override;
  void SetInfo(uint64_t id, scene::Node* target, float offsetY);
  void Update(float dt);
  void OnDamage(uint64_t id, float fraction);
  void OnSpawn() override;
  void OnRecycle() override;
  void Destroy() override;
  float Value() const;

  uint64_t EntityId = 0;
  float OffsetY = 0;
  glm::vec2 Position{0};

 private:
  scene::NodeRef Target;
  widgets::Slider* Slider = nullptr;
  std::unique_ptr<Scope> listen_;
};

class DamageNumManager : public battle::IBattleHelper {
 public:
  static constexpr size_t MaxDamageNumCount = 400;

  ~DamageNumManager() override { Destroy(); }
  void Init() override;
  void Update(float dt) override;
  void Clear() override;
  void Destroy() override;

  void OnDamageNum(glm::vec3 position, float amount, int32_t style);
  void OnUIBlood(uint64_t id, scene::Node* target, float offsetY, bool show);

  const std::vector<UI_DamageNum*>* Numbers() const { return ListDamageNum ? &*ListDamageNum : nullptr; }
  const std::vector<UI_Blood*>* Bars() const { return ListBlood ? &*ListBlood : nullptr; }

 private:
  std::unique_ptr<CustomUIPool<UI_DamageNum>>& PoolOf(eDamageNumStyle style);
  void Retire(UI_DamageNum* number);
  // Thins the crowd about a new number and finds it a free line to start on.
  void Settle(UI_DamageNum& newest);
  void SpreadMarked(overlay::Placer& placer, float ceiling);
  void ClearOverlays();

  // Plain numbers, the rarer kinds drawn over them, and force gains over the dialogs.
  std::unique_ptr<CustomUIPool<UI_DamageNum>> DamageNumPool, MarkedNumPool, NexusNumPool;
  scene::NodeRef PlainLayer, MarkedLayer;
  std::unique_ptr<CustomUIPool<UI_Blood>> UI_BloodPool;
  std::optional<std::vector<UI_DamageNum*>> ListDamageNum;
  std::vector<UI_DamageNum*> SpreadList;  // room for the numbers one step looks at
  std::optional<std::vector<UI_Blood*>> ListBlood;
  std::unique_ptr<Scope> listen_;
};

// The root of a window group's node, where overlays go; null without the window component.
scene::Node* UIGroupRoot(int group);

}  // namespace kestrune
