#include "ui/hub/level/reward_cells.h"

#include "core/def/game_def.h"
#include "core/ui/message_win.h"
#include "core/utils/tools_utils.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/rect.h"
#include "ui/hub/nodes.h"

namespace kestrune::hub {

scene::Node* MakeRewardCell(scene::Node* parent, const RewardItemInfo& item, float scale,
                            glm::vec2 position) {
  scene::Node* cell = Instantiate(GameDef::RewardItemPrefab, parent);
  if (!cell) return nullptr;
  scene::Node* icon_node = cell->FindDeep("ItemIcon");
  if (auto* icon = icon_node ? icon_node->Get<widgets::Image>() : nullptr; icon && MessageWin::ItemIcon)
    icon->SetSprite(MessageWin::ItemIcon(item.ItemId));
  if (scene::Node* number = cell->FindDeep("Text_Number")) {
    number->SetActive(item.ItemNum > 1);
    SetText(number, ToolsUtils::NumToString(item.ItemNum));
  }
  SetActive(cell->FindDeep("Level"), false);
  SetActive(cell->FindDeep("TextItemName"), false);
  SetActive(cell->FindDeep("ImgJiPin"), item.JiPin != 0);
  cell->scale = glm::vec3(scale);
  if (auto* rect = cell->Get<widgets::Rect>()) rect->SetAnchoredPosition(position);
  return cell;
}

}  // namespace kestrune::hub
