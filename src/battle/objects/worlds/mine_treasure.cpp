/*
 * Draws a mine-field treasure in two independent rolls from the shared random source: first the
 * item, evenly from its group's ids, then the quality, from the thresholds for the role's level.
 */
#include "battle/objects/worlds/mine_treasure.h"

#include <array>

#include "platform/math/random.h"

namespace kestrune::battle {

std::vector<int> TreasureItems(int group) {
  std::vector<int> ids;
  if (group == 901) {
    for (int i = 0; i < 9; ++i) ids.push_back(20001 + i);
    for (int i = 0; i < 9; ++i) ids.push_back(21001 + i);
  } else if (group == 902) {
    // Six blocks of four, a thousand apart: 30001 to 30004, then 31001 to 31004, up to 35004.
    for (int g = 0; g < 6; ++g)
      for (int j = 0; j < 4; ++j) ids.push_back(30001 + 1000 * g + j);
  }
  return ids;
}

int TreasureQuality(int roleLevel, int r, TreasureOdds odds) {
  // The roll must pass threshold q - 1 for quality q; -1 marks a quality out of reach.
  using Row = std::array<int, 6>;
  static constexpr Row kBelow30{70, -1, -1, -1, -1, -1};
  static constexpr Row k30{60, 80, 95, -1, -1, -1};
  static constexpr Row k40{40, 60, 85, 95, -1, -1};
  static constexpr Row k50{40, 60, 75, 88, 95, -1};
  static constexpr Row k60{20, 40, 60, 75, 88, 96};
  static constexpr Row k80Kill{10, 35, 50, 70, 84, 94}, k80Sweep{10, 35, 50, 70, 84, 93};
  static constexpr Row k110Kill{5, 25, 40, 65, 80, 92}, k110Sweep{5, 25, 40, 65, 80, 91};
  static constexpr Row k140{5, 25, 40, 65, 80, 90};
  const bool kill = odds == TreasureOdds::Kill;
  // Whole tens of levels choose the row, so 79 gives 7 and still uses k60, while 80 gives 8 and
  // moves on.
  const int bracket = roleLevel / 10;
  const Row& row = bracket < 3    ? kBelow30
                   : bracket < 4  ? k30
                   : bracket < 5  ? k40
                   : bracket < 6  ? k50
                   : bracket < 8  ? k60
                   : bracket < 11 ? (kill ? k80Kill : k80Sweep)
                   : bracket < 14 ? (kill ? k110Kill : k110Sweep)
                                  : k140;
  int quality = 0;
  // Thresholds rise along a row, so the last one passed decides. At level 45 a roll of 90 passes
  // 40, 60 and 85 for quality 3; a roll of exactly 40 passes none and stays at 0.
  for (int q = 0; q < 6; ++q)
    if (row[q] >= 0 && r > row[q]) quality = q + 1;
  return quality;
}

RewardItemInfo DrawTreasure(int group, int roleLevel, TreasureOdds odds) {
  const std::vector<int> ids = TreasureItems(group);
  // An unknown group returns before anything is rolled, so it uses up no random numbers.
  if (ids.empty()) return {};
  auto& random = math::SharedRandom();
  const int id = ids[static_cast<size_t>(random.Range(0, static_cast<int>(ids.size())))];
  return RewardItemInfo(id, TreasureQuality(roleLevel, random.Range(0, 100), odds), 1, 1);
}

}  // namespace kestrune::battle
