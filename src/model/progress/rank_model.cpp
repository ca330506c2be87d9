/*
 * Counts second ticks in two timers that hold back the upload of the total power and the fetching
 * of fresh rank lists.
 */
#include "model/progress/rank_model.h"

#include <string>

#include "core/events/event_define.h"
#include "core/events/event_mgr.h"

namespace kestrune {

void RankModel::Init(GArch::ArchivesData& doc) {
  SecondTime = 0;
  RefreshTime = 0;
  bRefresh = true;
  player_ = &doc.mplayer();
  if (subscribed_) return;
  subscribed_ = true;
  Listen(listeners_, EventDefine::SecondUpdate, this, &RankModel::OnSecondUpdate);
}

void RankModel::OnSecondUpdate() {
  SecondTime += 1;
  RefreshTime += 1;
}

void RankModel::UpdateStatisticsPower(int32_t allPower) {
  // A player at level 400 or below leaves SecondTime running, so the wait may already be over when
  // they pass it.
  if (!player_ || player_->curlevelid() <= 400 || SecondTime < kInterval) return;
  SecondTime = 0;
  bRefresh = true;
  EventMgr::Dispatch(EventDefine::Sdk_UpdateStatistics, std::string("power"), static_cast<double>(allPower));
}

void RankModel::GetStatistics() {
  // An upload sets bRefresh, so the next opening asks for fresh lists before the interval is over.
  bool fresh = RefreshTime >= kInterval || bRefresh;
  if (fresh) {
    RefreshTime = 0;
    bRefresh = false;
  }
  hooks_.GetStatistics(fresh);
}

}  // namespace kestrune
