/*
 * Carries a battle object through one use, from Create through OnInit and OnHide to Clear. The
 * setters write to the scene node while bound_ is set; before that they store a Temp value and its
 * flag, which OnInit replays. Transforms must be set after Create, since its Init call drops the
 * flags. Components run from copied lists, because their callbacks may change Components.
 */
#include "core/entity/entity_base.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/vector_angle.hpp>

#include "core/entity/entity_extension.h"

namespace kestrune {

EntityBase::~EntityBase() { scope_->End(); }

framework::ReferencePool& EntityBase::Pool() {
  static framework::ReferencePool pool;
  return pool;
}

void EntityBase::OnInit(const std::any& user_data) {
  EntityLogic::OnInit(user_data);
  // Must come first: until bound_ is set SceneNode() returns null, and the setters below would
  // only store their values again.
  bound_ = node() != nullptr;
  // The parent goes first because local values are relative to it, and world values last so that
  // they win: with local (1,0,0) and world (5,0,0) both pending, the object ends at world (5,0,0).
  if (bTempParentTransform) SetParent(TempParentEntity);
  if (bTempScale) SetLocalScale(TempScale);
  if (bTempLocalPosition) SetLocalPosition(TempLocalPosition);
  if (bTempLocalRotation) SetLocalRotation(TempLocalRotation);
  if (bTempPosition) SetPosition(TempPosition);
  if (bTempRotation) SetRotation(TempRotation);
  std::vector<ComponentBase*> list;
  for (auto& [type, c] : Components) list.push_back(c.get());
  for (auto* c : list)
    if (c->enabled) c->OnEntityInit();
  // Runs after the replay and the components, so this pose replaces any position or rotation they
  // set.
  if (m_PartenTrans) {
    SetPosition(m_PartenTrans->WorldPosition());
    SetRotation(m_PartenTrans->WorldRotation());
  }
}

void EntityBase::OnHide(bool shutdown, const std::any& user_data) {
  // The instance goes back to its group for another object: it leaves at scale 1, and this
  // object no longer reaches it.
  if (auto* n = SceneNode()) n->scale = glm::vec3(1);
  EntityLogic::OnHide(shutdown, user_data);
  // From here Position() and Rotation() report the stored Temp values, not where the node last
  // stood.
  bound_ = false;
}

void EntityBase::OnUpdate(float elapsed, float) {
  if (!EntityExtension::IsWorldRun() && !bForceRun) return;
  // The components attached when the update starts (an update may add or remove some), held on
  // the stack for the usual handful: this runs for every battle object every frame.
  constexpr size_t kFew = 16;
  ComponentBase* few[kFew];
  std::vector<ComponentBase*> many;
  const size_t count = Components.size();
  ComponentBase** list = few;
  if (count > kFew) {
    many.resize(count);
    list = many.data();
  }
  for (size_t i = 0; i < count; ++i) list[i] = Components[i].second.get();
  for (size_t i = 0; i < count; ++i)
    if (list[i]->enabled && !list[i]->IsDestroyed) list[i]->Update(elapsed);
}

void EntityBase::Clear() {
  bound_ = false;
  IsDestroyed = true;
  RemoveListener();
  scope_->End();
  // Emptied before the releases, so a component that looks up or removes a sibling during its
  // cleanup finds nothing and cannot disturb the loop.
  auto components = std::move(Components);
  Components.clear();
  for (auto& [type, c] : components) Pool().Release(std::move(c));
  m_PartenTrans = nullptr;
  PropertyComp = nullptr;
}

void EntityBase::Create(int32_t config_id) {
  ConfigId = config_id;
  IsDestroyed = false;
  // Clear ended the scope of a reused object, and Init and AddListener may subscribe through it.
  if (!scope_->Alive()) scope_ = std::make_unique<Scope>();
  Init();
  AddListener();
}

void EntityBase::Init() {
  bTempPosition = bTempRotation = bTempScale = bTempLocalPosition = bTempLocalRotation =
      bTempParentTransform = false;
}

void EntityBase::SetParent(uint64_t parent_entity_id) {
  if (SceneNode()) {
    if (auto* entities = EntityExtension::entities()) entities->Attach(Id, parent_entity_id);
    return;
  }
  TempParentEntity = parent_entity_id;
  bTempParentTransform = true;
}

void EntityBase::SetLocalPosition(const glm::vec3& p) {
  if (auto* n = SceneNode()) {
    n->position = p;
    return;
  }
  TempLocalPosition = p;
  bTempLocalPosition = true;
}

void EntityBase::SetPosition(const glm::vec3& p) {
  if (auto* n = SceneNode()) {
    n->SetWorldPosition(p);
    return;
  }
  TempPosition = p;
  bTempPosition = true;
}

void EntityBase::SetRotationY(float degrees) {
  SetRotation(glm::quat(glm::vec3(0, glm::radians(degrees), 0)));
}

void EntityBase::SetRotation(const glm::quat& q) {
  if (auto* n = SceneNode()) {
    n->SetWorldRotation(q);
    return;
  }
  TempRotation = q;
  bTempRotation = true;
}

void EntityBase::SetLocalRotation(const glm::quat& q) {
  if (auto* n = SceneNode()) {
    n->rotation = q;
    return;
  }
  TempLocalRotation = q;
  bTempLocalRotation = true;
}

void EntityBase::SetLocalScale(const glm::vec3& s) {
  if (auto* n = SceneNode()) {
    n->scale = s;
    return;
  }
  TempScale = s;
  bTempScale = true;
}

glm::vec3 EntityBase::Position() const {
  auto* n = SceneNode();
  return n ? n->WorldPosition() : TempPosition;
}

glm::quat EntityBase::Rotation() const {
  auto* n = SceneNode();
  return n ? n->WorldRotation() : TempRotation;
}

// Copies the parent's pose once rather than attaching to it; OnInit copies it again. Null drops
// the link and leaves the pose alone.
void EntityBase::SetParentTrans(scene::Node* parent) {
  m_PartenTrans = parent;
  if (!parent) return;
  SetPosition(parent->WorldPosition());
  SetRotation(parent->WorldRotation());
}

namespace {
glm::vec3 ForwardOf(const EntityBase& e) {
  auto* n = e.SceneNode();
  return n ? n->Forward() : e.Rotation() * glm::vec3(0, 0, 1);
}
}  // namespace

float EntityBase::AngleXZ180(const EntityBase* other) const {
  if (!other) return 0;
  glm::vec3 a = Position(), b = other->Position();
  glm::vec3 d(b.x - a.x, 0, b.z - a.z);
  glm::vec3 f = ForwardOf(*this);
  float root = std::sqrt(glm::dot(d, d) * glm::dot(f, f));
  // With no distance in the xz plane there is no direction to measure, and the division below
  // would fail.
  if (root < 1e-15f) return 0;
  // Rounding can push the ratio just past 1, where acos gives NaN. Facing (0,0,1) with the other 3
  // along +x, 0 / 3 gives 90 degrees.
  return std::acos(std::clamp(glm::dot(d, f) / root, -1.f, 1.f)) * 57.29578f;
}

float EntityBase::AngleXZ360(const EntityBase* other) const {
  if (!other) return 0;
  glm::vec3 a = Position(), b = other->Position();
  glm::vec3 f = ForwardOf(*this);
  // Yaw of a direction, clockwise from +z seen from above (y up, left-handed).
  float to = std::atan2(b.x - a.x, b.z - a.z), from = std::atan2(f.x, f.z);
  float deg = glm::degrees(to - from);
  // fmod keeps the sign, hence the added turn: facing +x (90) with the other toward +z (0), -90
  // becomes 270.
  deg = std::fmod(deg, 360.f);
  if (deg < 0) deg += 360.f;
  return deg;
}

}  // namespace kestrune
