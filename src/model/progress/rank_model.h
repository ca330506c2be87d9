#pragma once
// Paces the two leaderboards: the total power is uploaded at most every ten minutes of play,
// and the rank dialog asks the store for fresh lists at most as often, or after an upload.
#include <cstdint>

#include "archive/schema.h"
#include "model/model_hooks.h"
#include "platform/async/scope.h"

namespace kestrune {

class RankModel {
 public:
  static constexpr float kInterval = 600;  // game seconds

  explicit RankModel(ModelHooks& hooks) : hooks_(hooks) {}

  void Init(GArch::ArchivesData& doc);
  void OnSecondUpdate();
  // After each recomputation of the total power; only late players are ranked.
  void UpdateStatisticsPower(int32_t allPower);
  // The rank dialog opened.
  void GetStatistics();

  float SecondTime = 0;
  float RefreshTime = 0;
  bool bRefresh = true;

 private:
  ModelHooks& hooks_;
  const GArch::ArchPlayer* player_ = nullptr;
  Scope listeners_;
  bool subscribed_ = false;
};

}  // namespace kestrune
