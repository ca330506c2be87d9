#pragma once
// The idle side of the game: lingqi every three seconds of play and for the time the game was
// closed, the daily refresh at 06:00 local time of the network clock, the patrol pay and the
// daily maxima. Calendar time always comes from the network clock, never the device's.
#include <cstdint>

#include "model/bag/bag_model.h"
#include "model/hub/run_time_model.h"
#include "model/role/role_model.h"

namespace kestrune {

class HangUpModel {
 public:
  HangUpModel(ItemContext& ctx, ModelHooks& hooks, RunTimeModel& runTime, RoleModel& role, SkillModel& skills,
              BagModel& bag);

  // Listeners are subscribed only once, however often the game is initialised.
  void Init(GArch::ArchivesData& doc);
  void RefreshMaxNum();
  void SecondAddLingqi(float multiplier);
  void DailyRefresh();
  void OpenUIEvolve();
  void CloseUIEvolve() { fEvolveTime = static_cast<float>(hooks_.RealTimeSinceStartup()); }
  void PatrolReceiver(int32_t seconds, bool restamp);
  // 06:00 local time of today when `now` is before six in the morning, else of tomorrow.
  int64_t NextRefreshTime(int64_t now) const;

  void OnNetworkTime(int64_t now);
  void OnSecondUpdate();

  GArch::ArchHangUP& ArchHangup() { return *hang_; }
  float fEvolveTime = -1;
  int64_t m_HangupTime = -1;
  int32_t ShowHangupLingqi = -1;
  float SecondTime = 0;
  int32_t MaxPatrol = 2, MaxInfinite = 2, MaxMine = 2, MaxRelic = 2;

 private:
  ItemContext& ctx_;
  ModelHooks& hooks_;
  RunTimeModel& runTime_;
  RoleModel& role_;
  SkillModel& skills_;
  BagModel& bag_;
  GArch::ArchivesData* doc_ = nullptr;
  GArch::ArchHangUP* hang_ = nullptr;
};

}  // namespace kestrune
