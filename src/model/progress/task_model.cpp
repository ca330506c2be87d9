/*
 * Tracks daily tasks and achievement chains in the saved game, driven by events. Counts come in as
 * Task_Msg and Achievement_Msg, and both models also turn a rewarded video into such messages.
 * Claim and Advance check the count against the table and record the step as taken, but pay
 * nothing themselves. A sign-in message can make the achievement model call ResetSignin, so
 * TaskModel::Init has to run before it.
 */
#include "model/progress/task_model.h"

#include <algorithm>

#include "core/def/game_def.h"
#include "core/events/event_mgr.h"

namespace kestrune {
namespace {

// A rewarded video's reward is due (also when adverts are exempt).
bool RewardDue(eAdResultType result, int32_t param2) { return static_cast<int>(result) == 0 && param2 == 1; }

}  // namespace

void TaskModel::Init(GArch::ArchivesData& doc) {
  task_ = doc.mutable_mtask();
  if (subscribed_) return;
  subscribed_ = true;
  Listen(listeners_, EventDefine::DailyRefresh, this, &TaskModel::OnDailyRefresh);
  Listen(listeners_, EventDefine::Task_Msg, this, &TaskModel::OnTask_Msg);
  Listen(listeners_, EventDefine::Sdk_StoreShow_Result, this, &TaskModel::OnAd_cb);
}

void TaskModel::OnDailyRefresh() {
  task_->set_isdayads(false);
  task_->set_adsnum(0);
  auto& dic = *task_->mutable_dictask();
  // Clearing drops both the counts and the claimed marks; the loop then gives each type an empty
  // record, because OnTask_Msg ignores types without one.
  dic.clear();
  for (int32_t id = 0; id < static_cast<int32_t>(TaskType::Count); ++id) dic[id].set_taskid(id);
}

void TaskModel::OnTask_Msg(TaskType type, int32_t value) {
  auto& dic = *task_->mutable_dictask();
  auto it = dic.find(static_cast<int32_t>(type));
  if (it == dic.end()) return;
  it->second.set_num(it->second.num() + value);
  EventMgr::Dispatch(EventDefine::UI_TaskRefresh, type);
}

void TaskModel::OnAd_cb(eAdIndex, eAdResultType result, int32_t, int32_t param2) {
  if (!RewardDue(result, param2)) return;
  // One video advances three task types, and OnTask_Msg sends a refresh for each that has a
  // record.
  EventMgr::Dispatch(EventDefine::Task_Msg, TaskType::Video, 1);
  EventMgr::Dispatch(EventDefine::Task_Msg, TaskType::Ads, 1);
  EventMgr::Dispatch(EventDefine::Task_Msg, TaskType::Video_10, 1);
}

GArch::ArchTaskInfo& TaskModel::GetArchTaskInfo(int32_t taskid) {
  auto& dic = *task_->mutable_dictask();
  auto it = dic.find(taskid);
  if (it != dic.end()) return it->second;
  auto& rec = dic[taskid];
  rec.set_taskid(taskid);
  return rec;
}

int32_t TaskModel::CheckTask(std::vector<int32_t>& ids) {
  ids.clear();
  for (const auto& row : tables_.TbTaskData().DataList()) {
    const auto& rec = GetArchTaskInfo(row.Id);
    if (!rec.isreward() && rec.num() >= row.Param1) ids.push_back(row.Id);
  }
  // The result 100 marks that Ads is the only task ready; with one other ready as well it is 2.
  // The size of ids is the real count.
  if (ids.size() == 1 && ids[0] == static_cast<int32_t>(TaskType::Ads)) return 100;
  return static_cast<int32_t>(ids.size());
}

void TaskModel::Signin(int32_t signid) {
  // Days outside the calendar are ignored; a short list is padded with zeros up to signid, so that
  // set_dailysignin has an entry to write.
  if (signid < 0 || signid >= GameDef::m_SingInNum) return;
  while (task_->dailysignin_size() <= signid) task_->add_dailysignin(0);
  task_->set_dailysignin(signid, 1);
}

bool TaskModel::Claim(int32_t taskid) {
  const auto* row = tables_.TbTaskData().GetOrDefault(taskid);
  auto& rec = GetArchTaskInfo(taskid);
  // The isreward mark makes a second claim fail until the daily refresh clears it.
  if (!row || rec.isreward() || rec.num() < row->Param1) return false;
  rec.set_isreward(true);
  return true;
}

void TaskModel::ResetSignin() {
  while (task_->dailysignin_size() < GameDef::m_SingInNum) task_->add_dailysignin(0);
  for (int32_t i = 0; i < GameDef::m_SingInNum; ++i) task_->set_dailysignin(i, 0);
}

void AchievementModel::Init(GArch::ArchivesData& doc) {
  ach_ = doc.mutable_machievement();
  if (!subscribed_) {
    subscribed_ = true;
    Listen(listeners_, EventDefine::DailyRefresh, this, &AchievementModel::OnDailyRefresh);
    Listen(listeners_, EventDefine::Achievement_Msg, this, &AchievementModel::OnAchievement_Msg);
    Listen(listeners_, EventDefine::Sdk_StoreShow_Result, this, &AchievementModel::OnAd_cb);
  }
  // Chains finished before the table grew a tier reopen at that tier.
  auto& dic = *ach_->mutable_dicachievement();
  for (int32_t key : Keys()) {
    auto& rec = dic[key];
    // A chain finished at step 305 reopens at 306 once the table has that row; its value is kept,
    // so the new step may be ready at once. Keys below 2 are not treated as chains.
    if (key < 2 || !rec.finish()) continue;
    if (tables_.TbAchievementData().Contains(rec.achid() + 1)) {
      rec.set_finish(false);
      rec.set_achid(rec.achid() + 1);
    }
  }
}

// Sorted, so that results come in the same order whatever the order of the dictionary.
std::vector<int32_t> AchievementModel::Keys() const {
  std::vector<int32_t> keys;
  for (const auto& [key, rec] : ach_->dicachievement()) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

const GArch::ArchAchievementInfo* AchievementModel::GetAchInfo(int32_t achType) const {
  auto it = ach_->dicachievement().find(achType);
  return it == ach_->dicachievement().end() ? nullptr : &it->second;
}

int32_t AchievementModel::CheckAchievement(std::vector<int32_t>& ids) const {
  ids.clear();
  for (int32_t key : Keys()) {
    const auto& rec = ach_->dicachievement().at(key);
    if (key < 2 || rec.finish()) continue;
    const auto* row = tables_.TbAchievementData().GetOrDefault(rec.achid());
    // A chain offers only its current step; the next one can follow after Advance.
    if (row && rec.value() >= row->Param1) ids.push_back(rec.achid());
  }
  return static_cast<int32_t>(ids.size());
}

bool AchievementModel::Advance(int32_t stepId) {
  for (auto& [key, rec] : *ach_->mutable_dicachievement()) {
    if (key < 2 || rec.finish() || rec.achid() != stepId) continue;
    const auto* row = tables_.TbAchievementData().GetOrDefault(stepId);
    if (!row || rec.value() < row->Param1) return false;
    // Steps of a chain have consecutive ids, so a missing stepId + 1 ends it. The achid then stays
    // at the last step, from which Init can reopen the chain. The value is left as it is, so the
    // next threshold counts the whole total.
    if (tables_.TbAchievementData().Contains(stepId + 1))
      rec.set_achid(stepId + 1);
    else
      rec.set_finish(true);
    return true;
  }
  return false;
}

void AchievementModel::OnAchievement_Msg(AchievementType type, int32_t value) {
  auto key = static_cast<int32_t>(type);
  auto& dic = *ach_->mutable_dicachievement();
  // Types outside this range change no record but still reach the refresh event below.
  if (key >= 1 && key <= 10) {
    auto& rec = dic[key];
    switch (type) {
      case AchievementType::Signin:
        rec.set_value(rec.value() + value);
        // Day 1, 16, 31, ... starts a new calendar.
        if (rec.value() % 15 == 1) tasks_.ResetSignin();
        break;
      case AchievementType::WeaponPower:
      case AchievementType::AllPower:
        // Powers keep the highest value reported, so 500 followed by 300 stays 500, while
        // UpgradeStation takes the newest value and the default adds up.
        rec.set_value(std::max(rec.value(), value));
        break;
      case AchievementType::UpgradeStation:
        rec.set_value(value);
        break;
      default:
        rec.set_value(rec.value() + value);
        break;
    }
  }
  EventMgr::Dispatch(EventDefine::UI_AchievementRefresh, type);
}

void AchievementModel::OnDailyRefresh() {
  // Sent as a message, so that the calendar reset and the refresh event in OnAchievement_Msg
  // follow.
  EventMgr::Dispatch(EventDefine::Achievement_Msg, AchievementType::Signin, 1);
}

void AchievementModel::OnAd_cb(eAdIndex, eAdResultType result, int32_t, int32_t param2) {
  if (RewardDue(result, param2)) EventMgr::Dispatch(EventDefine::Achievement_Msg, AchievementType::Video, 1);
}

}  // namespace kestrune
