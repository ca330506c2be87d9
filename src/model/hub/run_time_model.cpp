/*
 * Keeps the run's clock, battle state and losing streak in memory. The calendar clock pairs the
 * last network time with the real time it arrived and counts on from there. Battle results build
 * FailNum, which decides whether a video offer opens, while the daily refresh clears the streak
 * and the offer count.
 */
#include "model/hub/run_time_model.h"

#include <cmath>

#include <fmt/format.h>

#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/bag/reward_item_info.h"
#include "model/items/item_enums.h"
#include "model/progress/task_model.h"

namespace kestrune {
namespace {

// The second entry of a level's reward list: its count.
int32_t RewardCount(const cfg::IntList& reward) { return reward.size() > 1 ? reward[1] : 0; }

}  // namespace

// The network time, the losing streak and the offer count are left as they are. The subscription
// check comes last, so a repeated call still rebinds the document and resets the battle part.
void RunTimeModel::Init(GArch::ArchivesData& doc, uint32_t randomIndex) {
  doc_ = &doc;
  bPreLoadEntity = false;
  SaveRecover = false;
  OpenMainUI = false;
  // A zero state would make xorshift return zero forever, so 0 is replaced by 1.
  gmRandom.state = randomIndex ? randomIndex : 1u;
  bRelicAddProp = false;
  RelicDiffcult = eRelicDifficulty::Easy;
  Reset();
  if (subscribed_) return;
  subscribed_ = true;
  Listen(listeners_, EventDefine::DailyRefresh, this, &RunTimeModel::OnDailyRefresh);
  Listen(listeners_, EventDefine::BattleResult, this, &RunTimeModel::OnBattleResult);
  Listen(listeners_, EventDefine::ShowVideoRewardDlg, this, &RunTimeModel::OnShowVideoRewardDlg);
}

// The raw pointers are cleared here too, so none carries over from the previous battle. The clock,
// gmRandom and RelicDiffcult are not touched.
void RunTimeModel::Reset() {
  turretItemInfo.reset();
  turretGemIndex = -1;
  DropProbability = 0;
  AllbuffSel = 0;
  BattleTime = 0;
  EnergyBurnSkillNum = 0;
  DicImpregnableSkillNUm.clear();
  shipAddProperty = nullptr;
  spaceShipItemInfo.reset();
  mainSpaceCraft = nullptr;
  m_RandCard.reset();
  ForceFieldStates.fill(ForceFieldState{});
}

void RunTimeModel::OnNetworkTime(int64_t now) {
  NetWorkTime = now;
  StartTime = static_cast<float>(hooks_.RealTimeSinceStartup());
}

// Network time 1000 received at real time 20 reads 1005 at 25.9, since part seconds are dropped.
int64_t RunTimeModel::GetCurTime() const {
  if (NetWorkTime <= 0) return -1;
  double since = hooks_.RealTimeSinceStartup() - static_cast<double>(StartTime);
  return NetWorkTime + static_cast<int64_t>(std::trunc(since));
}

// 3725.8 seconds read "62:05".
std::string RunTimeModel::GetBattleTime() const {
  auto s = static_cast<int32_t>(BattleTime);
  return fmt::format("{:02}:{:02}", s / 60, s % 60);
}

void RunTimeModel::UseImpregnableSkill(uint64_t target) { ++DicImpregnableSkillNUm[target]; }

// After two uses the first call answers false and the second true. A target never counted also
// answers true.
bool RunTimeModel::DeleteImpregnableSkill(uint64_t target) {
  auto it = DicImpregnableSkillNUm.find(target);
  if (it == DicImpregnableSkillNUm.end()) return true;
  return --it->second <= 0;
}

void RunTimeModel::OnDailyRefresh() {
  ShowRewardNum = 0;
  FailNum = 0;
}

void RunTimeModel::OnBattleResult(bool victory) { FailNum = victory ? 0 : FailNum + 1; }

// FailNum must exceed the offers already shown, and each offer clears it: the first needs one
// loss, the second two more, the third three more.
void RunTimeModel::OnShowVideoRewardDlg() {
  if (!doc_ || !tables_ || !tasks_ || tasks_->IsExemptAds() || doc_->mrole().level() > 50) return;
  // Three offers a day at most, each further one after a longer losing streak.
  if (ShowRewardNum > 2 || FailNum <= ShowRewardNum) return;
  // The raised count scales the reward: a is 5, 10, then 15. With a level reward of 100 the first
  // offer holds 5 × 8 × 100 = 4000 and 10 keys. Without a level row, energy and metal stay at
  // 1000.
  ++ShowRewardNum;
  FailNum = 0;
  int32_t a = ShowRewardNum * 5;
  int32_t energy = 1000;
  int32_t metal = 1000;
  if (const auto* row = tables_->TbLevelMapData().GetOrDefault(doc_->mplayer().curlevelid())) {
    energy = a * 8 * RewardCount(row->Reward2);
    metal = a * 8 * RewardCount(row->Reward3);
  }
  constexpr int32_t kNone = static_cast<int32_t>(eItemQuality::None);
  std::vector<RewardItemInfo> list{{static_cast<int32_t>(eItemType::Energy), kNone, 0, energy},
                                   {static_cast<int32_t>(eItemType::Metal), kNone, 0, metal},
                                   {static_cast<int32_t>(eItemType::PrefectKey), kNone, 0, 2 * a}};
  hooks_.OpenUI("VideoRewardDlg", std::move(list));
}

}  // namespace kestrune
