#pragma once
// The settlements of the endless mode, the mine field and the oil field. Each grants what its
// run collected (the endless mode adds keys for new waves, the mine field its treasures, a won
// oil field one of its level's rewards) and otherwise behaves like the story level's victory
// window. Leaving the endless or mine-field settlement returns to the exploration tab.
#include <string_view>

#include "ui/battle/level_result_win.h"

namespace kestrune {

namespace cfg {
struct LevelMapData;
}

class InfiniteSettlementWin : public LevelResultWin {
 public:
  static constexpr std::string_view kAsset =
      "Assets/Res/HotRes/UI/WinPrefab/UI_Infinite/InfiniteSettlement.prefab";
  InfiniteSettlementWin() : LevelResultWin(kAsset, "Content") {}
  void OnBtnBack() override;
  void OnOpen(const std::any& user_data) override;
};

class MineSettlementWin : public LevelResultWin {
 public:
  static constexpr std::string_view kAsset =
      "Assets/Res/HotRes/UI/WinPrefab/UI_MineField/MineSettlement.prefab";
  MineSettlementWin() : LevelResultWin(kAsset, "Content") {}
  void OnBtnBack() override;
  void OnOpen(const std::any& user_data) override;
};

class OilSettlementWin : public LevelResultWin {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Oil/OilSettlement.prefab";
  OilSettlementWin() : LevelResultWin(kAsset, "Content") {}
  void OnOpen(const std::any& user_data) override;
  // One of the row's eight rewards, uniformly; none (id 0) when the slot drawn is empty.
  static RewardItemInfo GetRandomItem(const cfg::LevelMapData& row);
};

// The exploration tab, the three settlements and the relic trial's windows.
void RegisterModeWindows();

}  // namespace kestrune
