/*
 * Implements three independent behaviours for battle objects. The life component counts down and
 * requests removal, the flame component ignites three points by a fixed timetable, and the
 * highlight component turns the owner's Select event into a visible outline and a global event.
 * The flame component needs its points from OnEntityInit before ShowFlame can have a visible
 * effect.
 */
#include "battle/objects/entities/battle_components.h"

#include <string>

#include "battle/objects/entities/timed_effect.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/entity/entity_extension.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/render/components/model_view.h"
#include "services/sound/sound_def.h"
#include "services/sound/sound_extension.h"

namespace kestrune::battle {

void CompLife::Update(float dt) {
  // Effects keep updating while the battle is paused; their life must not run down meanwhile.
  if (!EntityExtension::IsWorldRun()) return;
  LifeTime -= dt;
  if (LifeTime <= 0) EventMgr::Dispatch(EventDefine::RemoveEntity, owner()->Id);
}

void CompFlame::ShowFlame(int itype) {
  bFlame = true;
  ScaleType = itype;
  // True means the point has yet to ignite, so calling this during a burn restarts the sequence.
  bflsme = {true, true, true};
  curTime = 0;
}

void CompFlame::Init() {
  ScaleType = 0;
  bflsme = {};
  TransFlames.clear();
  bFlame = false;
}

void CompFlame::OnEntityInit() {
  // The list has FlameNum slots even if nodes are missing; the empty ones are skipped in Ignite.
  TransFlames.assign(FlameNum, nullptr);
  scene::Node* root = owner()->SceneNode();
  if (!root) return;
  for (int i = 0; i < FlameNum; ++i) TransFlames[i] = root->FindDeep("FlameDummy" + std::to_string(i));
}

void CompFlame::Update(float dt) {
  if (!bFlame || TransFlames.empty()) return;
  curTime += dt;
  static constexpr float kAt[FlameNum] = {0.1f, 0.5f, 1.0f};
  static constexpr glm::vec3 kBoom[FlameNum] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
  for (int i = 0; i < FlameNum; ++i)
    if (curTime >= kAt[i] && bflsme[i]) {
      // Cleared before igniting, so a point fires once per run. A single step of 1.2 seconds
      // lights all three.
      bflsme[i] = false;
      Ignite(i, kBoom[i], i == 0);
    }
  // The last point has the latest time, so once its flag is cleared the earlier ones have fired
  // too.
  if (!bflsme[FlameNum - 1]) bFlame = false;
}

void CompFlame::Ignite(int point, const glm::vec3& boom_scale, bool sound) {
  scene::Node* at = TransFlames[point].get();
  if (!at) return;
  glm::vec3 where = at->WorldPosition();
  if (EntityBase* boom = TimedEffect::Create(std::string(GameDef::BoomPrefab), "Explosion_001", 5)) {
    boom->SetPosition(where);
    // The first explosion keeps the effect's own scale.
    if (point > 0) boom->SetLocalScale(boom_scale);
  }
  if (sound && GameApp::Installed().sound)
    SoundExtension::PlayExplode(GameApp::Sound(), eSoundExplodeType::Explode1, SoundDef::eExplode2);
  if (EntityBase* fire = TimedEffect::Create(WildFirePrefab, "WildFire", 90000)) {
    fire->SetPosition(where);
    // ScaleType must be 0 or 1, the rows of Scales. Row 1 at point 2 gives {8, 8, 8}.
    fire->SetLocalScale(Scales[ScaleType][point]);
  }
}

// Starts unselected without raising SelectEntity.
void HightLightComponent::OnEntityInit() {
  on_ = false;
  SetOutline(false);
}

void HightLightComponent::AddListener() {
  owner()->ListenEvent(scope(), EntityEvent::Select, [this](bool bsel) { OnSelect(bsel); });
}

void HightLightComponent::OnSelect(bool bsel) {
  on_ = bsel;
  SetOutline(bsel);
  EventMgr::Dispatch(EventDefine::SelectEntity, owner(), bsel);
}

void HightLightComponent::SetOutline(bool on) {
  scene::Node* root = owner()->SceneNode();
  if (!root) return;
  // A large object brings a frame of its own: outlining each of its many parts would lay a
  // wireframe over it.
  if (scene::Node* frame = root->Find("Highlight")) {
    frame->SetActive(on);
    return;
  }
  // Without a frame node, the model views found under the root are outlined one by one.
  std::vector<render::ModelView*> views;
  root->GetInChildren(views);
  for (auto* v : views) {
    v->values().outline_color = {0.5f, 2.8f, 2.4f, 1.0f};  // the player's jade, lifted for bloom
    v->SetOutline(on);
  }
}

}  // namespace kestrune::battle
