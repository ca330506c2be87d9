/*
 * Plays the break-up of a hull over several frames. Init looks up the named points and the mesh,
 * rewinds the clocks and refills the list of unused points; Dead starts the sequence. Update then
 * drives it by elapsed time: Boom takes a point for each explosion while the hull fades, and the
 * end raises RemoveEntity for the owner id stored by Init. Init must therefore come before Dead.
 */
#include "battle/objects/enemies/boss_dead_mono.h"

#include "battle/objects/entities/timed_effect.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/entity/entity_base.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/math/random.h"
#include "platform/render/components/model_view.h"
#include "services/sound/sound_def.h"
#include "services/sound/sound_extension.h"

namespace kestrune::battle {

namespace {
constexpr const char* kWildFire = "Assets/Res/HotRes/VFX/FireEffects/Prefabs/WildFire";

scene::Node* Part(scene::Node& root, const std::string& name) {
  return name.empty() ? &root : (root.name() == name ? &root : root.FindDeep(name));
}
}  // namespace

void BossDeadMono::OnStart() { FindParts(); }

void BossDeadMono::FindParts() {
  if (found_) return;
  found_ = true;
  m_Trans.clear();
  for (auto& name : pointNames)
    if (scene::Node* n = node().FindDeep(name)) m_Trans.emplace_back(n);
  scene::Node* mesh = Part(node(), meshName.empty() ? std::string() : meshName.front());
  m_meshRender = mesh ? mesh->Get<render::ModelView>() : nullptr;
}

void BossDeadMono::Init(EntityBase* owner) {
  FindParts();
  m_Owner = owner;
  ownerId_ = owner ? owner->Id : 0;
  m_bDead = false;
  if (m_meshRender) m_meshRender->values().cutout = 0;
  m_BoomTime = 0;
  m_BoomCount = 0;
  m_CurTime = m_DisappearTime;
  m_ListTran = m_Trans;
}

void BossDeadMono::Dead() {
  m_bDead = true;
  if (m_meshRender) m_meshRender->values().cutout = 0;
}

// m_SpeedScale stretches time, so a larger value is slower. At 1 the waves come just after 0.1,
// 0.5 and 1.0 seconds, and the fade starts after 0.8, before the last wave. The checks run in
// sequence, so one long frame can fire several waves.
void BossDeadMono::Update(float dt) {
  if (!m_bDead) return;
  m_BoomTime += dt;
  if (m_BoomTime > 0.1f * m_SpeedScale && m_BoomCount == 0) {
    m_BoomCount = 1;
    if (m_bSound && GameApp::Installed().sound)
      SoundExtension::PlayExplode(GameApp::Sound(), eSoundExplodeType::Explode1, SoundDef::eExplode2);
    Boom();
  }
  if (m_BoomTime > 0.5f * m_SpeedScale && m_BoomCount == 1) {
    m_BoomCount = 2;
    Boom();
    Boom();
  }
  if (m_BoomTime > m_SpeedScale && m_BoomCount == 2) {
    m_BoomCount = 3;
    Boom();
    Boom();
    Boom();
  }
  if (m_BoomTime > 0.8f * m_SpeedScale) {
    m_CurTime -= dt;
    if (m_CurTime <= 0) {
      if (m_bDestroy) EventMgr::Dispatch(EventDefine::RemoveEntity, ownerId_);
      // Stops further updates, so RemoveEntity is raised once for each death.
      m_bDead = false;
    } else if (m_meshRender) {
      // With a disappear time of 1.5 and 0.6 left, the cutout is 1 - 0.4 = 0.6.
      m_meshRender->values().cutout = 1 - m_CurTime / m_DisappearTime;
    }
  }
}

void BossDeadMono::Boom() {
  if (m_ListTran.empty()) return;
  glm::vec3 at = GetBoomPos();
  float scale = math::LooksRandom().Range(m_MinBoomScale, m_MaxBoomScale);
  if (EntityBase* boom = TimedEffect::Create(std::string(GameDef::BoomPrefab), "Explosion_001", 5)) {
    boom->SetPosition(at);
    boom->SetLocalScale(scale);
  }
  if (!m_bBurn) return;
  if (EntityBase* fire = TimedEffect::Create(kWildFire, "WildFire", 90000)) {
    fire->SetPosition(at);
    fire->SetLocalScale(scale * m_BurnScale);
  }
}

glm::vec3 BossDeadMono::GetBoomPos() {
  if (m_ListTran.empty()) return glm::vec3(0);
  auto i = static_cast<size_t>(math::LooksRandom().Range(0, static_cast<int>(m_ListTran.size())));
  scene::NodeRef point = m_ListTran[i];
  // A used point leaves the list, so the waves spread over the hull. The three waves ask for six
  // points; once the list is empty, Boom does nothing.
  m_ListTran.erase(m_ListTran.begin() + static_cast<std::ptrdiff_t>(i));
  return point ? point->WorldPosition() : glm::vec3(0);
}

}  // namespace kestrune::battle
