#pragma once
// The club: a shop of eighteen offers (three resource offers, three weapon offers renewed every
// two hours, twelve daily market offers), the daily purchase and refresh counters, the turret
// pool the turret offers and guaranteed draws come from, and the normal and prefect loot boxes,
// each a weighted pool with a pity count. The club window takes prices and keys and grants
// what a draw answers.
#include <array>
#include <functional>
#include <vector>

#include "model/bag/reward_item_info.h"
#include "model/hub/run_time_model.h"
#include "model/items/item_context.h"
#include "model/model_hooks.h"

namespace kestrune {

// What the club reads of the campaign beyond its own section.
struct ClubInputs {
  // Energy, metal and lingqi one sweep of the last level pays.
  std::function<std::array<int32_t, 3>()> mopUp;
  // The role's level.
  std::function<int32_t()> roleLevel;
  // The chosen relic difficulty, 1 (easy) to 3 (nightmare).
  std::function<int32_t()> relicDifficulty;
};

class ClubModel {
 public:
  // Box types of GetDrawItem.
  enum BoxType : int32_t { kNormalBox = 0, kPrefectBox = 1, kRelicBox = 2 };

  ClubModel(ItemContext& ctx, ModelHooks& hooks, const RunTimeModel& runTime, ClubInputs inputs)
      : ctx_(ctx), hooks_(hooks), runTime_(runTime), inputs_(std::move(inputs)) {}

  void Init(GArch::ArchivesData& doc);
  // When the club window opens: the due refreshes, then the resource offers follow the sweep.
  void OpenClubWin();
  void RefreshClub();
  // The next 06:00 local time after `nettime` (the same day before 06:00).
  void SetNextRefreshTime(int64_t nettime);
  void RefreshResItem();
  void RefreshMarketItem();
  void RefreshWeaponItem(int64_t nettime);
  // Seconds until the weapon offers renew, at least 0; −1 while the time is unknown.
  int32_t GetRefreshWeapontTime() const;
  // Seconds until the daily reset; 1 while the time is unknown.
  int32_t GetRefreshClubTime() const;
  void InitBaseeneNum();
  void AddTurret(int32_t turretid);
  bool EnableLingqiD() const { return club_->lingqidouble() == 2; }

  // One draw of a box; the caller grants the result and takes the price.
  RewardItemInfo DrawNormal();
  RewardItemInfo DrawPrefect();
  // Fills `pool` from box row `index`: each item id as many times as its weight.
  void SetDrawPool(std::vector<int32_t>& pool, int32_t index) const;
  RewardItemInfo GetDrawItem(int32_t itemid, int32_t boxType);
  // The relic box's quality factor of the role level.
  float GetNumMulti() const;
  int32_t GetMatItemNum(int32_t boxType);
  void SetNormalPoolIndex(int32_t index) { club_->set_normalpoolindex(index); }
  void SetPerectPoolIndex(int32_t index) { club_->set_prefectpoolindex(index); }
  // The first normal box of a day is free, each later one 5,000 more.
  int32_t GetNormalPrice() const { return (10 - club_->normalcount()) * 5000; }
  // The weapon offers' price in tenths: 10 is full price.
  float GetWeaponDisCount() const;
  static GArch::ArchClubItem CreateArchClubItem(int32_t id, int32_t num, int32_t lv, int32_t qu,
                                                int32_t count);
  // Fills offer slot index + 3 with a turret taken out of `tPool`.
  void RandomTurret(std::vector<int32_t>& tPool, int32_t index, int32_t itemcount);

  GArch::ArchClub& m_ArchClub() { return *club_; }

  std::vector<int32_t> NormalPool, PreefctPool;
  int32_t eneNum = 0, metNum = 0, lingqiNum = 0;
  int32_t BaseeneNum = 0, BasemetNum = 0, BaselingqiNum = 0;

 private:
  RewardItemInfo Draw(int32_t& pity, int32_t guaranteed, std::vector<int32_t>& pool, int32_t poolIndex,
                      int32_t boxType);
  // Uniform in lo..hi, both included.
  int32_t Uniform(int32_t lo, int32_t hi);
  int32_t Percent() { return Uniform(0, 99); }
  // Draws `count` different ids out of `ids` into offer slots from `first`, qualities 3 to 6.
  void FillDistinct(std::vector<int32_t> ids, int32_t first, int32_t count);

  ItemContext& ctx_;
  ModelHooks& hooks_;
  const RunTimeModel& runTime_;
  ClubInputs inputs_;
  GArch::ArchClub* club_ = nullptr;
};

}  // namespace kestrune
