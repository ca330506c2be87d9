/*
 * Fills one list panel in one of two ways, chosen by the data the window is opened with: no data
 * lists the role's equipment properties, a RandCard lists the cards it holds. Both are coroutines
 * that wait for a line template, clear PropRoot and then stack one copy per entry downwards.
 * Isrelic keeps the choice, so that closing knows whether to send the event that resumes the
 * battle.
 */
#include "ui/loadout/equip_prop_dlg.h"

#include <algorithm>

#include <fmt/format.h>

#include "battle/objects/worlds/rand_card.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/ui_group.h"
#include "core/utils/string_utils.h"
#include "model/hub/game_model.h"
#include "platform/scene/template.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/text/label.h"
#include "services/preload/pre_load_res_manager.h"
#include "ui/common/item_parts.h"

namespace kestrune {

namespace {

// A card's line: a bonus with its value at the card's level, or a turret with its grade, in
// the colour of the grade the card's level stands for.
std::string RelicLine(const RandCardData& card) {
  // Level 0 gives index 3 and level 2 gives index 5; levels beyond either end stay within 0 to 7.
  const auto grade = static_cast<size_t>(std::clamp(card.Lv + 3, 0, 7));
  const auto& tables = GameApp::Config().Tables();
  std::string body;
  if (card.IsTurret()) {
    body = fmt::format("{}({})", tables.TbItemData().Get(card.CardId).Name, GameDef::StrQuality[grade]);
  } else {
    const auto& row = tables.TbCardData().Get(card.CardId);
    body = row.DescStr;
    // A level past the end of the list takes its last value: with three values, level 5 reads
    // index 2. An empty list gives 0, since the clamp needs at least one entry.
    const int32_t val =
        row.Param1.empty()
            ? 0
            : row.Param1[static_cast<size_t>(std::clamp(card.Lv, 0, int32_t(row.Param1.size()) - 1))];
    body = StringUtils::Replace(body, "{val}", std::to_string(val));
  }
  return fmt::format("<{}>{}</color>", GameDef::StrColorQuality[grade], body);
}

}  // namespace

void EquipPropDlg::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  Isrelic = false;
  // Data of another type, or a null card, starts neither list.
  if (!user_data.has_value()) {
    scope().Run(OnShowProp());
  } else if (const auto* card = std::any_cast<std::shared_ptr<RandCard>>(&user_data); card && *card) {
    Isrelic = true;
    SetText(OptionalPart<widgets::Label>(node(), "TextTitle"), "已获卡牌");
    scope().Run(OnShowRelicProp(*card));
  }
}

void EquipPropDlg::AddListener() {
  UIBase::AddListener();
  OnClick("AdditionProp", [this] { OnBtnAdditionProp(); });
}

void EquipPropDlg::OnBtnAdditionProp() {
  DoClose();
  if (Isrelic) EventMgr::Dispatch(EventDefine::UI_PlayWorld, true);
}

// The card is taken by value, so the coroutine shares its ownership while it waits for the
// template.
Task<> EquipPropDlg::OnShowRelicProp(std::shared_ptr<RandCard> card) {
  auto line = co_await GameApp::PreResMgr().GetGameObjectAsync(kRelicLine);
  scene::Node* root = RequirePart(node(), "PropRoot");
  if (!root || !line) co_return;
  for (auto& child : root->children()) child->Destroy();
  SetShown(RequirePart(node(), "AdditionProp"), true);
  for (size_t n = 0; n < card->UseCardDatas.size(); ++n) {
    const RandCardData& owned = card->UseCardDatas[n];
    scene::Node* copy = root->AddChild(line->Instantiate());
    // Rows hang 80 units apart, so the third one sits at -160.
    copy->position = {0, -80.0f * static_cast<float>(n), 0};
    copy->scale = glm::vec3(1);
    // Turrets take their icon from the item sprites, the other cards from the card sprites.
    SetItemSprite(RequirePart<widgets::Image>(copy, "BuffIcon"),
                  (owned.IsTurret() ? "Item_" : "Card_") + std::to_string(owned.CardId));
    SetText(RequirePart<widgets::Label>(copy, "AddPropText"), RelicLine(owned));
  }
}

Task<> EquipPropDlg::OnShowProp() {
  auto line = co_await GameApp::PreResMgr().GetGameObjectAsync(kLine);
  scene::Node* root = RequirePart(node(), "PropRoot");
  if (!root || !line) co_return;
  for (auto& child : root->children()) child->Destroy();
  SetShown(RequirePart(node(), "AdditionProp"), true);
  auto& role = GameApp::Models().role;
  int32_t n = 0;
  for (const auto& row : GameApp::Config().Tables().TbEquipPropertyData().DataList()) {
    const float total = role.EquipProp(row.Id);
    // A property with no total is skipped without advancing n, so the numbers and positions of the
    // lines have no gaps.
    if (total == 0) continue;
    auto copy = line->Instantiate();
    root->AddChild(copy);
    copy->position = {0, -50.0f * static_cast<float>(n), 0};
    copy->scale = glm::vec3(1);
    // Cuts the percentage to one decimal without rounding up: 0.1278 becomes 127.8, then 127, and
    // shows as 12.7%.
    const double percent = static_cast<double>(static_cast<int64_t>(total * 1000)) / 10;
    const std::string text = StringUtils::Replace(row.DescStr, "{val}", fmt::format("{}%", percent));
    SetText(copy->Get<widgets::Label>(), fmt::format("{}.{}", n + 1, text));
    ++n;
  }
  SetShown(RequirePart(node(), "EmptyText"), n == 0);
  // The panel is as tall as its lines ask, and no taller than the relic list's.
  if (auto* rect = RequirePart<widgets::Rect>(node(), "AdditionProp"))
    rect->size.y = std::clamp(260.f + 50.f * static_cast<float>(n), 560.f, 960.f);
}

}  // namespace kestrune
