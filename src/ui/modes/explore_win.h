#pragma once
// The exploration tab of the hub: the doors to the endless mode (five entries a day, one plain
// and two that start further back after a video), the mine field (from chapter 7) and the
// relic trial (from chapter 10), and the daily sweeps that pay a mode's rewards without
// playing it: the first of a kind each day is free, every further one asks for a video.
#include <optional>
#include <string_view>
#include <vector>

#include "battle/objects/worlds/rand_drop.h"
#include "core/ui/ui_base.h"
#include "model/bag/reward_item_info.h"
#include "platform/async/task.h"

namespace kestrune {

enum class eAdIndex : int;
enum class eAdResultType : int;

class ExploreWin : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Explore/ExploreWin.prefab";
  static constexpr int32_t kInfiniteEntries = 5;

  ExploreWin() : UIBase(kAsset, eUIGroup::Wnd) {}
  void OnInit(const std::any& user_data) override;
  void AddListener() override;

  void RefreshSweepBtn();
  void OnMfEnter();
  void OnBtnInfinite();
  void OnBtnInfiChallenge();
  void OnBtnInfiChallenge_100();
  void OnBtnRelic();
  void OnBtnInfiSweep();
  void OnBtn_MineSweep();
  void OnBtnRelicSweep();
  void VideoSweep_cb(eAdIndex index, eAdResultType result, int32_t, int32_t);

  // The endless sweep's level for a best wave: whole waves up to 500, then half, then a
  // quarter, and never above 1000.
  static int32_t SweepLevel(int32_t bestWave);
  void Sweep();
  Task<> MineSweep();
  void RelicSweep();

 private:
  std::optional<battle::RandDrop> m_RandDrop;        // built at each opening
  std::vector<RewardItemInfo> m_ListRewardItemInfo;  // the last relic sweep's
  // Starts the endless mode `rollBack` waves below the best, counting the entry.
  void EnterInfinite(int32_t rollBack);
  bool InfiniteEntriesLeft();
};

}  // namespace kestrune
