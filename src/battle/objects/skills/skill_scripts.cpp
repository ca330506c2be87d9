/*
 * Turns template attributes into scene components and runs them frame by frame.
 * RegisterSkillScripts ties an element name to a function that adds the component to its node and
 * fills its public fields. The timed scripts sum dt into a clock of their own and work out pose,
 * copies or material value from it. Pausing comes by two ways: EffectPause hears an event and
 * stops its emitters, while the spin and the copy maker ask IsWorldRun in Update.
 */
#include "battle/objects/skills/skill_scripts.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <glm/gtc/quaternion.hpp>

#include "battle/objects/worlds/simulation_access.h"
#include "battle/systems/enemies/rotations.h"
#include "core/entity/entity_extension.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/assets/store.h"
#include "platform/host/log.h"
#include "platform/math/random.h"
#include "platform/render/components/effects.h"
#include "platform/render/components/model_view.h"
#include "platform/scene/template.h"

namespace kestrune::battle {

namespace {

glm::quat Euler(glm::vec3 degrees) { return enemies::Euler(glm::radians(degrees)); }

// Clamps first, so a time past the end holds 1. At t = 0.25 it gives 0.0625 * 2.5 = 0.156, and
// both ends have no slope.
float EaseInOut(float t) {
  t = std::clamp(t, 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

}  // namespace

// Takes the present rates as the ones to restore, so it must run while the emitters are throwing:
// collected at rate 0, they could not be started again by Play. The pointers are not owned and
// must not be used once their nodes are gone.
void ParticlePause::Collect(scene::Node& root) {
  std::vector<render::ParticleEmitter*> found;
  root.GetInChildren(found);
  emitters_.clear();
  for (auto* e : found) emitters_.push_back({e, e->rate});
  playing_ = true;
}

void ParticlePause::Play(bool play) {
  if (play == playing_) return;
  playing_ = play;
  // The rate comes back from the saved value, not from the emitter, so 20 goes to 0 and back to 20
  // however often the battle pauses.
  for (auto& h : emitters_) h.emitter->rate = play ? h.rate : 0;
}

void EffectPause::OnStart() {
  particles_.Collect(node());
  Listen(listen_, EventDefine::UI_PlayWorld, [this](bool play) { particles_.Play(play); });
}

void MoveUpDown::Update(float dt) {
  time_ += dt;
  // Measured from the starting place, not added to the last one, so rounding cannot make the node
  // drift.
  node().SetWorldPosition(Oldpos + Offset * std::sin(time_ * speed));
}

void RotateObject::Update(float dt) {
  time_ += dt;  // the delay runs on game time, paused or not
  if (!EntityExtension::IsWorldRun() || time_ < m_delay) return;
  // The spin eases toward its target by the frame's share of a second and turns once a frame.
  RotateMulti += (RotateOffset - RotateMulti) * std::clamp(dt, 0.f, 1.f);
  // Multiplying on the right turns the node about its own axes. With RotateOffset.y = 10 and dt =
  // 0.02, the first frame turns 0.2 degrees and the second 0.396.
  node().rotation = node().rotation * Euler(RotateMulti);
}

void MultipleObjectsMake::OnEnable() {
  m_count = 0;
  time_ = m_Time = m_Time2 = 0;
}

void MultipleObjectsMake::Update(float dt) {
  if (!EntityExtension::IsWorldRun()) return;
  time_ += dt;
  // m_Time stays 0, so the start delay counts from enabling, on a clock that stops with the
  // battle. With m_startDelay 0.5 and m_makeDelay 0.1, the first batch comes just after 0.5 s and
  // the next more than 0.1 s later. A frame makes one batch at most.
  if (!(time_ > m_Time + m_startDelay && time_ > m_Time2 + m_makeDelay && m_count < m_makeCount)) return;
  glm::vec3 at = node().WorldPosition() + GetRandomVector(m_randomPos) * m_scalefactor;
  glm::quat turn = node().WorldRotation() * Euler(GetRandomVector(m_randomRot));
  auto& random = math::SharedRandom();
  for (size_t i = 0; i < m_makeObjs.size(); ++i) {
    scene::Node* copy = Copy(i, at, turn);
    if (!copy) continue;
    copy->scale += glm::vec3(random.Range(0.f, m_randomScale.x), random.Range(0.f, m_randomScale.y),
                             random.Range(0.f, m_randomScale.z));
    copies_.push_back(copy);
  }
  m_Time2 = time_;
  ++m_count;
}

void MultipleObjectsMake::DestroyCopies() {
  for (auto& c : copies_)
    if (c) c->Destroy();
  copies_.clear();
}

void AE_ShaderFloatCurve::OnEnable() {
  time_ = start_ = 0;
  canUpdate = true;
  Apply(0);
}

void AE_ShaderFloatCurve::Update(float dt) {
  time_ += dt;
  float t = time_ - start_;
  // Applied before the end is tested, so the frame that passes the end still writes the full
  // value. A loop restarts from the present time and drops the overshoot. With time 2 and
  // intensity 3, one second in gives t = 0.5 and the value 1.5.
  if (canUpdate) Apply(t / GraphTimeMultiplier);
  if (t >= GraphTimeMultiplier) {
    if (IsLoop)
      start_ = time_;
    else
      canUpdate = false;
  }
}

void AE_ShaderFloatCurve::Apply(float t) {
  value_ = EaseInOut(t) * GraphIntensityMultiplier;
  auto* view = node().Get<render::ModelView>();
  if (!view) return;
  auto& v = view->values();
  if (ShaderFloatProperty == "_Cutoff" || ShaderFloatProperty == "_Cutout")
    v.cutout = value_;
  else if (ShaderFloatProperty == "_EmissionColor")
    v.emission = glm::vec3(value_);
  else
    v.tint.a = value_;
}

void ParticleCollisionInstance::OnStart() {
  part = node().Get<render::ParticleEmitter>();
  if (part) part->collider = SimulationParticleHit;
}

void ParticleCollisionInstance::Update(float) {
  if (!part) return;
  for (const render::ParticleHit& hit : part->TakeCollisions()) Impact(hit);
}

void ParticleCollisionInstance::Impact(const render::ParticleHit& hit) {
  const glm::vec3 at = hit.intersection + hit.normal * Offset;
  for (const std::string& path : EffectsOnCollision) {
    // Caught path by path, so a template that fails leaves the other effects to be made, and the
    // impact still counts.
    try {
      auto instance = assets::Current().Get<scene::Template>(path)->Instantiate();
      // A copy under the node moves with it, one on the stage does not. Without a stage the node
      // takes the copy in either case.
      scene::Node* copy = UseWorldSpacePosition && node().stage() ? node().stage()->Add(std::move(instance))
                                                                  : node().AddChild(std::move(instance));
      copy->SetWorldPosition(at);
      copy->SetWorldRotation(glm::quat(1, 0, 0, 0));
      auto look = [&](glm::vec3 to) {
        const glm::vec3 d = to - at;
        if (glm::dot(d, d) > 1e-12f)
          copy->SetWorldRotation(glm::quatLookAtLH(glm::normalize(d), glm::vec3(0, 1, 0)));
      };
      // Three cases: face the node, take rotationOffset alone, or face along the normal with
      // rotationOffset added. A zero rotationOffset falls to the third even when
      // useOnlyRotationOffset is set.
      if (UseFirePointRotation) {
        look(node().WorldPosition());
      } else if (rotationOffset != glm::vec3(0) && useOnlyRotationOffset) {
        copy->SetWorldRotation(Euler(rotationOffset));
      } else {
        look(hit.intersection + hit.normal);
        copy->SetWorldRotation(copy->WorldRotation() * Euler(rotationOffset));
      }
      copy->Destroy(DestroyTimeDelay);
    } catch (const std::exception& e) {
      log::Error("particle impact '{}': {}", path, e.what());
    }
  }
  ++impacts_;
  if (DestoyMainEffect) node().Destroy(DestroyTimeDelay + 0.5f);
}

void RegisterSkillScripts() {
  scene::RegisterComponent("effect-pause",
                           [](scene::Node& node, const scene::Attributes&) { node.Add<EffectPause>(); });
  scene::RegisterComponent("move-up-down", [](scene::Node& node, const scene::Attributes& a) {
    auto& m = node.Add<MoveUpDown>();
    m.speed = a.Float("speed", m.speed);
    m.Offset = a.Vec3("offset", m.Offset);
  });
  scene::RegisterComponent("rotate-object", [](scene::Node& node, const scene::Attributes& a) {
    auto& r = node.Add<RotateObject>();
    r.RotateOffset = a.Vec3("spin");
    r.m_delay = a.Float("delay");
  });
  scene::RegisterComponent("multiple-objects-make", [](scene::Node& node, const scene::Attributes& a) {
    auto& m = node.Add<MultipleObjectsMake>();
    m.m_makeObjs = Words(a.String("objects"));
    if (m.m_makeObjs.empty()) a.Fail("<multiple-objects-make> needs objects");
    m.m_startDelay = a.Float("start-delay");
    m.m_makeCount = a.Int("count", m.m_makeCount);
    m.m_makeDelay = a.Float("delay", m.m_makeDelay);
    m.m_randomPos = a.Vec3("random-position");
    m.m_randomRot = a.Vec3("random-rotation");
    m.m_randomScale = a.Vec3("random-scale");
  });
  scene::RegisterComponent("particle-collision-instance", [](scene::Node& node, const scene::Attributes& a) {
    auto& c = node.Add<ParticleCollisionInstance>();
    c.EffectsOnCollision = Words(a.String("effects"));
    if (c.EffectsOnCollision.empty()) a.Fail("<particle-collision-instance> needs effects");
    c.DestroyTimeDelay = a.Float("destroy-delay", c.DestroyTimeDelay);
    c.UseWorldSpacePosition = a.Bool("world-space");
    c.Offset = a.Float("offset");
    c.rotationOffset = a.Vec3("rotation-offset");
    c.useOnlyRotationOffset = a.Bool("only-rotation-offset", c.useOnlyRotationOffset);
    c.UseFirePointRotation = a.Bool("face-fire-point");
    c.DestoyMainEffect = a.Bool("destroy-main", c.DestoyMainEffect);
  });
  scene::RegisterComponent("shader-float-curve", [](scene::Node& node, const scene::Attributes& a) {
    auto& c = node.Add<AE_ShaderFloatCurve>();
    c.GraphTimeMultiplier = a.Float("time", 1);
    c.GraphIntensityMultiplier = a.Float("intensity", 1);
    c.IsLoop = a.Bool("loop");
    c.ShaderFloatProperty = a.String("property", "_Cutoff");
  });
}

}  // namespace kestrune::battle
