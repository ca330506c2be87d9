/*
 * Carries the shared life cycle of the skill visuals. Init adds the life component, and the
 * derived Init then calls Use to set group, prefab and life. OnInit positions the visual and
 * starts its sound, OnUpdate runs an optional one-shot delay, and OnHide and Clear undo the state
 * so the object can be used again.
 */
#include "battle/objects/skills/skill_object.h"

#include <glm/gtc/quaternion.hpp>

#include "core/app/game_app.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/utils/tools_utils.h"
#include "platform/scene/camera.h"
#include "services/camera/camera_manager.h"
#include "services/sound/sound_extension.h"

namespace kestrune::battle {

namespace {

// The sound each skill and formation makes when it appears. Sigil skills fire on hits, too
// often to have one.
std::string_view SoundOf(int configId) {
  // Formations match as 1000 or 1100 only because ZhenfaBase::Init has already replaced their slot
  // index.
  switch (configId) {
    case 301:
    case 303:
    case 306:
    case 310:
      return "Assets/Res/HotRes/Sounds/Skills/Burst.wav";
    case 302:
      return "Assets/Res/HotRes/Sounds/Skills/Swords.wav";
    case 304:
      return "Assets/Res/HotRes/Sounds/Skills/Shield.wav";
    case 307:
    case 308:
    case 309:
      return "Assets/Res/HotRes/Sounds/Skills/Wind.wav";
    case 305:
    case 1000:
    case 1100:
      return "Assets/Res/HotRes/Sounds/Skills/Array.wav";
    default:
      return {};
  }
}

}  // namespace

std::optional<glm::vec3> SkillObject::PointOf(const std::any& userData) {
  // The pointer form of any_cast gives null for an empty or differently typed value instead of
  // throwing.
  if (auto* p = std::any_cast<glm::vec3>(&userData)) return *p;
  return std::nullopt;
}

void SkillObject::Init() {
  EntityBase::Init();
  m_CompLife = AddComponent<CompLife>();
}

void SkillObject::Use(const std::string& prefabRoot, const std::string& prefab, float life) {
  EntityGroup = ToolsUtils::GetLastName(prefab);
  // The parts are joined as they are, with no separator added between them.
  PrefabPath = prefabRoot + prefab;
  // Needs the component from Init, so derived classes call SkillObject::Init before Use.
  m_CompLife->SetDefaultlife(life);
}

void SkillObject::AddListener() {
  Listen(scope(), EventDefine::UI_PlayWorld, this, &SkillObject::OnPlayWorld);
}

void SkillObject::OnInit(const std::any& userData) {
  EntityBase::OnInit(userData);
  // Position comes before the turn to the camera, because the direction is computed from it.
  if (auto p = PointOf(userData)) SetPosition(*p);
  if (blookat) LookatCamera();
  if (auto* n = SceneNode()) m_ParticleSystems.Collect(*n);
  std::string_view sound = SoundOf(ConfigId);
  if (!sound.empty() && GameApp::Installed().sound) SoundExtension::PlayUI(GameApp::Sound(), sound);
}

void SkillObject::OnHide(bool shutdown, const std::any& userData) {
  // Particles paused with the battle are set playing again before the list is forgotten;
  // afterwards they could no longer be reached from here.
  m_ParticleSystems.Play(true);
  m_ParticleSystems.Forget();
  EntityBase::OnHide(shutdown, userData);
}

void SkillObject::OnUpdate(float elapsed, float realElapsed) {
  EntityBase::OnUpdate(elapsed, realElapsed);
  if (!SceneNode() || !bDelaySkill) return;
  DelayTime -= elapsed;
  if (DelayTime <= 0) {
    // Cleared before the call, so DelaySkill runs once and may arm a new delay itself.
    bDelaySkill = false;
    DelaySkill();
  }
}

void SkillObject::Clear() {
  EntityBase::Clear();
  m_ParticleSystems.Forget();
  m_CompLife = nullptr;
  bDelaySkill = false;
  DelayTime = 0;
}

void SkillObject::LookAtFlat(glm::vec3 point) {
  glm::vec3 at = Position();
  glm::vec3 to{point.x - at.x, 0, point.z - at.z};
  // Normalizing a zero vector would give an invalid rotation, so a point straight above or below
  // leaves the object as it is. Otherwise only x and z count: an offset of (3, 40, 4) faces (0.6,
  // 0, 0.8).
  if (glm::dot(to, to) < 1e-8f) return;
  SetRotation(glm::quatLookAtLH(glm::normalize(to), glm::vec3(0, 1, 0)));
}

void SkillObject::LookatCamera() {
  auto* cameras = GameApp::Installed().camera;
  scene::Camera* camera = cameras ? cameras->MainCamera() : nullptr;
  if (camera) LookAtFlat(camera->node().WorldPosition());
}

}  // namespace kestrune::battle
