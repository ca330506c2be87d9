#pragma once
// The daily tasks, the fifteen-day sign-in calendar and the advert exemption, over the task
// section of the saved game.
#include <vector>

#include "archive/schema.h"
#include "config/tables.h"
#include "core/events/event_define.h"
#include "model/progress/progress_types.h"
#include "platform/async/scope.h"

namespace kestrune {

class TaskModel {
 public:
  explicit TaskModel(const cfg::Tables& tables) : tables_(tables) {}

  // Listeners are subscribed only once, however often the game is initialised.
  void Init(GArch::ArchivesData& doc);
  void OnDailyRefresh();
  void OnTask_Msg(TaskType type, int32_t value);
  void OnAd_cb(eAdIndex index, eAdResultType result, int32_t param1, int32_t param2);
  GArch::ArchTaskInfo& GetArchTaskInfo(int32_t taskid);
  // The claimable task ids; 100 when the only one is the advert task, whose reward needs no
  // further video.
  int32_t CheckTask(std::vector<int32_t>& ids);
  void Signin(int32_t signid);
  // Marks a completed task received; false when it is not complete or was received already.
  bool Claim(int32_t taskid);
  void ResetSignin();
  bool IsExemptAds() const { return task_->exemptads() == 1 || task_->isdayads(); }
  const GArch::ArchTask& m_ArchTask() const { return *task_; }
  bool RealExemptAds() const { return task_->exemptads() == 1; }

 private:
  const cfg::Tables& tables_;
  GArch::ArchTask* task_ = nullptr;
  Scope listeners_;
  bool subscribed_ = false;
};

// Lifetime progress per achievement type and which tiers can be claimed.
class AchievementModel {
 public:
  AchievementModel(const cfg::Tables& tables, TaskModel& tasks) : tables_(tables), tasks_(tasks) {}

  void Init(GArch::ArchivesData& doc);
  const GArch::ArchAchievementInfo* GetAchInfo(int32_t achType) const;
  int32_t CheckAchievement(std::vector<int32_t>& ids) const;
  // Moves the kind whose current step is `stepId` to its next step (or to finished); false
  // when no unfinished kind stands at that step or its counter falls short of it.
  bool Advance(int32_t stepId);
  void OnAchievement_Msg(AchievementType type, int32_t value);
  void OnDailyRefresh();
  void OnAd_cb(eAdIndex index, eAdResultType result, int32_t param1, int32_t param2);

 private:
  // Record keys in ascending order, for a stable walk.
  std::vector<int32_t> Keys() const;

  const cfg::Tables& tables_;
  TaskModel& tasks_;
  GArch::ArchAchievement* ach_ = nullptr;
  Scope listeners_;
  bool subscribed_ = false;
};

}  // namespace kestrune
