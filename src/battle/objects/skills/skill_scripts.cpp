#include "battle/objects/skills/skill_scripts.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <glm/gtc/quaternion.hpp>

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
  for (auto& h : emitters_) h.emitter->rate = play ? h.rate : 0;
}

void EffectPause::OnStart() {
  particles_.Collect(node());
  Listen(listen_, EventDefine::UI_PlayWorld, [this](bool play) { particles_.Play(play); });
}

void MoveUpDown::Update(float dt) {
  time_ += dt;
  node().SetWorldPosition(Oldpos + Offset * std::sin(time_ * speed));
}

void RotateObject::Update(float dt) {
  if (!EntityExtension::IsWorldRun()) return;
  time_ += dt;
  if (time_ < m_delay) return;
  float t = std::clamp(dt, 0.f, 1.f);
  RotateMulti += (RotateOffset - RotateMulti) * t;
  // The offset is a spin a frame at the battle's 50 frames a second.
  node().rotation = node().rotation * Euler(RotateMulti * (dt * 50.f));
}

void MultipleObjectsMake::OnEnable() {
  m_count = 0;
  time_ = m_Time = m_Time2 = 0;
}

void MultipleObjectsMake::Update(float dt) {
  if (!EntityExtension::IsWorldRun()) return;
  time_ += dt;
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
  scene::RegisterComponent("shader-float-curve", [](scene::Node& node, const scene::Attributes& a) {
    auto& c = node.Add<AE_ShaderFloatCurve>();
    c.GraphTimeMultiplier = a.Float("time", 1);
    c.GraphIntensityMultiplier = a.Float("intensity", 1);
    c.IsLoop = a.Bool("loop");
    c.ShaderFloatProperty = a.String("property", "_Cutoff");
  });
}

}  // namespace kestrune::battle
