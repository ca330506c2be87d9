#pragma once
// What skills, sigil skills and formations share as battle objects: a visual shown for a
// life time that counts only while the battle runs, particles that pause with the battle, and
// turning toward the camera about the vertical axis. Each family picks its item view, template
// and life in Init, from the config id it was created with.
#include <any>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "battle/objects/entities/battle_components.h"
#include "battle/objects/skills/skill_scripts.h"
#include "core/entity/entity_base.h"

namespace kestrune::battle {

class SkillObject : public EntityBase {
 public:
  CompLife* m_CompLife = nullptr;
  ParticlePause m_ParticleSystems;
  bool bDelaySkill = false;
  float DelayTime = 0;
  bool blookat = false;

  // Moves to the point given as user data, faces the camera when asked, collects particles.
  void OnInit(const std::any& userData) override;
  void OnHide(bool shutdown, const std::any& userData) override;
  void OnUpdate(float elapsed, float realElapsed) override;
  void Clear() override;
  void AddListener() override;

  virtual void OnPlayWorld(bool brun) { m_ParticleSystems.Play(brun); }
  virtual void DelaySkill() {}
  virtual void LookatCamera();

  // The point given as user data, if any.
  static std::optional<glm::vec3> PointOf(const std::any& userData);

 protected:
  // Adds the life component; the family then sets template, group and life with Use.
  void Init() override;
  void Use(const std::string& prefabRoot, const std::string& prefab, float life);
  // Turns about the vertical axis to look at `point` at the object's own height.
  void LookAtFlat(glm::vec3 point);
};

}  // namespace kestrune::battle
