#pragma once
// Small scripts that effect templates carry: makers that copy sub-effects at once, after a
// delay, around a ring or in a timed series; a mover that glides a copy towards a target; a
// fader that cuts an object out and then destroys it; a beam scroller; a curve-driven rocking
// rotator and an orbiter. Most stand still while the battle is paused, as noted.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/node.h"

namespace kestrune::battle {

// The battle's game time in seconds, and whether the battle runs.
double EffectNow();
bool EffectWorldRuns();

class ObjectMakeBase : public scene::Component {
 public:
  std::vector<std::string> m_makeObjs;  // template paths
  scene::NodeRef m_movePos;
  std::string movePosName;  // found below the maker's top node when the script starts

  static glm::vec3 GetRandomVector(glm::vec3 v);

 protected:
  void OnStart() override;
  // A copy of template `i` at a world place, under this maker; with `keepOwn` the template's
  // own rotation is applied after `rotation`.
  scene::Node* Copy(size_t i, glm::vec3 position, glm::quat rotation, bool keepOwn = false);
  // Hands this maker's target to a mover on the copy (or, when `deep`, below it).
  void HandTarget(scene::Node& copy, bool deep) const;
  static void BeginSimple(scene::Node& copy);
};

class SimpleObjectMake : public ObjectMakeBase {
 public:
  glm::vec3 m_randomRotationValue{0};
  void Begin();
};

class DelayObjectMake : public ObjectMakeBase {
 public:
  float m_startDelay = 0;
  double m_Time = 0;
  bool isMade = false;
  void Begin();

 protected:
  void OnStart() override;
  void Update(float dt) override;
};

class MultiCircleObjectMake : public ObjectMakeBase {
 public:
  float m_interval = 1, m_makeDelay = 0, m_startDelay = 0;
  int m_makeCount = 1;
  float m_Time = 0;
  double m_Time2 = 0;
  float m_count = 0;
  void Begin();

 protected:
  void OnStart() override;
  void Update(float dt) override;
};

class MultiObjectMake : public ObjectMakeBase {
 public:
  float m_startDelay = 0, m_makeDelay = 0;
  int m_makeCount = 1;
  glm::vec3 m_randomPos{0}, m_randomRot{0};
  double m_Time = 0, m_Time2 = 0;
  float m_count = 0;

 protected:
  void OnStart() override;
  void Update(float dt) override;
};

class MoveToObject : public scene::Component {
 public:
  scene::NodeRef m_movePos;
  float m_startDelay = 0, m_durationTime = 1, m_lerpValue = 1, m_lookValue = 1;
  double m_Time = 0;

 protected:
  void OnStart() override;
  void Update(float dt) override;
};

// Cuts the model on its node out ("_CutOut") once its time is up, ever faster, and destroys
// the object when it is gone.
class Material_Change : public scene::Component {
 public:
  float m_timeToReduce = 1, m_reduceFactor = 1;
  float m_time = 0, m_submitReduceFactor = 0, m_cutOutFactor = 0;

 protected:
  void LateUpdate(float dt) override;
};

// Scrolls the bands of the beam on its node, also while paused.
class BeamEffectMono : public scene::Component {
 public:
  float UVTime = 1;
  float animateUVTime = 0, initialBeamOffset = 0;

 protected:
  void OnCreate() override;
  void Update(float dt) override;
};

// Rocks the node about an axis by a looping curve, also while paused.
class LocalRotator : public scene::Component {
 public:
  float MaxAngle = 15;
  std::vector<glm::vec2> Curve{{0, 0}, {0.5f, 1}, {1, 0}};  // (time, value) keys, linear between
  float LoopLength = 1, Offset = 0, Speed = 1;
  glm::vec3 Axis{0, 1, 0};
  bool lateUpdate = false;
  glm::quat startRotation{1, 0, 0, 0};
  float elapsedTime = 0;
  float Evaluate(float t) const;

 protected:
  void OnStart() override;
  void Update(float dt) override;
  void LateUpdate(float dt) override;

 private:
  void Step(float dt);
};

// Circles the node in its local xy plane, the radius opening over fullRadiusTime.
class RadialMover : public scene::Component {
 public:
  float radius = 5, fullRadiusTime = 0.5f, animationDuration = 4;
  bool randomStartOffset = false, randomDirection = false;
  float elapsedTime = 0, offset = 0, direction = 1;

 protected:
  void OnEnable() override;
  void Update(float dt) override;
};

}  // namespace kestrune::battle
