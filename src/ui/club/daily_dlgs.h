#pragma once
// The three daily lists. TaskDlg: the day's tasks, received one by one or all at once for one
// video that pays most of them twice. AchievementDlg: the current step of each achievement
// kind; receiving moves the kind to its next step. SignInDlg: the fifteen days of the sign-in
// cycle, every day that has come receivable until the cycle ends.
#include "ui/club/claim_dlg.h"

namespace kestrune {

class TaskDlg : public ClaimDlg {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Task/TaskDlg";
  TaskDlg();
  void AddListener() override;
  // The reward of a task: the count of the level before the current one for some kinds; the
  // one-key video pays twice, except for the advert task.
  static RewardItemInfo Reward(int32_t taskId, bool oneKey);

 protected:
  int LineCount() const override;
  ClaimLine Line(int row) const override;
  std::optional<glm::vec2> RowPosition(int row) const override;
  std::optional<RewardItemInfo> Claim(int row) override;
  void Receivable(std::vector<int32_t>& ids) const override;
  std::optional<RewardItemInfo> ClaimOneKey(int32_t id) override;
  bool WithoutVideo(const std::vector<int32_t>& ids) const override;
};

class AchievementDlg : public ClaimDlg {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Achievement/AchievementDlg";
  AchievementDlg();
  void AddListener() override;

 protected:
  int LineCount() const override;
  ClaimLine Line(int row) const override;
  std::optional<glm::vec2> RowPosition(int row) const override;
  std::optional<RewardItemInfo> Claim(int row) override;
  void Receivable(std::vector<int32_t>& ids) const override;
  std::optional<RewardItemInfo> ClaimOneKey(int32_t id) override;

 private:
  // The kinds shown, in the archive's order; sign-in days are not among them.
  std::vector<int32_t> Kinds() const;
};

class SignInDlg : public ClaimDlg {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_SignIn/SignInDlg";
  static constexpr int kCycle = 15;
  SignInDlg();
  // The day number cell `index` shows with the sign-in counter at `counter`.
  static int32_t Day(int32_t counter, int32_t index);

 protected:
  int LineCount() const override;
  ClaimLine Line(int row) const override;
  std::optional<RewardItemInfo> Claim(int row) override;
};

}  // namespace kestrune
