#pragma once
// The shield bubble around the station and each ship. It is only the picture: the shield that
// enemy bullets hit is a sphere in the simulation, posted by the owner, and the shield's value
// lives in the owner's model. The bubble is blue at rest, flashes when struck hard, turns
// orange while the impregnable skill protects its owner, and hides when the owner's shield is
// destroyed or the camera zooms onto the owner.
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "core/entity/component_base.h"
#include "core/entity/entity_base.h"

namespace kestrune::battle {

enum class eForceFieldType : int { None = 0, Normal = 1, Count = 2 };

// The impregnable skill's object as the bubble starts it: it counts the use and raises
// ImpregrableUsing (owner, true).
class IImpregnableSkill {
 public:
  virtual ~IImpregnableSkill() = default;
  virtual void UsertSkill(uint64_t ownerId) = 0;
};

// Colours the bubble's material: a base colour times a power of two, 4.9 at rest.
class ForceFieldControl : public ComponentBase {
 public:
  static constexpr glm::vec4 Blue{0.031f, 0.125f, 0.75f, 0};
  static constexpr glm::vec4 Orange{0.75f, 0.215f, 0.031f, 0};
  static constexpr float RestValue = 4.9f;
  static constexpr float PeakValue = 8.0f;
  static constexpr float FlashSpeed = 60.0f;
  // The bubble's colour while the impregnable skill holds (the look's gold).
  static constexpr glm::vec3 GoldTint{1.0f, 0.76f, 0.29f};

  uint64_t ParentId = 0;

  void Init() override;
  void OnEntityInit() override;
  void AddListener() override;
  void Clear() override;
  void Update(float dt) override;

  // The colour the material receives ("_ShieldColor").
  void SetMaterialCol(float r, float g, float b, float a);
  void ReSetCol();
  void Impregnable(float time);
  void Flicker(uint64_t id, float change, bool flicker);

  const glm::vec4& ShieldColor() const { return shieldColor_; }
  const glm::vec4& BaseColor() const { return m_color; }
  float Value() const { return myValue; }
  bool Flashing() const { return bFlicker; }
  float ImpregnableTime() const { return m_time; }

 private:
  void ApplyValue();

  float m_time = 0;
  glm::vec4 m_color = Blue;
  glm::vec4 shieldColor_{0};
  std::optional<glm::vec4> restTint_;  // the template's colour, taken at first use
  bool bFlicker = false;
  float myValue = RestValue;
  bool bUp = true;
};

class ForceField : public EntityBase {
 public:
  static constexpr const char* Prefab = "Assets/Res/HotRes/Objects/ForceFields/forcefield1";
  ForceField();

  uint64_t ParentId = 0;
  ForceFieldControl* Control = nullptr;

  void Init() override;
  void AddListener() override;
  void Clear() override;
  // Stores the owner in the bubble and in its control.
  void SetParentId(uint64_t parentId);

 private:
  void OnShowForceField(uint64_t owner, bool show);
  void OnImpregrableForceField(uint64_t owner, float lifetime);
};

}  // namespace kestrune::battle
