/*
 * Colours and fills title labels that already exist in a window's layout. Each constructor looks
 * its parts up by name once, and the later calls write only through those pointers. Both Refresh
 * overloads reduce their argument to a quality and a name and end in Show.
 */
#include "ui/common/title_texts.h"

#include "core/def/game_def.h"
#include "model/bag/reward_item_info.h"
#include "model/items/item_info_base.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/text/label.h"
#include "ui/common/item_parts.h"

namespace kestrune {

UI_TitleLineColor::UI_TitleLineColor(scene::Node* transform)
    : m_transform(transform),
      LineFrame(RequirePart<widgets::Image>(transform, "LineFrame")),
      LineText(RequirePart<widgets::Label>(transform, "LineText")) {}

void UI_TitleLineColor::Refresh(const ItemInfoBase& item) { Show(item.Quality(), item.GetName()); }

void UI_TitleLineColor::Refresh(const RewardItemInfo& info) {
  Show(info.ItemQuality, ItemRow(info.ItemId).Name);
}

void UI_TitleLineColor::Show(int32_t quality, std::string_view name) {
  // One lookup colours both parts, so frame and name can't differ; either may be absent without
  // stopping the other.
  const glm::vec4& c = GameDef::GetQualityColor(quality);
  if (LineFrame) LineFrame->color = c;
  if (LineText) {
    LineText->color = c;
    LineText->SetText(name);
  }
}

DoubleText::DoubleText(scene::Node* transform)
    : _transform(transform),
      TextBg(RequirePart<widgets::Label>(transform, "TextTitleBg")),
      Text(RequirePart<widgets::Label>(transform, "TextTitle")) {}

void DoubleText::SetText(std::string_view str) {
  // The namespace is spelled out because the member SetText hides the free function inside this
  // class.
  kestrune::SetText(TextBg, str);
  kestrune::SetText(Text, str);
}

void DoubleText::ShowOutcome(scene::Node* banner, scene::Node* glow, bool success) {
  if (auto* image = banner ? banner->Get<widgets::Image>() : nullptr)
    image->SetSprite(success ? "battle/banner_win" : "battle/banner_fail");
  if (auto* image = glow ? glow->Get<widgets::Image>() : nullptr)
    image->SetSprite(success ? "battle/glow" : "battle/glow_fail");
  if (TextBg) SetShown(&TextBg->node(), success);
  if (Text) {
    // Each outcome sets colour and outline width, so a title reused after a failure loses its
    // outline of 3 again on a win.
    Text->color =
        success ? glm::vec4(0x3A / 255.f, 0x24 / 255.f, 0, 1) : glm::vec4(0xEA / 255.f, 0xF2 / 255.f, 1, 1);
    Text->outline = success ? 0 : 3;
    Text->outline_color = glm::vec4(0x3A / 255.f, 0x0A / 255.f, 0x20 / 255.f, 1);
  }
}

}  // namespace kestrune
