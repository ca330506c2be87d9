#pragma once
// One reward line as models, worlds and windows hand it around: an item id, its quality, level
// and count. A quality code of 100 or more stands for the top-grade form of quality code − 100.
#include <cstdint>
#include <vector>

namespace kestrune {

struct RewardItemInfo {
  RewardItemInfo() = default;
  RewardItemInfo(int32_t itemId, int32_t qualityCode, int32_t level, int32_t num)
      : ItemId(itemId), ItemLevel(level), ItemNum(num) {
    SetQualityCode(qualityCode);
  }
  // A table's reward list {id, count, level, quality code}; it must hold four values.
  explicit RewardItemInfo(const std::vector<int32_t>& info)
      : RewardItemInfo(info.at(0), info.at(3), info.at(2), info.at(1)) {}

  // The patrol, endless, mine and relic cards.
  bool IsCardCard() const { return ItemId >= 12 && ItemId <= 15; }

  int32_t ItemId = 0;
  int32_t ItemQuality = 0;
  int32_t ItemLevel = 0;
  int32_t ItemNum = 0;
  int32_t JiPin = 0;

  friend bool operator==(const RewardItemInfo&, const RewardItemInfo&) = default;

 private:
  void SetQualityCode(int32_t code) {
    JiPin = code >= 100 ? 1 : 0;
    ItemQuality = code >= 100 ? code - 100 : code;
  }
};

using RewardList = std::vector<RewardItemInfo>;

}  // namespace kestrune
