#pragma once
// Small scripts that skill, sigil and formation templates carry to animate their visual on
// their own: particles that pause with the battle, a bob, an easing spin, copies of parts made
// over time, and a material value driven along a curve. Values come from the template. The
// spin and the copies stand still while the battle is paused; the bob and the curve run on.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "battle/objects/effects/object_makers.h"
#include "platform/async/scope.h"
#include "platform/scene/node.h"

namespace kestrune::render {
class ParticleEmitter;
struct ParticleHit;
}  // namespace kestrune::render

namespace kestrune::battle {

// Every particle emitter under a node, stopped and started together. A stopped emitter throws
// nothing new; what it threw already fades out.
class ParticlePause {
 public:
  void Collect(scene::Node& root);
  void Forget() { emitters_.clear(); }
  void Play(bool play);
  size_t size() const { return emitters_.size(); }

 private:
  struct Held {
    render::ParticleEmitter* emitter;
    float rate;
  };
  std::vector<Held> emitters_;
  bool playing_ = true;
};

class EffectPause : public scene::Component {
 protected:
  void OnStart() override;
  void OnDestroy() override { listen_.End(); }

 private:
  ParticlePause particles_;
  Scope listen_;
};

class MoveUpDown : public scene::Component {
 public:
  float speed = 1;
  glm::vec3 Offset{0, 1, 0};

 protected:
  void OnStart() override { Oldpos = node().WorldPosition(); }
  void Update(float dt) override;

 private:
  glm::vec3 Oldpos{0};
  float time_ = 0;
};

class RotateObject : public scene::Component {
 public:
  glm::vec3 RotateOffset{0};  // the spin to ease toward, degrees a frame
  float m_delay = 0;
  glm::vec3 Spin() const { return RotateMulti; }

 protected:
  // A pooled visual shown again waits its delay anew and spins on at the pace it had.
  void OnEnable() override { time_ = 0; }
  void Update(float dt) override;

 private:
  glm::vec3 RotateMulti{0};
  float time_ = 0;
};

// Makes m_makeCount batches of copies of its templates, one batch each m_makeDelay after
// m_startDelay, each at a random offset and scaled up by a random amount; re-enabling starts
// over. The copies hang under this script's node.
class MultipleObjectsMake : public ObjectMakeBase {
 public:
  float m_startDelay = 0;
  int m_makeCount = 1;
  float m_makeDelay = 0.1f;
  glm::vec3 m_randomPos{0}, m_randomRot{0}, m_randomScale{0};
  float m_scalefactor = 1;

  int Made() const { return m_count; }
  // Removes the copies this script made.
  void DestroyCopies();

 protected:
  void OnEnable() override;
  void Update(float dt) override;

 private:
  float time_ = 0, m_Time = 0, m_Time2 = 0;
  int m_count = 0;
  std::vector<scene::NodeRef> copies_;
};

// Drives a material value along an ease-in-out curve from 0 to 1 over GraphTimeMultiplier
// seconds, holding the end or starting over.
class AE_ShaderFloatCurve : public scene::Component {
 public:
  float GraphTimeMultiplier = 1;
  float GraphIntensityMultiplier = 1;
  bool IsLoop = false;
  std::string ShaderFloatProperty = "_Cutoff";
  float Value() const { return value_; }

 protected:
  void OnEnable() override;
  void Update(float dt) override;

 private:
  void Apply(float t);
  float start_ = 0, time_ = 0, value_ = 0;
  bool canUpdate = true;
};

// Makes its impact effects where the particles of the emitter on its node meet what a bullet
// would hit; each impact goes after DestroyTimeDelay, and with DestoyMainEffect the effect
// itself goes half a second after its first impact has.
class ParticleCollisionInstance : public scene::Component {
 public:
  std::vector<std::string> EffectsOnCollision;  // template paths
  float DestroyTimeDelay = 5;
  bool UseWorldSpacePosition = false;
  float Offset = 0;  // along the normal
  glm::vec3 rotationOffset{0};
  bool useOnlyRotationOffset = true;
  bool UseFirePointRotation = false;
  bool DestoyMainEffect = true;
  int Impacts() const { return impacts_; }

 protected:
  void OnStart() override;
  void Update(float dt) override;

 private:
  void Impact(const render::ParticleHit& hit);
  render::ParticleEmitter* part = nullptr;
  int impacts_ = 0;
};

// Registers the scripts' template elements: effect-pause, move-up-down, rotate-object,
// multiple-objects-make, shader-float-curve, particle-collision-instance.
void RegisterSkillScripts();

}  // namespace kestrune::battle
