/*
 * Implements the pooled scene objects of shots and effects, from creation to their return to the
 * pool. Bullets come from factories registered by type and read their template and life from the
 * config row in Init; effects get theirs from the caller through MakeEffect. Scene nodes may
 * appear later than the object, so OnInit collects the lines and emitters, and Clear drops these
 * pointers before reuse.
 */
#include "battle/objects/bullets/bullets.h"

#include <glm/gtc/quaternion.hpp>

#include "battle/bridge/components/enemies.h"
#include "battle/objects/entities/battle_components.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/entity/entity_extension.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/registry/effect_tally.h"
#include "core/utils/tools_utils.h"
#include "platform/math/random.h"
#include "platform/render/components/effects.h"

namespace kestrune::battle {

void BulletBase::Init() {
  EntityBase::Init();
  m_CompLife = AddComponent<CompLife>();
  Linked = Synced = false;
  // Create has set the config id, the bullet type; the group is made after this.
  const cfg::BulletData* row = GameApp::Config().Tables().TbBulletData().GetOrDefault(ConfigId);
  // Without a config row the object keeps its group and path as they were, and no default life is
  // set here.
  if (!row) return;
  EntityGroup = ToolsUtils::GetLastName(row->Prefab);
  PrefabPath = std::string(GameDef::BulletPrefabPath) + row->Prefab;
  m_CompLife->SetDefaultlife(row->LeftTime);
}

void BulletBase::OnUpdate(float elapsed, float real_elapsed) {
  // A shell whose simulation bullet has ended goes with it. A paused battle moves nothing, so
  // the mark of the last step stands until play resumes.
  if (EntityExtension::IsWorldRun()) {
    // SyncBulletObjectSystem must set Synced again between two running updates, as each one uses
    // up the mark. Objects that were never linked are left to their own life.
    if (Linked && !Synced) m_CompLife->LifeTime = 0;
    Synced = false;
  }
  EntityBase::OnUpdate(elapsed, real_elapsed);
}

void BulletBase::Clear() {
  EntityBase::Clear();
  m_CompLife = nullptr;
  // A leftover Linked without Synced would end the next user of this pooled object on its first
  // running update.
  Linked = Synced = false;
}

void RayBullet::OnInit(const std::any& user_data) {
  BulletBase::OnInit(user_data);
  lines_.clear();
  if (scene::Node* node = SceneNode()) node->GetInChildren(lines_);
  Apply();
}

void RayBullet::Clear() {
  BulletBase::Clear();
  lines_.clear();
  // The old points stay in start_ and end_, but this flag keeps Apply from drawing them on a
  // reused beam.
  hasTarget_ = false;
}

// May be called before the scene object exists: lines_ is then empty, Apply draws nothing, and
// OnInit applies the stored points later.
void RayBullet::SetTarget(glm::vec3 startPos, glm::vec3 endPos) {
  start_ = startPos;
  end_ = endPos;
  hasTarget_ = true;
  Apply();
}

void RayBullet::Apply() {
  if (!hasTarget_) return;
  for (render::Line* line : lines_) line->SetPoints(start_, end_);
}

void GravitationalBullet::CreateGravitaionalField(glm::vec3 pos, float lifetime) {
  if (EffectBase* field = CreateEffect(FieldPrefab, "GravitaitionalFiled", lifetime)) field->SetPosition(pos);
}

void EffectBase::Init() {
  EntityBase::Init();
  m_CompLife = AddComponent<CompLife>();
}

void EffectBase::OnInit(const std::any& user_data) {
  EntityBase::OnInit(user_data);
  scene::Node* node = SceneNode();
  if (!bRandomScale || !node) return;
  math::Random& random = math::SharedRandom();
  // Multiplies the template's own scale, so a node at 0.5 ends between 0.4 and 0.7.
  node->scale *= random.Range(0.8f, 1.4f);
  float roll = random.Range(-360.f, 360.f);
  // Multiplying on the right turns the effect about its own z axis, which keeps the direction that
  // axis faces.
  node->rotation = node->rotation * glm::angleAxis(glm::radians(roll), glm::vec3(0, 0, 1));
}

void EnergyShotEffect::AddListener() {
  Listen(scope(), EventDefine::UI_PlayWorld, this, &EnergyShotEffect::OnPlayWorld);
}

void EnergyShotEffect::OnInit(const std::any& user_data) {
  EffectBase::OnInit(user_data);
  m_ParticleSystems.clear();
  if (scene::Node* node = SceneNode()) node->GetInChildren(m_ParticleSystems);
}

void EnergyShotEffect::OnPlayWorld(bool brun) {
  // Paused emitters stop throwing; what is in the air stays where it is.
  for (render::ParticleEmitter* p : m_ParticleSystems) p->SetEnabled(brun);
}

void EnergyShotEffect::OnUpdate(float elapsed, float real_elapsed) {
  EffectBase::OnUpdate(elapsed, real_elapsed);
  // Effects are forced to run during a pause, so the world check is what holds the slash still. At
  // velocity 10, an elapsed time of 0.02 moves it 0.2.
  if (SceneNode() && EntityExtension::IsWorldRun()) SetPosition(Position() + m_Velocity * elapsed);
}

void EnergyShotEffect::Clear() {
  EffectBase::Clear();
  m_ParticleSystems.clear();
  // Keeps a reused slash from drifting at the old velocity until SetVelocity is called.
  m_Velocity = glm::vec3(0);
}

namespace {

// Group and path are set before registration, and life before Show. The life component comes from
// Init, so m_CompLife may be used only after SetEntity has succeeded. An effect that fails to
// register is not counted.
template <class T>
T* MakeEffect(const std::string& path, const std::string& group, float life) {
  auto object = EntityExtension::Take<T>();
  object->EntityGroup = group;
  object->PrefabPath = path;
  auto* raw = static_cast<T*>(EntityExtension::SetEntity(std::move(object), 0));
  if (!raw) return nullptr;
  raw->m_CompLife->SetDefaultlife(life);
  EntityExtension::Show(*raw);
  effect_tally::Count(group);
  return raw;
}

// The factory ignores its id argument and takes a T from the pool; the type number alone picks the
// class.
template <class T>
void RegisterBullet(eBulletType type) {
  EntityExtension::RegisterKind(
      eEntityKind::Bullet, static_cast<int>(type),
      [](int64_t) -> std::unique_ptr<EntityBase> { return EntityExtension::Take<T>(); });
}

}  // namespace

EffectBase* CreateEffect(const std::string& path, const std::string& group, float life) {
  return MakeEffect<EffectBase>(path, group, life);
}
NormalEffect* CreateNormalEffect(const std::string& path, const std::string& group, float life) {
  return MakeEffect<NormalEffect>(path, group, life);
}
EnergyShotEffect* CreateEnergyShotEffect(const std::string& path, const std::string& group, float life) {
  return MakeEffect<EnergyShotEffect>(path, group, life);
}

// Copies the pose once; the object does not follow the node afterwards.
void PlaceAt(EntityBase* object, const scene::Node* at) {
  if (!object || !at) return;
  object->SetPosition(at->WorldPosition());
  object->SetRotation(at->WorldRotation());
}

BulletBase* CreateBulletObject(int type, glm::vec3 position, glm::quat rotation) {
  // The cast gives null both when nothing was created and when the object is not a BulletBase.
  auto* bullet = dynamic_cast<BulletBase*>(EntityExtension::CreateBullet(type));
  if (!bullet) return nullptr;
  bullet->SetPosition(position);
  bullet->SetRotation(rotation);
  return bullet;
}

// Must run before CreateBulletObject can make these types. Both laser types share a class, yet
// each reads its own config row, because the type is also the config id.
void RegisterBullets() {
  RegisterBullet<RayBullet>(eBulletType::Ray);
  RegisterBullet<LaserBullet>(eBulletType::Laser);
  RegisterBullet<LaserBullet>(eBulletType::Laser_201);
  RegisterBullet<RocketBullet>(eBulletType::Rocket);
  RegisterBullet<SoloGunBullet>(eBulletType::Solo);
  RegisterBullet<ElectricFieldBullet>(eBulletType::ElectricField);
  RegisterBullet<PhalanxBullet>(eBulletType::Phalanx);
  RegisterBullet<GravitationalBullet>(eBulletType::GravitationalField);
  RegisterBullet<BossBoltBullet>(eBulletType::Bolt_202);
}

}  // namespace kestrune::battle
