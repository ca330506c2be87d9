#pragma once
// One reward line as the models, worlds and windows pass it around: which item, its quality,
// level and count, and whether it carries the top-grade mark. A quality code of 100 or more
// means top grade: 103 is a top-grade Purple item.
#include <cstdint>
#include <span>

#include "model/items/item_enums.h"

namespace kestrune {

struct RewardItemInfo {
  int32_t ItemId = 0;
  eItemQuality ItemQuality = eItemQuality::White;
  int32_t ItemLevel = 0;
  int32_t ItemNum = 0;
  int32_t JiPin = 0;

  RewardItemInfo() = default;
  RewardItemInfo(int32_t itemid, int32_t quality, int32_t level, int32_t num);
  // A reward array of the tables: id, count, level, quality code. Throws when it holds fewer
  // than four values.
  explicit RewardItemInfo(std::span<const int32_t> info);

  // The patrol, infinite, mine and relic cards.
  bool IsCardCard() const { return IsCard(ItemId); }
  static bool IsCard(int32_t id) { return id >= 12 && id <= 15; }
  int32_t Quality() const { return static_cast<int32_t>(ItemQuality); }

  friend bool operator==(const RewardItemInfo&, const RewardItemInfo&) = default;

 private:
  void SetQualityCode(int32_t code);
};

}  // namespace kestrune
