/*
 * Turns elapsed time into lingqi, skill practice and renewed daily counters. hanguptime is the
 * archive's stamp of how far time has been paid: a network answer settles the span since it, and
 * the second tick pushes it forward during play. The same tick starts the daily refresh once the
 * network clock reaches the stored date. Init has to bind the document before any other method
 * runs. Patrol pay is separate and is worked out on request.
 */
#include "model/hub/hang_up_model.h"

#include <cmath>

#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/host/log.h"

namespace kestrune {
namespace {}  // namespace

HangUpModel::HangUpModel(ItemContext& ctx, ModelHooks& hooks, RunTimeModel& runTime, RoleModel& role,
                         SkillModel& skills, BagModel& bag)
    : ctx_(ctx), hooks_(hooks), runTime_(runTime), role_(role), skills_(skills), bag_(bag) {}

void HangUpModel::Init(GArch::ArchivesData& doc) {
  fEvolveTime = -1;
  m_HangupTime = -1;
  ShowHangupLingqi = -1;
  SecondTime = 0;
  doc_ = &doc;
  hang_ = doc.mutable_mhangup();
  RefreshMaxNum();
}

// Each maximum is a base of two plus the archive's bonus, so addpatrol 1 gives MaxPatrol 3. Call
// it again after a bonus changes, as the fields are copies.
void HangUpModel::RefreshMaxNum() {
  MaxPatrol = hang_->addpatrol() + 2;
  MaxInfinite = hang_->addinfinite() + 2;
  MaxMine = hang_->addmine() + 2;
  MaxRelic = hang_->addrelic() + 2;
}

// A negative stamp means no earlier time is known, so the first answer only sets it and pays
// nothing. Later the span is capped: with maxhanguptime 7200, an absence of 10000 seconds pays
// 7200. The stamp moves to now in either case, so a second answer can't pay the same span twice. A
// clock behind the stamp gives a negative span, which pays nothing.
void HangUpModel::OnNetworkTime(int64_t now) {
  fEvolveTime = static_cast<float>(hooks_.RealTimeSinceStartup());
  if (hang_->hanguptime() < 0) {
    hang_->set_hanguptime(now);
  } else {
    int64_t elapsed = std::min(now - hang_->hanguptime(), hang_->maxhanguptime());
    hang_->set_hanguptime(now);
    m_HangupTime = elapsed;
    if (elapsed > 0) {
      ShowHangupLingqi = role_.AddHangup(static_cast<float>(elapsed));
      skills_.HangUP(static_cast<float>(elapsed), role_.fSkillPractice);
    }
  }
  if (hang_->patroltime() < 0) hang_->set_patroltime(now);
  // The next refresh is never more than a day away; one further off was set from a bad clock
  // answer and would hold the dailies back until that date. Due now, it refreshes them.
  if (hang_->dailyrefreshtime() > now + 24 * 3600) {
    log::Warn("刷新时间={} is more than a day ahead of {}; the daily refresh is due now",
              hang_->dailyrefreshtime(), now);
    hang_->set_dailyrefreshtime(now);
  }
}

void HangUpModel::OnSecondUpdate() {
  SecondTime += 1;
  if (SecondTime >= 3) {
    // The stamp advances by the three seconds paid here, so a network answer during play doesn't
    // pay them again as absence.
    SecondTime -= 3;
    // −1 marks an archive that has not yet seen the network time; it must stay so until then.
    if (hang_->hanguptime() >= 0) hang_->set_hanguptime(hang_->hanguptime() + 3);
    SecondAddLingqi(1);
  }
  // GetCurTime gives −1 until the network time arrives, which holds the refresh back until then.
  int64_t now = runTime_.GetCurTime();
  if (now > 0 && now >= hang_->dailyrefreshtime()) {
    // The next date is set before the save, so the saved game holds it together with the renewed
    // counters. It is reckoned from now, so several missed days bring one refresh.
    hang_->set_dailyrefreshtime(NextRefreshTime(now));
    DailyRefresh();
    hooks_.SaveGameData();
  }
  skills_.HangUP(1, role_.fSkillPractice);
}

int64_t HangUpModel::NextRefreshTime(int64_t now) const {
  const int64_t next = hooks_.NextDailyRefresh(now);
  log::Info("刷新时间={}", next);
  return next;
}

// Rounding comes before doubling, and halves go to the even number: growth 10 with r 1.25 gives
// 12.5, then 12, and 24 when doubled. An unset lingqidouble of 0 counts as 1.
void HangUpModel::SecondAddLingqi(float multiplier) {
  float r = std::uniform_real_distribution<float>(0.8f, 1.3f)(ctx_.rng);
  float x = r * static_cast<float>(role_.GetGrowLingqi()) * multiplier;
  int32_t doubling = std::max(1, doc_->mclub().lingqidouble());
  auto amount = static_cast<int32_t>(std::nearbyint(x)) * doubling;
  role_.AddLingqi(amount);
  EventMgr::Dispatch(EventDefine::UI_AddLingqi, amount);
}

// The maxima are renewed first because patrolnum is filled from MaxPatrol. The event goes out
// last, so listeners find the counters already reset.
void HangUpModel::DailyRefresh() {
  RefreshMaxNum();
  doc_->mutable_mclub()->set_lingqidouble(1);
  hang_->set_battleleveldropnum(0);
  hang_->set_relicsweepnum(0);
  hang_->set_relicnum(0);
  hang_->set_infinitenum(0);
  hang_->set_minenum(0);
  hang_->set_minesweepnum(0);
  hang_->set_clickhuman(100);
  hang_->set_clicksword(100);
  hang_->set_patrolnum(MaxPatrol);
  doc_->mutable_mplayer()->set_infinitesweepnum(0);
  auto& res = *doc_->mutable_mbag()->mutable_basicres();
  // Tops up by four but not past ten: 3 becomes 7 and 8 becomes 10. A stock already above ten is
  // left alone, not cut.
  if (res.mcloudnum() <= 9) res.set_mcloudnum(std::min(res.mcloudnum() + 4, 10));
  EventMgr::Dispatch(EventDefine::DailyRefresh);
}

// Announces the amount OnNetworkTime stored and adds no lingqi itself. Setting it to −1 keeps the
// tip from showing twice.
void HangUpModel::OpenUIEvolve() {
  double now = hooks_.RealTimeSinceStartup();
  if (ShowHangupLingqi > 0 && now > fEvolveTime) {
    hooks_.ShowTip("离线修炼灵气+" + std::to_string(ShowHangupLingqi));
    ShowHangupLingqi = -1;
  }
  fEvolveTime = static_cast<float>(now);
}

// Pays eight times the level's base per hour, up to maxpatroltime. With no level row the base is
// 1000, so 1800 seconds within the cap pay 0.5 × 1000 × 8 = 4000 of each.
void HangUpModel::PatrolReceiver(int32_t seconds, bool restamp) {
  if (restamp && runTime_.GetCurTime() > 0) hang_->set_patroltime(runTime_.GetCurTime());
  int32_t baseMetal = 1000, baseEnergy = 1000;
  if (const auto* row = ctx_.tables->TbLevelMapData().GetOrDefault(doc_->mplayer().curlevelid())) {
    if (row->Reward3.size() > 1) baseMetal = row->Reward3[1];
    if (row->Reward2.size() > 1) baseEnergy = row->Reward2[1];
  }
  float hours = static_cast<float>(std::min<int64_t>(hang_->maxpatroltime(), seconds)) / 3600.0f;
  auto metal = static_cast<int64_t>(hours * static_cast<float>(baseMetal) * 8.0f);
  auto energy = static_cast<int64_t>(hours * static_cast<float>(baseEnergy) * 8.0f);
  bag_.ChangeBasicRes(energy, metal, 0, true, false);
  hooks_.OpenUI("RewardDlg", std::vector<RewardItemInfo>{{1, 7, 0, static_cast<int32_t>(energy)},
                                                         {2, 7, 0, static_cast<int32_t>(metal)}});
}

}  // namespace kestrune
