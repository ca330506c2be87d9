/*
 * Finds a cell's parts once, then fills them through the stored pointers. A part that was not
 * asked for or not found stays null and is skipped when shown, so the same methods serve layouts
 * with fewer parts. Showing an item forwards to the plain-value Show and then adds the grade,
 * while ShowEmpty resets the same parts. A cell can therefore be reused for items and empty slots
 * in turn. Gem sockets are found and filled separately.
 */
#include "ui/common/item_cell.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/def/game_def.h"
#include "core/utils/tools_utils.h"
#include "model/items/item_info_base.h"
#include "model/items/small_items.h"
#include "model/items/turret_item_info.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/text/label.h"
#include "ui/common/item_parts.h"

namespace kestrune {
namespace {

constexpr int32_t kNoQuality = static_cast<int32_t>(eItemQuality::None);
constexpr std::string_view kLockSprite = "Icon_PictoIcon_Lock02", kAddSprite = "Item_add";
// From this many on, a resource shows as a heap, so a small and a large reward differ.
constexpr int64_t kHeapFrom = 5000;
// The icons that switch to a "_heap" sprite; other icons keep their name at any count.
constexpr std::array<std::string_view, 6> kHeaps{"Item_1", "Item_2", "Item_3", "Item_4", "Item_7", "Item_8"};

// "Item_1" with 4999 stays "Item_1"; with 5000 it becomes "Item_1_heap".
std::string IconFor(std::string_view icon, int64_t count) {
  if (count >= kHeapFrom && std::find(kHeaps.begin(), kHeaps.end(), icon) != kHeaps.end())
    return std::string(icon) + "_heap";
  return std::string(icon);
}

// A locked slot recedes, so rows of them read as "later" beside the open ones.
constexpr float kLockedAlpha = 0.4f;

// A cell shown smaller than its layout (a sign-in day, a level's rewards) keeps its level and
// count at full size: the badge grows back by the scale the cell is drawn at.
void SetAlpha(widgets::Graphic* g, float alpha) {
  if (g) g->color.a = alpha;
}

// Measures the parent, not the part, so the scale set by an earlier call does not feed into the
// next. A cell drawn at 0.5 gives its badge a scale of 2. At 1 or more, or at 0.25 or less, the
// badge gets 1, which keeps the factor below 4 and avoids dividing by zero.
void KeepFullSize(scene::Node* part) {
  if (!part || !part->parent()) return;
  const float drawn = std::abs(widgets::FrameOf(*part->parent()).to_canvas.scale.y);
  part->scale = glm::vec3(drawn > 0.25f && drawn < 1 ? 1 / drawn : 1);
}

}  // namespace

ItemCellParts FindItemCellParts(scene::Node* root, uint32_t has, std::string_view background) {
  ItemCellParts p;
  if (!root) return p;
  p.button = root->Get<widgets::Button>();
  p.background =
      background.empty() ? root->Get<widgets::Image>() : RequirePart<widgets::Image>(root, background);
  p.icon = RequirePart<widgets::Image>(root, "ItemIcon");
  if (has & kCellLevel) {
    p.levelRoot = RequirePart(root, "Level");
    p.level = RequirePart<widgets::Label>(root, "Text_Level");
  }
  if (has & kCellCount) {
    p.numberRoot = RequirePart(root, "Number");
    p.number = RequirePart<widgets::Label>(root, "Text_Number");
  }
  if (has & kCellGrade) {
    p.star = RequirePart<widgets::Image>(root, "ImgStar");
    p.realmRoot = RequirePart(root, "ImgRealm");
    p.realm = RequirePart<widgets::Label>(root, "TextRealm");
  }
  if (has & kCellTopMark) p.topMark = FindDeepTransform(root, "JiImg");
  p.HideGrade();
  SetShown(p.topMark, false);
  return p;
}

// Leaves the star and realm untouched: a cell that last showed a graded item needs HideGrade as
// well.
void ItemCellParts::Show(int32_t quality, std::string_view iconName, int32_t lv, int64_t count,
                         bool top) const {
  SetItemSprite(background, GameDef::GetItemBg(quality));
  SetItemSprite(icon, IconFor(iconName, count));
  // ShowEmpty may have faded both images for a locked slot; without this reset the item would stay
  // faint.
  SetAlpha(background, 1);
  SetAlpha(icon, 1);
  // Worked out on each Show, as the cell may have been rescaled since the last one.
  KeepFullSize(levelRoot);
  KeepFullSize(numberRoot);
  SetShown(levelRoot, lv > 1);
  SetText(level, std::to_string(lv));
  SetShown(numberRoot, count > 1);
  SetText(number, ToolsUtils::AmountText(count));
  SetShown(topMark, top);
}

void ItemCellParts::Show(const ItemInfoBase& item) const {
  const auto& a = item.m_ArchItem();
  const int32_t stars = item.GetStarNum();
  // A graded item passes a count of 0, which hides the number and also rules out the heap icon.
  Show(a.quality(), item.IconPath(), a.level(), stars == 0 ? a.num() : 0, a.jipin() == 1);
  ShowGrade(stars, item);
}

void ItemCellParts::HideGrade() const {
  SetShown(NodeOf(star), false);
  SetShown(realmRoot, false);
}

// Hides both forms first, so a cell going from 9 steps to 10 loses its star before the realm's
// name appears.
void ItemCellParts::ShowGrade(int32_t stars, const ItemInfoBase& item) const {
  HideGrade();
  if (stars > 9) {
    SetShown(realmRoot, true);
    SetText(realm, item.GetUI_RealmStr());
  } else if (stars >= 1 && star) {
    SetShown(&star->node(), true);
    SetItemSprite(star, GameDef::GetItemStar(stars));
  }
}

void ItemCellParts::ShowEmpty(bool open) const {
  SetItemSprite(icon, open ? kAddSprite : kLockSprite);
  SetItemSprite(background, GameDef::GetItemBg(kNoQuality));
  // Set in both cases, because an open slot may have been shown as locked before.
  SetAlpha(background, open ? 1 : kLockedAlpha);
  SetAlpha(icon, open ? 1 : kLockedAlpha);
  SetShown(levelRoot, false);
  SetShown(numberRoot, false);
  HideGrade();
  SetShown(topMark, false);
}

// The names are the prefix plus 0, 1 and 2: "Gem" would look for "Gem0" to "Gem2". A missing one
// is logged and stays null.
GemSockets FindGemSockets(scene::Node* root, std::string_view prefix) {
  GemSockets sockets{};
  for (size_t i = 0; i < sockets.size(); ++i)
    sockets[i] = RequirePart<widgets::Image>(root, std::string(prefix) + std::to_string(i));
  return sockets;
}

// Socket i shows gem i, so the turret's gem list must have an entry for each socket, null where it
// is empty. Empty sockets are hidden, so a reused cell drops the previous turret's gems. Hiding
// `root` for other items is left to the caller.
void ShowGemSockets(scene::Node* root, const GemSockets& sockets, const TurretItemInfo& turret) {
  SetShown(root, true);
  for (size_t i = 0; i < sockets.size(); ++i) {
    const auto& gem = turret.m_GemInfos()[i];
    SetShown(NodeOf(sockets[i]), gem != nullptr);
    if (gem && sockets[i]) sockets[i]->color = GameDef::GetQualityColor(gem->Quality());
  }
}

}  // namespace kestrune
