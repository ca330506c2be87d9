/*
 * Builds label text from a need and a stock, or a level and its maximum; the red form carries its
 * colours in rich-text tags.
 */
#include "ui/loadout/cost_text.h"

#include <fmt/format.h>

#include "core/utils/tools_utils.h"
#include "platform/widgets/text/label.h"

namespace kestrune {
namespace {

constexpr std::string_view kShort = "<color=red>{0}</color><color=white>/{1}</color>";

}  // namespace

std::string CostText(int32_t need, int64_t have) {
  std::string n = ToolsUtils::AmountText(need), h = ToolsUtils::AmountText(have);
  // Equal amounts count as enough: 50 of 50 takes the plain form.
  return have < need ? fmt::format(fmt::runtime(kShort), n, h) : n + "/" + h;
}

void WriteCost(widgets::Label* label, int32_t need, int64_t have) {
  if (!label) return;
  // Only the plain form relies on the label's own colour.
  if (have >= need) label->color = glm::vec4(1);
  label->SetText(CostText(need, have));
}

void WriteLevel(widgets::Label* label, int32_t level, int32_t max) {
  if (!label) return;
  if (level < max) {
    label->color = glm::vec4(1);
    label->SetText(fmt::format("{}/{}", level, max));
  } else {
    label->SetText(fmt::format(fmt::runtime(kShort), level, max));
  }
}

}  // namespace kestrune
