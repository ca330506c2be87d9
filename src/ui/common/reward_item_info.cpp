/*
 * Builds a reward line from single values or a table array; both send the quality code through
 * SetQualityCode, which splits off the top-grade mark.
 */
#include "ui/common/reward_item_info.h"

#include <fmt/format.h>

#include <stdexcept>

namespace kestrune {

RewardItemInfo::RewardItemInfo(int32_t itemid, int32_t quality, int32_t level, int32_t num)
    : ItemId(itemid), ItemLevel(level), ItemNum(num) {
  SetQualityCode(quality);
}

// The array's order differs from the other constructor's: count comes second and quality last.
RewardItemInfo::RewardItemInfo(std::span<const int32_t> info) {
  if (info.size() < 4)
    throw std::invalid_argument(
        fmt::format("a reward needs id, count, level and quality, got {} values", info.size()));
  ItemId = info[0];
  ItemNum = info[1];
  ItemLevel = info[2];
  SetQualityCode(info[3]);
}

// Code 100 gives mark 1 and quality 0; 99 stays quality 99 without the mark.
void RewardItemInfo::SetQualityCode(int32_t code) {
  JiPin = code >= 100 ? 1 : 0;
  ItemQuality = static_cast<eItemQuality>(code >= 100 ? code - 100 : code);
}

}  // namespace kestrune
