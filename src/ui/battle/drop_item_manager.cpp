/*
 * Drops become icons that fly across the canvas on tweens, while a separate countdown decides when
 * each goes back to the pool. DropItem spawns one and SetActive picks its path, timing and
 * lifetime; Update then ages the listed icons and recycles the expired ones. Nothing links the two
 * clocks, so a change to a tween's length needs the matching LifeTime changed too. After Destroy,
 * DropItem and Update do nothing.
 */
#include "ui/battle/drop_item_manager.h"

#include <cmath>
#include <string>

#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/ui_group.h"
#include "platform/tween/builders.h"
#include "platform/widgets/graphic.h"
#include "ui/battle/damage_num_manager.h"
#include "ui/battle/overlay_space.h"
#include "ui/common/item_parts.h"

namespace kestrune {

namespace {

// Slow at first and steep at the end: t of 0.6 gives 0.2 and 1 gives 1. The clamp keeps a t
// slightly over 1 from putting a negative number under the root.
float InCirc(float t) { return 1 - std::sqrt(std::max(0.f, 1 - t * t)); }

}  // namespace

void UI_DropItem::Init(scene::Node* root, const std::shared_ptr<const scene::Template>& prefab) {
  CustomUIBase::Init(root, prefab);
  LifeTime = 1;
  if (!m_UIObj) return;
  ItemBg = m_UIObj->Get<widgets::Image>();
  ItemIcon = RequirePart<widgets::Image>(m_UIObj.get(), "Icon");
}

void UI_DropItem::SetActive(glm::vec3 from, glm::vec3 to, int itemId, int quality, int dropType) {
  scene::Node* node = m_UIObj.get();
  if (!node || !node->parent()) return;
  // A pooled icon may still carry tweens and a shrunken scale from its last flight, so both are
  // cleared before it flies again.
  tween::Kill(node);
  glm::vec2 start(0);
  overlay::BattleToCanvas(from, start);
  Position = start;
  overlay::PlaceAt(*node, start);
  node->scale = glm::vec3(1);
  SetItemSprite(ItemBg, GameDef::GetItemFrameBg(quality));
  SetItemSprite(ItemIcon, "Item_" + std::to_string(itemId));
  if (dropType != 1 && dropType != 2) return;

  // An arc over the midpoint, worked out in canvas-world units and flown in the parent's.
  glm::vec3 p0 = overlay::WorldFromCanvas(start);
  // A factor of 0.5 would give the plain midpoint; with heights summing to 10, these lift the bend
  // from 5 to 6 or 5.3.
  float f = dropType == 2 ? 0.6f : 0.53f;
  glm::vec3 p1{(to.x + p0.x) * 0.5f, (to.y + p0.y) * f, (to.z + p0.z) * 0.5f};
  const scene::Node& parent = *node->parent();
  std::vector<glm::vec3> path{overlay::OffsetFor(parent, overlay::CanvasFromWorld(p1)),
                              overlay::OffsetFor(parent, overlay::CanvasFromWorld(to))};
  if (dropType == 1) {
    LifeTime = 1.5f;
    tween::Path(*node, std::move(path), 1.5f, true).SetEase(tween::Ease::OutSine);
    return;
  }
  // Growth takes 0.2 and the flight 1.3, so 1.55 leaves 0.05 for the arrival callback to run
  // before Update recycles the icon.
  LifeTime = 1.55f;
  node->scale = glm::vec3(0.1f);
  tween::ScaleTo(*node, glm::vec3(1), 0.2f)
      .SetEase(tween::Ease::InSine)
      .OnComplete([node, path = std::move(path)]() mutable {
        auto& flight = tween::Path(*node, std::move(path), 1.3f, true);
        flight.SetEase(tween::Ease::InSine).OnComplete([] {
          EventMgr::Dispatch(EventDefine::UI_StoreShake);
        });
        // It shrinks on its way in, on a curve of its own; the flight belongs to the node, so a
        // recycled icon stops both.
        flight.OnUpdate([node, &flight] {
          float t = std::min(1.f, flight.elapsed() / flight.duration());
          node->scale = glm::vec3(1 + (0.2f - 1) * InCirc(t));
        });
      });
}

void UI_DropItem::Show(bool show) {
  if (m_UIObj) m_UIObj->SetActive(show);
}

void UI_DropItem::Destroy() {
  // The tween callbacks hold a raw node pointer, so they must stop before the base class lets the
  // node go.
  if (m_UIObj) tween::Kill(m_UIObj.get());
  CustomUIBase::Destroy();
}

void DropItemManager::Init() {
  DropItemPool = std::make_unique<CustomUIPool<UI_DropItem>>(UIGroupRoot(static_cast<int>(eUIGroup::Scene)),
                                                             std::string(GameDef::DropItemPrefab));
  ListDropItem.emplace();
}

void DropItemManager::DropItem(glm::vec3 from, glm::vec3 to, int itemId, int quality, int dropType) {
  if (!ListDropItem || !DropItemPool) return;
  UI_DropItem* icon = DropItemPool->Spawn();
  if (!icon) return;
  icon->SetActive(from, to, itemId, quality, dropType);
  ListDropItem->push_back(icon);
}

void DropItemManager::Update(float dt) {
  if (!ListDropItem) return;
  auto& icons = *ListDropItem;
  // Walking backwards lets an erase shift only entries already visited.
  for (size_t i = icons.size(); i-- > 0;) {
    icons[i]->Update(dt);
    if (icons[i]->CheckLife()) continue;
    DropItemPool->Recycle(icons[i]);
    icons.erase(icons.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void DropItemManager::Destroy() {
  if (ListDropItem) {
    // Recycling a destroyed pool's icon destroys it.
    if (DropItemPool) DropItemPool->Destroy();
    for (auto* icon : *ListDropItem) DropItemPool->Recycle(icon);
  }
  ListDropItem.reset();
  DropItemPool.reset();
}

}  // namespace kestrune
