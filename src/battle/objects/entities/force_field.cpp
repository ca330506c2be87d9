/*
 * Drives the bubble's look from two values, a base colour and an exponent: ApplyValue multiplies
 * the colour by two to that exponent, and SetMaterialCol turns the result into tint and flash on
 * the shield views. Flicker starts a flash that Update carries up and back down. The bubble entity
 * filters events by owner and hands the impregnable time to its control, so both need the same
 * ParentId.
 */
#include "battle/objects/entities/force_field.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/entity/entity_extension.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/render/components/model_view.h"

namespace kestrune::battle {

namespace {
constexpr int kImpregnableSkill = 304;
// Under a steady stream of hits the bubble stays at its peak: at half the renderer's full flash
// it still lights up, and the station and the ships at its wall show through it.
constexpr float kFlashAtPeak = 0.5f;
}  // namespace

void ForceFieldControl::Init() {
  m_time = 0;
  bFlicker = false;
  bUp = true;
  myValue = RestValue;
  ReSetCol();
}

// Without a scene node, the colour set by Init gets no further than shieldColor_; applying it
// again here paints the views.
void ForceFieldControl::OnEntityInit() { ApplyValue(); }

void ForceFieldControl::AddListener() {
  Listen(scope(), EventDefine::Ecs_ForceFieldFlicker, this, &ForceFieldControl::Flicker);
}

void ForceFieldControl::Clear() {
  ComponentBase::Clear();
  restTint_.reset();
  ParentId = 0;
  bFlicker = false;
  myValue = RestValue;
  m_color = Blue;
  shieldColor_ = Blue * std::exp2(RestValue);
}

void ForceFieldControl::SetMaterialCol(float r, float g, float b, float a) {
  shieldColor_ = {r, g, b, a};
  scene::Node* node = owner() ? owner()->SceneNode() : nullptr;
  if (!node) return;
  // The bubble shows the player's jade at rest and gold while impregnable; the brightness above
  // rest becomes the renderer's flash.
  float top = std::max({m_color.r, m_color.g, m_color.b});
  // Undoes the power of two to get the exponent back. Blue at the peak has 0.75 × 256 = 192 as its
  // largest channel; log2(192 / 0.75) is 8, the lift is 3.1 and the flash 0.5. At 4.9 the lift and
  // the flash are 0.
  float lift = std::log2(std::max({r, g, b}) / top) - RestValue;
  float flash = kFlashAtPeak * std::clamp(lift / (PeakValue - RestValue), 0.f, 1.f);
  bool impregnable = m_color == Orange;
  std::vector<render::ModelView*> views;
  node->GetInChildren(views);
  for (auto* v : views) {
    if (v->material() != render::Material::Shield) continue;
    // The tint must be saved before the first gold overwrites it, or there would be nothing to
    // return to.
    if (!restTint_) restTint_ = v->values().tint;
    v->values().tint = impregnable ? glm::vec4(GoldTint.r, GoldTint.g, GoldTint.b, restTint_->a) : *restTint_;
    v->values().flash = flash;
  }
}

void ForceFieldControl::ReSetCol() {
  m_color = Blue;
  // A flash still running keeps its brightness when the gold ends, so only the colour changes.
  myValue = bFlicker ? myValue : RestValue;
  ApplyValue();
}

void ForceFieldControl::Impregnable(float time) {
  // A second cast replaces the time left; it does not add to it.
  m_time = time;
  m_color = Orange;
  ApplyValue();
}

void ForceFieldControl::ApplyValue() {
  float k = std::exp2(myValue);
  SetMaterialCol(m_color.r * k, m_color.g * k, m_color.b * k, 0);
}

void ForceFieldControl::Flicker(uint64_t id, float change, bool flicker) {
  // Hits during a flash are dropped, so a stream of them cannot hold it back at the start.
  if (!flicker || id != ParentId || bFlicker) return;
  myValue = RestValue;
  bFlicker = true;
  bUp = true;
}

void ForceFieldControl::Update(float dt) {
  if (m_time > 0) {
    m_time -= dt;
    if (m_time <= 0) {
      m_time = 0;
      ReSetCol();
    }
  }
  if (!bFlicker) return;
  if (bUp) {
    // The climb of 3.1 takes about 0.05 seconds. With a dt of 0.016 each step is 0.96: four
    // updates reach the peak and four more return to rest, with both ends clamped.
    myValue += FlashSpeed * dt;
    if (myValue >= PeakValue) {
      myValue = PeakValue;
      bUp = false;
    }
  } else {
    myValue -= FlashSpeed * dt;
    if (myValue <= RestValue) {
      myValue = RestValue;
      bFlicker = false;
      bUp = true;
    }
  }
  ApplyValue();
}

ForceField::ForceField() {
  EntityGroup = "forcefield1";
  PrefabPath = Prefab;
}

void ForceField::Init() {
  EntityBase::Init();
  Control = AddComponent<ForceFieldControl>();
}

void ForceField::AddListener() {
  Listen(scope(), EventDefine::ShowForceField, this, &ForceField::OnShowForceField);
  Listen(scope(), EventDefine::ImpregrableForceField, this, &ForceField::OnImpregrableForceField);
}

void ForceField::Clear() {
  EntityBase::Clear();
  ParentId = 0;
  Control = nullptr;
}

void ForceField::SetParentId(uint64_t parentId) {
  ParentId = parentId;
  if (Control) Control->ParentId = parentId;
}

void ForceField::OnShowForceField(uint64_t owner, bool show) {
  scene::Node* node = SceneNode();
  if (!node) return;
  // Showing ignores the owner and reveals every listening bubble; only hiding is limited to the
  // matching one.
  if (show) {
    if (!node->active_self()) node->SetActive(true);
  } else if (owner == ParentId) {
    node->SetActive(false);
  }
}

void ForceField::OnImpregrableForceField(uint64_t owner, float lifetime) {
  if (owner != ParentId || !SceneNode()) return;
  glm::vec3 at = Position();
  if (EntityBase* skill = EntityExtension::CreateSkill(kImpregnableSkill, at)) {
    skill->SetPosition(at);
    if (EntityBase* parent = EntityExtension::GetEntity(ParentId)) skill->SetRotation(parent->Rotation());
    if (auto* use = dynamic_cast<IImpregnableSkill*>(skill)) use->UsertSkill(ParentId);
  }
  if (Control) Control->Impregnable(lifetime);
}

}  // namespace kestrune::battle
