#pragma once
// Components that several kinds of battle object share: the property component that holds an
// object's item view, a timed removal, the burning wreck of a destroyed ship or station and the
// selection outline.
#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "core/entity/component_base.h"
#include "platform/scene/node.h"

namespace kestrune {
class ItemInfoBase;
}

namespace kestrune::battle {

// The base of the components that keep an object's item view; the creators hand the view in
// through SetInfo once the object exists.
class CompPropertyBase : public ComponentBase {
 public:
  virtual void SetInfo(std::shared_ptr<ItemInfoBase> info) {}
};

// Asks for the owner's removal once its life has run down, counting only while the battle runs.
class CompLife : public ComponentBase {
 public:
  float Defaultlife() const { return defaultlife_; }
  // Restarts the countdown from the new value.
  void SetDefaultlife(float seconds) { defaultlife_ = LifeTime = seconds; }
  float LifeTime = 1;

  void Init() override { LifeTime = defaultlife_; }
  // Raises RemoveEntity every update from the moment the life is gone until the world removes it.
  void Update(float dt) override;

 private:
  float defaultlife_ = 1;
};

// Three flame points of a wreck that ignite one after another: an explosion at each and a fire
// that burns on until the battle objects are cleared.
class CompFlame : public ComponentBase {
 public:
  static constexpr int FlameNum = 3;
  static constexpr std::array<std::array<glm::vec3, FlameNum>, 2> Scales{{
      {{{15, 10, 12}, {18, 10, 15}, {30, 12, 15}}},
      {{{4, 5, 4}, {5, 6, 5}, {8, 8, 8}}},
  }};
  static constexpr const char* WildFirePrefab = "Assets/Res/HotRes/VFX/FireEffects/Prefabs/WildFire";

  // Starts (or starts again) the three points; `itype` is the row of Scales.
  void ShowFlame(int itype);
  bool Burning() const { return bFlame; }

  void Init() override;
  void OnEntityInit() override;
  void AddListener() override { curTime = 0; }
  void Update(float dt) override;

 private:
  void Ignite(int point, const glm::vec3& boom_scale, bool sound);

  std::vector<scene::NodeRef> TransFlames;
  float curTime = 0;
  int ScaleType = 0;
  std::array<bool, FlameNum> bflsme{};
  bool bFlame = false;
};

// The selection outline: switched by the owner's own Select event, which it passes on as the
// global SelectEntity.
class HightLightComponent : public ComponentBase {
 public:
  void OnEntityInit() override;
  void AddListener() override;
  void OnSelect(bool bsel);
  bool On() const { return on_; }

 private:
  void SetOutline(bool on);
  bool on_ = false;
};

}  // namespace kestrune::battle
