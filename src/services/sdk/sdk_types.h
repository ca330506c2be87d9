#pragma once
// The values that travel between the game and the store and advert services: which reward an
// advert request is for, how it ended, and one row of a leaderboard.
#include <cstdint>
#include <string>

#include "core/events/game_types.h"

namespace kestrune {

// A player shows on the leaderboards once past this level.
inline constexpr int32_t kRankedPastLevel = 304;

enum class eSdkType : int { None = 0, Store = 1 };

enum class eAdIndex : int {
  NoneTask = -2,
  None = -1,
  LingqiDouble = 0,
  PBtnVideo = 1,
  ResBtnVideo = 2,
  TBtnVideo = 3,
  LevelReward = 4,
  PatrolVideo = 5,
  Task = 6,
  Achievement = 7,
  RefreshBuff = 8,
  MineField = 9,
  SkillInsight = 10,
  Sweep = 11,
  RelicAddProp = 12,
  MineSweep = 13,
  Infinite_50 = 14,
  Infinite_90 = 15,
  RelicTransmit = 16,
  RewardDlg = 17,
  Sign = 18,
  AllBuffSel = 19,
  VideoReward = 20,
  RelicSweep = 21,
};

enum class eAdResultType : int {
  RewardVerify = 0,  // the reward is earned
  AdShow = 1,
  AdClose = 2,
  VideoComplete = 3,
  VideoError = 4,
  SkippedVideo = 5,
};

// One leaderboard row as the rank dialog shows it.
class RankItemInfo {
 public:
  RankItemInfo(std::string userId, int rankIndex, std::string name, double val)
      : UserId(std::move(userId)), RankIndex(rankIndex), Name(std::move(name)), Val(val) {}
  std::string UserId;
  int RankIndex = 0;  // 1 is the top
  std::string Name;
  double Val = 0;
};

}  // namespace kestrune
