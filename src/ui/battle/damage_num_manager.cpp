#include "ui/battle/damage_num_manager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/ui_extension.h"
#include "core/ui/ui_group.h"
#include "model/hub/game_model.h"
#include "platform/math/random.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/text/label.h"
#include "services/camera/camera_manager.h"
#include "ui/battle/overlay_space.h"

namespace kestrune {

namespace {

struct NumLook {
  const char* format;
  float scale;
  glm::vec4 color;
};

// Light colours from the game's palette, each on the number's dark outline, so they read over
// ember enemies and the dark field alike: critical hits gold, the formation's cyan, the
// shield's jade gain and the ember of harm done to the player.
NumLook LookOf(eDamageNumStyle style) {
  switch (style) {
    case eDamageNumStyle::Critical:
      return {"-{0}", 1.3f, {1, 0.76f, 0.29f, 1}};
    case eDamageNumStyle::TimeField:
      return {"-{0}", 1.2f, {0.8f, 0.7f, 1, 1}};
    case eDamageNumStyle::ZhuXianZhen:
      return {"-{0}", 1.6f, {0.31f, 0.76f, 1, 1}};
    case eDamageNumStyle::NexusAddForce:
      return {"+{0}", 1.8f, {0.21f, 0.88f, 0.76f, 1}};
    case eDamageNumStyle::ForceFiledDam:
      return {"-{0}", 1.5f, {1, 0.42f, 0.24f, 1}};
    default:
      return {"-{0}", 1, {0.92f, 0.95f, 1, 1}};
  }
}

// From the far camera steps a target is small and its plain hits pile up on it, so they are
// drawn smaller and go sooner there, and the rarer kinds, drawn over them, stay readable.
constexpr int kFarCameraStep = 5;
constexpr float kFarPlainScale = 0.7f;
// A plain number fades out over the end of its life, so in a pile the newest reads clearly
// over the older ones.
constexpr float kLife = 0.5f;
constexpr float kFarPlainLife = 0.4f;
constexpr float kPlainFade = 0.3f;
// Hits on one target start their numbers close together, and a burst of them piles up into a
// cluster no one can read. So only a few numbers of a layer show whole around the spot where a
// new one starts: each newer one sends the oldest of them fading out at once. Plain and marked
// numbers are counted apart, so a plain hit never hurries a critical one; the larger marked
// ones keep further apart.
struct Crowd {
  int whole;
  float radius;  // canvas units
};
constexpr Crowd kPlainCrowd{2, 90}, kMarkedCrowd{2, 130};
constexpr float kCrowdFade = 0.12f;
// A number's text box, from the prefab's font (44 units, digits about 0.6 of it wide, with
// its outline) at scale 1.
constexpr float kGlyphWidth = 27, kTextHeight = 56;
// A new number whose text would cover a whole one of its layer starts a line above or below
// instead, the nearest free of a few tried, so one cast's hits on a row of targets read one by
// one. Marked numbers of targets close together are also kept apart as they move, by pushing
// each overlapping pair up and down, a few rounds a frame; a plain number that a
// marked one comes to cover fades out at once, so the marked one reads clean.
constexpr int kSpreadRounds = 3;

bool Overlap(const UI_DamageNum& a, const UI_DamageNum& b) {
  glm::vec2 apart = glm::abs(a.Position - b.Position), reach = a.HalfSize + b.HalfSize;
  return apart.x < reach.x && apart.y < reach.y;
}

bool Marked(eDamageNumStyle style) {
  return style != eDamageNumStyle::Normal && style != eDamageNumStyle::NexusAddForce;
}

bool FarView() {
  const GameAppParts& app = GameApp::Installed();
  bool top = !app.camera || app.camera->CurCameraType == eCameraType::Top;
  return top && app.models && app.models->guide.CameraId >= kFarCameraStep;
}

// An empty node filling its parent, under which one kind of overlay is drawn; later layers
// draw over earlier ones.
scene::NodeRef NewLayer(scene::Node* parent, const char* name) {
  if (!parent) return nullptr;
  scene::Node* layer = parent->AddChild(scene::Node::Create(name));
  layer->SetLayerDeep(parent->layer);
  return layer;
}

// The battle's top bar covers this much of the canvas; hit numbers rising there stay under it.
constexpr float kHudTop = 250;
// Canvas units from a side within which a hit number drifts away from that side.
constexpr float kSideMargin = 160;

// Places a centre-anchored overlay over a battlefield point; false (and nothing moved) when
// the point is not in front of the battle camera.
bool Follow(scene::Node* node, const glm::vec3& world, float offsetY, glm::vec2& at) {
  glm::vec2 canvas;
  if (!node || !overlay::BattleToCanvas(world, canvas)) return false;
  at = canvas + glm::vec2(0, offsetY);
  overlay::PlaceAt(*node, at);
  return true;
}

}  // namespace

scene::Node* UIGroupRoot(int group) {
  auto* forms = UIExtension::forms();
  auto* g = forms ? forms->GetGroup(std::string(UIGroupName(static_cast<eUIGroup>(group)))) : nullptr;
  return g ? &g->node() : nullptr;
}

// --- numbers ---

void UI_DamageNum::Init(scene::Node* root, const std::shared_ptr<const scene::Template>& prefab) {
  CustomUIBase::Init(root, prefab);
  Text = m_UIObj ? m_UIObj->Get<widgets::Label>() : nullptr;
}

void UI_DamageNum::SetActive(glm::vec3 worldPosition, int amount, int style) {
  m_eStyle = static_cast<eDamageNumStyle>(style);
  const bool plain = m_eStyle == eDamageNumStyle::Normal, far = plain && FarView();
  LifeTime = far ? kFarPlainLife : kLife;
  NumLook look = LookOf(m_eStyle);
  auto& random = math::LooksRandom();
  Speed = {static_cast<float>(random.Range(-200, 200)), static_cast<float>(random.Range(300, 500))};
  Acce = 2.5f * Speed.y;
  if (m_eStyle == eDamageNumStyle::NexusAddForce) {
    m_Position = worldPosition + glm::vec3(0.1f, 0.1f, 0);
    Speed.y = 1;
    Position = overlay::CanvasFromWorld(m_Position);
    if (m_UIObj) overlay::PlaceAt(*m_UIObj, Position);
  } else {
    Follow(m_UIObj.get(), worldPosition, 0, Position);
    // A hit near a side of the screen drifts its number inwards, so it is not cut off.
    const float width = widgets::kCanvasSize.x;  // the canvas is this wide on every screen
    if ((Position.x < kSideMargin && Speed.x < 0) || (Position.x > width - kSideMargin && Speed.x > 0))
      Speed.x = -Speed.x;
  }
  FadeSpan = plain ? kPlainFade : 0;
  ColAlpha = look.color.a;
  HalfSize = glm::vec2(0);
  if (Text) {
    Text->SetText(fmt::format(fmt::runtime(look.format), amount));
    HalfSize = glm::vec2(kGlyphWidth * static_cast<float>(Text->text().size()), kTextHeight) / 2.f;
    Text->color = look.color;
    Text->outline_color.a = 1;
  }
  float scale = !plain ? look.scale : far ? kFarPlainScale : 1;
  if (m_UIObj) m_UIObj->scale = glm::vec3(scale);
  HalfSize *= scale;
}

void UI_DamageNum::Update(float dt, overlay::Placer& placer, float ceiling) {
  LifeTime -= dt;
  if (m_eStyle == eDamageNumStyle::NexusAddForce) {
    Speed.y += 10 * dt;
    m_Position.y += Speed.y * dt * 0.1f;
    if (m_UIObj) placer.PlaceAt(*m_UIObj, overlay::CanvasFromWorld(m_Position));
    return;
  }
  Speed.y -= Acce * dt;
  Position += Speed * dt;
  Position.y = std::min(Position.y, ceiling - HalfSize.y);
  if (m_UIObj) placer.PlaceAt(*m_UIObj, Position);
  if (FadeSpan > 0 && Text) {
    float a = std::clamp(LifeTime / FadeSpan, 0.f, 1.f);
    Text->color.a = ColAlpha * a;
    Text->outline_color.a = a;
  }
}

void UI_DamageNum::FadeWithin(float seconds) {
  if (LifeTime <= seconds) return;
  float alpha = FadeSpan > 0 ? std::min(LifeTime / FadeSpan, 1.f) : 1.f;
  LifeTime = seconds;
  FadeSpan = seconds / alpha;
}

// --- bars ---

void UI_Blood::Init(scene::Node* root, const std::shared_ptr<const scene::Template>& prefab) {
  CustomUIBase::Init(root, prefab);
  Target = nullptr;
  OffsetY = 0;
  Position = {0, 0};
  if (!m_UIObj) return;
  m_UIObj->scale = glm::vec3(1);
  Slider = m_UIObj->Get<widgets::Slider>();
  if (Slider) Slider->SetValue(1);
}

void UI_Blood::SetInfo(uint64_t id, scene::Node* target, float offsetY) {
  EntityId = id;
  Target = target;
  OffsetY = offsetY;
  if (Slider) Slider->SetValue(1);
  Update(0);
}

void UI_Blood::Update(float) {
  if (Target) Follow(m_UIObj.get(), Target->WorldPosition(), OffsetY, Position);
}

void UI_Blood::OnDamage(uint64_t id, float fraction) {
  if (id == EntityId && Slider) Slider->SetValue(fraction);
}

void UI_Blood::OnSpawn() {
  listen_ = std::make_unique<Scope>();
  Listen(*listen_, EventDefine::UI_BooldHp, this, &UI_Blood::OnDamage);
}

void UI_Blood::OnRecycle() {
  listen_.reset();
  Target = nullptr;
  EntityId = 0;
  OffsetY = 0;
  if (Slider) Slider->SetValue(1);
}

void UI_Blood::Destroy() {
  listen_.reset();
  CustomUIBase::Destroy();
  Target = nullptr;
  EntityId = 0;
  Slider = nullptr;
}

float UI_Blood::Value() const { return Slider ? Slider->value() : 0; }

// --- manager ---

void DamageNumManager::Init() {
  listen_ = std::make_unique<Scope>();
  Listen(*listen_, EventDefine::EntityDamageNum, this, &DamageNumManager::OnDamageNum);
  Listen(*listen_, EventDefine::UI_Boold, this, &DamageNumManager::OnUIBlood);
  scene::Node* scene = UIGroupRoot(static_cast<int>(eUIGroup::Scene));
  // Plain numbers first, so that a critical hit's number is never covered by them.
  PlainLayer = NewLayer(scene, "PlainHitNumbers");
  MarkedLayer = NewLayer(scene, "MarkedHitNumbers");
  DamageNumPool =
      std::make_unique<CustomUIPool<UI_DamageNum>>(PlainLayer.get(), std::string(GameDef::DamageNumPrefab));
  MarkedNumPool =
      std::make_unique<CustomUIPool<UI_DamageNum>>(MarkedLayer.get(), std::string(GameDef::DamageNumPrefab));
  UI_BloodPool = std::make_unique<CustomUIPool<UI_Blood>>(scene, std::string(GameDef::UIBloodPrefab));
  ListDamageNum.emplace();
  ListBlood.emplace();
  // Force gains are drawn above the heads-up display and the dialogs.
  NexusNumPool = std::make_unique<CustomUIPool<UI_DamageNum>>(UIGroupRoot(static_cast<int>(eUIGroup::Guide)),
                                                              std::string(GameDef::DamageNumPrefab));
}

void DamageNumManager::OnDamageNum(glm::vec3 position, float amount, int32_t style) {
  if (!ListDamageNum) return;
  auto kind = static_cast<eDamageNumStyle>(style);
  if (kind == eDamageNumStyle::Normal && ListDamageNum->size() >= MaxDamageNumCount) return;
  auto& pool = PoolOf(kind);
  UI_DamageNum* number = pool ? pool->Spawn() : nullptr;
  if (!number) return;
  number->SetActive(position, static_cast<int>(std::ceil(amount)), style);
  if (kind != eDamageNumStyle::NexusAddForce) Settle(*number);
  if (number->m_UIObj) number->m_UIObj->SetAsLastSibling();  // the newest over the older ones
  ListDamageNum->push_back(number);
}

void DamageNumManager::OnUIBlood(uint64_t id, scene::Node* target, float offsetY, bool show) {
  if (!ListBlood) return;
  if (show) {
    UI_Blood* bar = UI_BloodPool ? UI_BloodPool->Spawn() : nullptr;
    if (!bar) return;
    bar->SetInfo(id, target, offsetY);
    ListBlood->push_back(bar);
    return;
  }
  for (size_t i = ListBlood->size(); i-- > 0;) {
    if ((*ListBlood)[i]->EntityId != id) continue;
    UI_BloodPool->Recycle((*ListBlood)[i]);
    ListBlood->erase(ListBlood->begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
}

std::unique_ptr<CustomUIPool<UI_DamageNum>>& DamageNumManager::PoolOf(eDamageNumStyle style) {
  if (style == eDamageNumStyle::NexusAddForce) return NexusNumPool;
  return style == eDamageNumStyle::Normal ? DamageNumPool : MarkedNumPool;
}

void DamageNumManager::Retire(UI_DamageNum* number) {
  if (auto& pool = PoolOf(number->Style())) pool->Recycle(number);
}

void DamageNumManager::Settle(UI_DamageNum& newest) {
  auto layer = [](const UI_DamageNum& n) { return n.Style() == eDamageNumStyle::Normal; };
  const Crowd crowd = layer(newest) ? kPlainCrowd : kMarkedCrowd;
  const float line = 2 * newest.HalfSize.y;
  constexpr float kTries[] = {0, 1, -1, 2, -2};  // lines up or down
  // One pass, newest first: the crowd's oldest whole one past its count goes, and the whole
  // ones any of the tried places could touch are gathered.
  auto& near = SpreadList;
  near.clear();
  int whole = 1;  // the newest
  for (size_t i = ListDamageNum->size(); i-- > 0;) {
    UI_DamageNum& n = *(*ListDamageNum)[i];
    if (n.Style() == eDamageNumStyle::NexusAddForce || layer(n) != layer(newest) || n.LifeTime <= kCrowdFade)
      continue;
    glm::vec2 apart = n.Position - newest.Position;
    if (whole <= crowd.whole && glm::dot(apart, apart) <= crowd.radius * crowd.radius &&
        ++whole > crowd.whole) {
      n.FadeWithin(kCrowdFade);
      continue;
    }
    glm::vec2 reach = n.HalfSize + newest.HalfSize;
    if (std::abs(apart.x) < reach.x && std::abs(apart.y) < reach.y + 2 * line) near.push_back(&n);
  }
  if (near.empty()) return;
  const glm::vec2 start = newest.Position;
  for (float lines : kTries) {
    newest.Position = start + glm::vec2(0, lines * line);
    if (std::none_of(near.begin(), near.end(), [&](const UI_DamageNum* n) { return Overlap(*n, newest); })) {
      if (newest.m_UIObj) overlay::PlaceAt(*newest.m_UIObj, newest.Position);
      return;
    }
  }
  newest.Position = start;
}

void DamageNumManager::SpreadMarked(overlay::Placer& placer, float ceiling) {
  // Sorted along the screen, so each is held only against those within a text's width.
  auto& marked = SpreadList;
  marked.clear();
  float widest = 0;
  for (UI_DamageNum* n : *ListDamageNum) {
    if (!Marked(n->Style()) || n->LifeTime <= kCrowdFade) continue;
    marked.push_back(n);
    widest = std::max(widest, n->HalfSize.x);
  }
  if (marked.empty()) return;
  auto byX = [](const UI_DamageNum* a, const UI_DamageNum* b) { return a->Position.x < b->Position.x; };
  std::sort(marked.begin(), marked.end(), byX);
  for (int round = 0; round < kSpreadRounds; ++round) {
    bool moved = false;
    for (size_t i = 0; i < marked.size(); ++i) {
      for (size_t j = i + 1; j < marked.size() && marked[j]->Position.x - marked[i]->Position.x < 2 * widest;
           ++j) {
        UI_DamageNum &a = *marked[i], &b = *marked[j];
        if (!Overlap(a, b)) continue;
        // The one above goes up, the newer one when level.
        float apart = b.Position.y - a.Position.y;
        if (apart == 0) apart = b.LifeTime - a.LifeTime;
        float push = (a.HalfSize.y + b.HalfSize.y - std::abs(b.Position.y - a.Position.y)) / 2 *
                     (apart < 0 ? -1.f : 1.f);
        b.Position.y = std::min(b.Position.y + push, ceiling - b.HalfSize.y);
        a.Position.y = std::min(a.Position.y - push, ceiling - a.HalfSize.y);
        moved = true;
      }
    }
    if (!moved) break;
  }
  for (UI_DamageNum* n : marked)
    if (n->m_UIObj) placer.PlaceAt(*n->m_UIObj, n->Position);
  for (UI_DamageNum* n : *ListDamageNum) {
    if (n->Style() != eDamageNumStyle::Normal || n->LifeTime <= kCrowdFade) continue;
    const float from = n->Position.x - widest - n->HalfSize.x;
    auto left = [](const UI_DamageNum* m, float x) { return m->Position.x < x; };
    for (auto m = std::lower_bound(marked.begin(), marked.end(), from, left);
         m != marked.end() && (*m)->Position.x < n->Position.x + widest + n->HalfSize.x; ++m) {
      if (!Overlap(**m, *n)) continue;
      n->FadeWithin(kCrowdFade);
      break;
    }
  }
}

void DamageNumManager::Update(float dt) {
  if (!ListDamageNum || !ListBlood) return;
  auto& numbers = *ListDamageNum;
  overlay::Placer placer;
  const float ceiling = overlay::CanvasSize().y - kHudTop;
  for (size_t i = numbers.size(); i-- > 0;) {
    numbers[i]->Update(dt, placer, ceiling);
    if (numbers[i]->CheckLife()) continue;
    Retire(numbers[i]);
    numbers.erase(numbers.begin() + static_cast<std::ptrdiff_t>(i));
  }
  SpreadMarked(placer, ceiling);
  for (size_t i = ListBlood->size(); i-- > 0;) (*ListBlood)[i]->Update(dt);
}

void DamageNumManager::ClearOverlays() {
  if (ListDamageNum) {
    for (size_t i = ListDamageNum->size(); i-- > 0;) Retire((*ListDamageNum)[i]);
    ListDamageNum->clear();
  }
  if (ListBlood) {
    for (auto* bar : *ListBlood) UI_BloodPool->Recycle(bar);
    ListBlood->clear();
  }
}

void DamageNumManager::Clear() { ClearOverlays(); }

void DamageNumManager::Destroy() {
  listen_.reset();
  ClearOverlays();
  DamageNumPool.reset();
  MarkedNumPool.reset();
  NexusNumPool.reset();
  for (auto* layer : {&PlainLayer, &MarkedLayer}) {
    if (*layer) (*layer)->Destroy();
    *layer = nullptr;
  }
  UI_BloodPool.reset();
  ListDamageNum.reset();
  ListBlood.reset();
}

}  // namespace kestrune
