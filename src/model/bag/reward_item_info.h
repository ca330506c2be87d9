#pragma once
// One line of a reward: what the settlement, reward and club windows show and the bag grants.
// A quality code of 100 and up stands for the top-grade form of quality code − 100.
#include <cstdint>
#include <vector>

namespace kestrune {

struct RewardItemInfo {
  RewardItemInfo() = default;
  RewardItemInfo(int32_t itemid, int32_t quality, int32_t level, int32_t num)
      : ItemId(itemid), ItemLevel(level), ItemNum(num) {
    SetQualityCode(quality);
  }
  // A reward array of the tables: {item id, number, level, quality code}; at least four values.
  explicit RewardItemInfo(const std::vector<int32_t>& info)
      : RewardItemInfo(info.at(0), info.at(3), info.at(2), info.at(1)) {}

  // Patrol, endless, mine-field and relic sweep cards.
  bool IsCardCard() const { return IsCard(ItemId); }
  static bool IsCard(int32_t id) { return id >= 12 && id <= 15; }
  int32_t Quality() const { return ItemQuality; }

  friend bool operator==(const RewardItemInfo&, const RewardItemInfo&) = default;

  int32_t ItemId = 0;
  int32_t ItemQuality = 0;
  int32_t ItemLevel = 0;
  int32_t ItemNum = 0;
  int32_t JiPin = 0;

 private:
  void SetQualityCode(int32_t code) {
    JiPin = code >= 100 ? 1 : 0;
    ItemQuality = code >= 100 ? code - 100 : code;
  }
};

}  // namespace kestrune
