#pragma once
// What the player sees of a shot: pooled battle objects showing a bullet's template, removed
// when their life runs out. Beams are lines between two points; effects (flares, flashes,
// fields) live for a fixed time. The simulation moves the shells' objects (SyncBulletObjects).
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/entity/entity_base.h"

namespace kestrune::render {
class Line;
class ParticleEmitter;
}  // namespace kestrune::render

namespace kestrune::battle {

class CompLife;

class BulletBase : public EntityBase {
 public:
  CompLife* m_CompLife = nullptr;
  // Set while a simulation bullet moves this object; the object ends the frame its bullet
  // no longer reports.
  bool Linked = false;
  bool Synced = false;

  // Group, template and life from the bullet row of the config id.
  void Init() override;
  void OnUpdate(float elapsed, float real_elapsed) override;
  void Clear() override;
};

// A beam drawn as one line from a start to an end point. The last points asked for are kept
// and drawn as soon as the scene object is shown.
class RayBullet : public BulletBase {
 public:
  void OnInit(const std::any& user_data) override;
  void Clear() override;
  virtual void SetTarget(glm::vec3 startPos, glm::vec3 endPos);
  bool HasLine() const { return !lines_.empty(); }
  glm::vec3 StartPos() const { return start_; }
  glm::vec3 EndPos() const { return end_; }

 private:
  void Apply();
  std::vector<render::Line*> lines_;
  glm::vec3 start_{0}, end_{0};
  bool hasTarget_ = false;
};

class LaserBullet : public RayBullet {};
class RocketBullet : public BulletBase {};
class SoloGunBullet : public BulletBase {};
class ElectricFieldBullet : public BulletBase {};
class PhalanxBullet : public BulletBase {};
class BossBoltBullet : public BulletBase {};
class GravitationalBullet : public BulletBase {
 public:
  static constexpr const char* FieldPrefab =
      "Assets/Res/HotRes/Weapons/Bullet/Gravitaitional/GravitaitionalFiled";
  // The field left where the shell arrived, for `lifetime` seconds.
  void CreateGravitaionalField(glm::vec3 pos, float lifetime);
};

// A visual of fixed life: shown with a random size (0.8 to 1.4) and roll unless it is a
// NormalEffect. Its components run while the battle is paused, but its life does not.
class EffectBase : public EntityBase {
 public:
  EffectBase() { bForceRun = true; }
  CompLife* m_CompLife = nullptr;
  bool bRandomScale = true;

  void Init() override;
  void OnInit(const std::any& user_data) override;
};

class NormalEffect : public EffectBase {
 public:
  NormalEffect() { bRandomScale = false; }
};

// A slash flying on at a fixed velocity while the battle runs; its particles pause with it.
class EnergyShotEffect : public EffectBase {
 public:
  void SetVelocity(glm::vec3 dir) { m_Velocity = dir; }
  void AddListener() override;
  void OnInit(const std::any& user_data) override;
  void OnUpdate(float elapsed, float real_elapsed) override;
  void Clear() override;
  virtual void OnPlayWorld(bool brun);
  const std::vector<render::ParticleEmitter*>& ParticleSystems() const { return m_ParticleSystems; }

 private:
  glm::vec3 m_Velocity{0};
  std::vector<render::ParticleEmitter*> m_ParticleSystems;
};

// The effect creators: from the pool, in `group`, living `life` seconds, shown from `path`.
// Null when the object could not be registered.
EffectBase* CreateEffect(const std::string& path, const std::string& group, float life);
NormalEffect* CreateNormalEffect(const std::string& path, const std::string& group, float life);
EnergyShotEffect* CreateEnergyShotEffect(const std::string& path, const std::string& group, float life);
// Places an effect at a node's world position and rotation (when both exist).
void PlaceAt(EntityBase* object, const scene::Node* at);

// The scene object of a shell the simulation flies, at the fire pose; null for a bullet type
// without one.
BulletBase* CreateBulletObject(int type, glm::vec3 position, glm::quat rotation);

// Registers the bullet kinds with the factory.
void RegisterBullets();

}  // namespace kestrune::battle
