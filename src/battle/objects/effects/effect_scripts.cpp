/*
 * Ties element names in templates to script components, with one function per element that copies
 * the element's attributes into the component's public fields. RegisterEffectScripts hands these
 * functions to the scene registry. When such an element is read, the component is obtained from
 * the node and filled in. No effect logic runs here; the components act later through their own
 * start and update calls.
 */
#include "battle/objects/effects/effect_scripts.h"

#include <sstream>

#include "battle/objects/effects/burst_on_show.h"
#include "battle/objects/effects/object_makers.h"
#include "battle/objects/enemies/boss_dead_mono.h"
#include "platform/scene/template.h"

namespace kestrune::battle {

namespace {

using scene::Attributes;
using scene::Node;

// Splits on any run of whitespace, so an empty or blank text gives an empty list and a path or
// name in such a list cannot contain spaces.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Reads what the makers share. The target is stored by name only; the maker's OnStart looks the
// node up, because it may lie outside the template being read.
void ReadMaker(ObjectMakeBase& m, const Attributes& a) {
  m.m_makeObjs = Words(a.String("objects"));
  m.movePosName = a.String("target");
}

// C must be named by the caller while F is deduced. The reader is captured by value because the
// registered function outlives this call.
template <class C, class F>
void Script(const char* element, F&& read) {
  scene::RegisterComponent(element, [read](Node& n, const Attributes& a) { read(n.GetOrAdd<C>(), a); });
}

}  // namespace

void RegisterEffectScripts() {
  Script<BurstOnShow>("burst-on-show", [](BurstOnShow&, const Attributes&) {});
  Script<BossDeadMono>("boss-dead", [](BossDeadMono& s, const Attributes& a) {
    s.pointNames = Words(a.String("points"));
    s.meshName = Words(a.String("mesh"));
    // The field's present value goes in as the second argument, so the default stays written in
    // one place, the class.
    s.m_DisappearTime = a.Float("disappear", s.m_DisappearTime);
    s.m_MinBoomScale = a.Float("min-scale", s.m_MinBoomScale);
    s.m_MaxBoomScale = a.Float("max-scale", s.m_MaxBoomScale);
    s.m_SpeedScale = a.Float("speed", s.m_SpeedScale);
    s.m_BurnScale = a.Float("burn-scale", s.m_BurnScale);
    s.m_bDestroy = a.Bool("destroy", s.m_bDestroy);
    s.m_bBurn = a.Bool("burn", s.m_bBurn);
    s.m_bSound = a.Bool("sound", s.m_bSound);
  });
  Script<SimpleObjectMake>("simple-maker", [](SimpleObjectMake& m, const Attributes& a) {
    ReadMaker(m, a);
    m.m_randomRotationValue = a.Vec3("random-rotation");
  });
  Script<DelayObjectMake>("delay-maker", [](DelayObjectMake& m, const Attributes& a) {
    ReadMaker(m, a);
    m.m_startDelay = a.Float("start-delay");
  });
  Script<MultiCircleObjectMake>("ring-maker", [](MultiCircleObjectMake& m, const Attributes& a) {
    ReadMaker(m, a);
    m.m_interval = a.Float("interval", m.m_interval);
    m.m_makeCount = a.Int("count", m.m_makeCount);
    m.m_makeDelay = a.Float("make-delay");
    m.m_startDelay = a.Float("start-delay");
  });
  Script<MultiObjectMake>("series-maker", [](MultiObjectMake& m, const Attributes& a) {
    ReadMaker(m, a);
    m.m_makeCount = a.Int("count", m.m_makeCount);
    m.m_makeDelay = a.Float("make-delay");
    m.m_startDelay = a.Float("start-delay");
    m.m_randomPos = a.Vec3("random-position");
    m.m_randomRot = a.Vec3("random-rotation");
  });
  Script<MoveToObject>("move-to", [](MoveToObject& m, const Attributes& a) {
    m.m_startDelay = a.Float("start-delay");
    m.m_durationTime = a.Float("duration", m.m_durationTime);
    m.m_lerpValue = a.Float("lerp", m.m_lerpValue);
    m.m_lookValue = a.Float("look", m.m_lookValue);
  });
  Script<Material_Change>("fade-out", [](Material_Change& m, const Attributes& a) {
    m.m_timeToReduce = a.Float("after", m.m_timeToReduce);
    m.m_reduceFactor = a.Float("factor", m.m_reduceFactor);
  });
  // Here "speed" is the distance the beam's offset travels while its clock runs from 0 to 1.
  Script<BeamEffectMono>(
      "beam-scroll", [](BeamEffectMono& m, const Attributes& a) { m.UVTime = a.Float("speed", m.UVTime); });
  Script<LocalRotator>("rock", [](LocalRotator& r, const Attributes& a) {
    r.MaxAngle = a.Float("max-angle", r.MaxAngle);
    r.LoopLength = a.Float("loop", r.LoopLength);
    r.Offset = a.Float("offset", r.Offset);
    r.Axis = a.Vec3("axis", r.Axis);
    r.lateUpdate = a.Bool("late");
    r.Speed = a.Float("speed", r.Speed);
    auto keys = Words(a.String("curve"));
    // The text holds time and value in turn: "0 0 0.5 1 1 0" gives the keys (0,0), (0.5,1) and
    // (1,0). Fewer than two words leave the default curve, and an odd last word is dropped. Times
    // must ascend, since Evaluate takes the first key at or after its time. std::stof throws on a
    // word that is not a number.
    if (keys.size() >= 2) {
      r.Curve.clear();
      for (size_t i = 0; i + 1 < keys.size(); i += 2)
        r.Curve.emplace_back(std::stof(keys[i]), std::stof(keys[i + 1]));
    }
  });
  // The radius and animationDuration have no attributes because OnEnable draws them at random.
  Script<RadialMover>("orbit", [](RadialMover& m, const Attributes& a) {
    m.fullRadiusTime = a.Float("full-radius-time", m.fullRadiusTime);
    m.randomStartOffset = a.Bool("random-start");
    m.randomDirection = a.Bool("random-direction");
  });
}

}  // namespace kestrune::battle
