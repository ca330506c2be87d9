/*
 * Runs the small scripts that spawn, move, fade and turn parts of an effect. The makers share
 * Copy, which puts a template instance under the maker, and HandTarget, which passes the maker's
 * target on to a mover in the copy. The delayed, ring and series makers decide in Update when to
 * copy, while the simple maker copies when its Begin is called. The other scripts change only
 * their own node, or the view or line on it. Timing rests partly on the loop's game time and
 * partly on summed frame times, so check which clock a field holds before changing it.
 */
#include "battle/objects/effects/object_makers.h"

#include <algorithm>
#include <cmath>

#include "core/entity/entity_extension.h"
#include "platform/assets/store.h"
#include "platform/async/loop.h"
#include "platform/host/log.h"
#include "platform/math/random.h"
#include "platform/render/components/effects.h"
#include "platform/render/components/model_view.h"
#include "platform/scene/template.h"

namespace kestrune::battle {

namespace {

// Angles are in degrees. The rotation about z applies first, then x, then y; another order would
// give a different pose for the same three angles.
glm::quat Euler(glm::vec3 degrees) {
  glm::vec3 e = glm::radians(degrees);
  return glm::angleAxis(e.y, glm::vec3(0, 1, 0)) * glm::angleAxis(e.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(e.z, glm::vec3(0, 0, 1));
}

// Climbs to the node without a parent, so a target can be found anywhere in the same tree and not
// just below the maker.
scene::Node* Top(scene::Node& n) {
  scene::Node* top = &n;
  while (top->parent()) top = top->parent();
  return top;
}

// A deep search yields the first match only; further components of the type are left alone.
template <class C>
C* FindIn(scene::Node& n, bool deep) {
  if (!deep) return n.Get<C>();
  std::vector<C*> found;
  n.GetInChildren(found);
  return found.empty() ? nullptr : found.front();
}

}  // namespace

double EffectNow() { return async::Current().GameTime(); }
bool EffectWorldRuns() { return EntityExtension::IsWorldRun(); }

// --- makers ---

glm::vec3 ObjectMakeBase::GetRandomVector(glm::vec3 v) {
  auto& r = math::LooksRandom();
  return {r.Range(-v.x, v.x), r.Range(-v.y, v.y), r.Range(-v.z, v.z)};
}

// A target that was already handed over wins over the name.
void ObjectMakeBase::OnStart() {
  if (!m_movePos && !movePosName.empty()) m_movePos = Top(node())->FindDeep(movePosName);
}

// Returns null when the template cannot be loaded or built. The error is logged and callers skip
// that entry, so one bad path does not stop the rest. The parent owns the copy; the pointer is
// only borrowed.
scene::Node* ObjectMakeBase::Copy(size_t i, glm::vec3 position, glm::quat rotation, bool keepOwn) {
  try {
    auto t = assets::Current().Get<scene::Template>(m_makeObjs[i]);
    auto instance = t->Instantiate();
    glm::quat own = instance->rotation;
    // The copy joins the tree before it is placed, because its world position and rotation depend
    // on the parent.
    scene::Node* copy = node().AddChild(std::move(instance));
    copy->SetWorldPosition(position);
    copy->SetWorldRotation(keepOwn ? rotation * own : rotation);
    return copy;
  } catch (const std::exception& e) {
    log::Error("effect maker '{}': {}", m_makeObjs[i], e.what());
    return nullptr;
  }
}

void ObjectMakeBase::HandTarget(scene::Node& copy, bool deep) const {
  if (!m_movePos) return;
  if (auto* mover = FindIn<MoveToObject>(copy, deep)) mover->m_movePos = m_movePos;
}

// A simple maker has no start or update of its own that makes copies, so the outer maker has to
// set it off.
void ObjectMakeBase::BeginSimple(scene::Node& copy) {
  if (auto* simple = FindIn<SimpleObjectMake>(copy, true)) simple->Begin();
}

void SimpleObjectMake::Begin() {
  for (size_t i = 0; i < m_makeObjs.size(); ++i) {
    scene::Node* copy = Copy(i, node().WorldPosition(), node().WorldRotation());
    if (!copy) continue;
    // The random turn is multiplied on the right, so it is about the copy's own axes. Each copy
    // gets its own draw.
    copy->SetWorldRotation(copy->WorldRotation() * Euler(GetRandomVector(m_randomRotationValue)));
    HandTarget(*copy, true);
  }
}

void DelayObjectMake::OnStart() {
  ObjectMakeBase::OnStart();
  Begin();
}

// Restarts the delay and allows one more round of copies.
void DelayObjectMake::Begin() {
  m_Time = EffectNow();
  isMade = false;
}

void DelayObjectMake::Update(float) {
  if (!EffectWorldRuns() || isMade || EffectNow() <= m_Time + m_startDelay) return;
  isMade = true;
  for (size_t i = 0; i < m_makeObjs.size(); ++i) {
    scene::Node* copy = Copy(i, node().WorldPosition(), node().WorldRotation());
    if (!copy) continue;
    BeginSimple(*copy);
    HandTarget(*copy, true);
  }
}

void MultiCircleObjectMake::OnStart() {
  ObjectMakeBase::OnStart();
  Begin();
}

void MultiCircleObjectMake::Begin() {
  m_Time2 = EffectNow();
  m_Time = 0;
  m_count = 0;
}

// Makes one round of copies per step. m_Time sums frame times while the battle runs and is the gap
// since the last step; m_Time2 is the game time at which the start delay began.
void MultiCircleObjectMake::Update(float dt) {
  if (!EffectWorldRuns()) return;
  m_Time += dt;
  // A count of 0 also returns here, before the division by m_makeCount below.
  if (EffectNow() < m_Time2 + m_startDelay || m_Time <= m_makeDelay ||
      m_count >= static_cast<float>(m_makeCount))
    return;
  // With a count of 4 the steps stand at 0, 90, 180 and 270 degrees, so the second lies m_interval
  // along +z from the maker.
  float theta = m_count * 2 * 3.14159265f / static_cast<float>(m_makeCount);
  m_Time = 0;
  glm::vec3 at = node().WorldPosition() + glm::vec3(std::cos(theta), 0, std::sin(theta)) * m_interval;
  // A quarter turn about y carries the copy's +z onto +x; keepOwn then adds the template's own
  // rotation.
  glm::quat alongX = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
  for (size_t i = 0; i < m_makeObjs.size(); ++i) {
    scene::Node* copy = Copy(i, at, alongX, true);
    if (!copy) continue;
    BeginSimple(*copy);
    HandTarget(*copy, true);
  }
  m_count += 1;
}

void MultiObjectMake::OnStart() {
  ObjectMakeBase::OnStart();
  m_Time = m_Time2 = EffectNow();
}

void MultiObjectMake::Update(float) {
  double now = EffectNow();
  if (!(now > m_Time + m_startDelay && now > m_Time2 + m_makeDelay &&
        m_count < static_cast<float>(m_makeCount)))
    return;
  // Place and rotation are drawn once per round, so all templates of the round appear together.
  glm::vec3 at = node().WorldPosition() + GetRandomVector(m_randomPos);
  glm::quat rot = node().WorldRotation() * Euler(GetRandomVector(m_randomRot));
  for (size_t i = 0; i < m_makeObjs.size(); ++i)
    if (scene::Node* copy = Copy(i, at, rot)) HandTarget(*copy, false);
  // The gap counts from this frame and not from the planned time, so a long frame causes no burst
  // of missed rounds.
  m_Time2 = now;
  m_count += 1;
}

// --- mover ---

void MoveToObject::OnStart() { m_Time = EffectNow(); }

void MoveToObject::Update(float dt) {
  double now = EffectNow();
  if (!EffectWorldRuns() || !m_movePos) return;
  // Moves only inside the window: started at 10 with a delay of 1 and a duration of 2, it glides
  // between 11 and 13.
  if (!(m_Time + m_startDelay < now && now < m_Time + m_startDelay + m_durationTime)) return;
  glm::vec3 target = m_movePos->WorldPosition();
  glm::vec3 p = node().WorldPosition();
  // Covers a share of the remaining way: a dt of 0.02 and a lerp value of 5 give a tenth per
  // frame. The clamp prevents overshoot on long frames.
  p += (target - p) * std::clamp(dt * m_lerpValue, 0.f, 1.f);
  node().SetWorldPosition(p);
  glm::vec3 away = p - target;
  // Close to the target the direction is unsteady and at zero length cannot be normalized, so the
  // rotation is kept.
  if (glm::length(away) <= 1) return;
  // The node's +z turns away from the target, not towards it.
  glm::quat look = glm::quatLookAtLH(glm::normalize(away), glm::vec3(0, 1, 0));
  node().SetWorldRotation(glm::slerp(node().WorldRotation(), look, std::clamp(dt * m_lookValue, 0.f, 1.f)));
}

// --- fader, beam, rotator, orbiter ---

void Material_Change::LateUpdate(float dt) {
  if (!EffectWorldRuns()) return;
  m_time += dt;
  if (m_time > m_timeToReduce) {
    // The step is added before it grows, so from the defaults the first frame past the time cuts
    // nothing.
    m_cutOutFactor += m_submitReduceFactor;
    m_submitReduceFactor += (m_reduceFactor - m_submitReduceFactor) * std::clamp(dt / 50, 0.f, 1.f);
  }
  m_cutOutFactor = std::max(m_cutOutFactor, 0.f);
  bool gone = false;
  if (m_cutOutFactor >= 1) {
    m_cutOutFactor = 1;
    // A cutout that reaches 1 before the time is up hides nothing for good: the object is kept
    // until the time has passed.
    gone = m_time > m_timeToReduce;
  }
  if (auto* view = node().Get<render::ModelView>()) view->values().cutout = m_cutOutFactor;
  if (gone) node().Destroy();
}

void BeamEffectMono::OnCreate() {
  // A random start keeps beams made together from scrolling in step.
  initialBeamOffset = math::LooksRandom().Range(0.f, 5.f);
  animateUVTime = 0;
}

void BeamEffectMono::Update(float dt) {
  animateUVTime += dt;
  if (animateUVTime > 1) animateUVTime = 0;
  if (auto* line = node().Get<render::Line>()) line->SetOffset(animateUVTime * UVTime + initialBeamOffset);
}

// Before the first key and after the last, the end values hold. On the default curve, 0.25 lies
// halfway between (0,0) and (0.5,1) and gives 0.5. Two keys at the same time count as a jump to
// the later one.
float LocalRotator::Evaluate(float t) const {
  if (Curve.empty()) return 0;
  if (t <= Curve.front().x) return Curve.front().y;
  for (size_t i = 1; i < Curve.size(); ++i)
    if (t <= Curve[i].x) {
      float span = Curve[i].x - Curve[i - 1].x;
      float f = span > 0 ? (t - Curve[i - 1].x) / span : 1;
      return Curve[i - 1].y + (Curve[i].y - Curve[i - 1].y) * f;
    }
  return Curve.back().y;
}

void LocalRotator::OnStart() {
  startRotation = node().rotation;
  elapsedTime = Offset;
}

void LocalRotator::Update(float dt) {
  if (!lateUpdate) Step(dt);
}
void LocalRotator::LateUpdate(float dt) {
  if (lateUpdate) Step(dt);
}

void LocalRotator::Step(float dt) {
  if (LoopLength <= 0) return;
  elapsedTime += dt * Speed;
  // Floor wraps both ways: with a loop of 2, 2.5 becomes 0.5 and -0.5 becomes 1.5, so a negative
  // speed or offset works.
  elapsedTime = elapsedTime - LoopLength * std::floor(elapsedTime / LoopLength);
  elapsedTime = std::clamp(elapsedTime, 0.f, LoopLength);
  float v = Evaluate(elapsedTime / LoopLength);
  // Built from the starting rotation each time, so errors do not add up. A curve value of 0.5 with
  // the default angle of 15 turns it by 7.5 degrees.
  node().rotation = startRotation * Euler(Axis * v * MaxAngle);
}

void RadialMover::OnEnable() {
  auto& r = math::LooksRandom();
  elapsedTime = 0;
  radius = r.Range(2.5f, 7.5f);
  animationDuration = r.Range(2.8f, 5.2f);
  if (randomStartOffset) offset = r.Range(0.f, 1.f);
  if (randomDirection) direction = r.Range(0.f, 1.f) < 0.5f ? 1.f : -1.f;
}

void RadialMover::Update(float dt) {
  if (!EffectWorldRuns()) return;
  elapsedTime += dt;
  // animationDuration multiplies the time, so it acts as radians per second and a larger value
  // circles faster. The angle follows the shared game time; elapsedTime serves only to open the
  // radius.
  float a = direction * static_cast<float>(EffectNow()) * animationDuration + offset;
  float r = radius * std::clamp(elapsedTime / fullRadiusTime, 0.f, 1.f);
  node().position = glm::vec3(r * std::cos(a), r * std::sin(a), node().position.z);
}

}  // namespace kestrune::battle
