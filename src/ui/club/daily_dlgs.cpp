/*
 * Supplies the rows of the task, achievement and sign-in lists and decides what receiving a row
 * pays, by overriding the hooks of ClaimDlg. Rows are worked out from the config tables and the
 * models on each call, and no row state is kept here. For tasks and achievements the model must
 * accept a claim before a reward is returned, and an empty optional means nothing was received.
 * Claim takes a row number, while ClaimOneKey takes a task id or achievement step id.
 */
#include "ui/club/daily_dlgs.h"

#include <fmt/format.h>

#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/utils/string_utils.h"
#include "core/utils/tools_utils.h"
#include "model/hub/game_model.h"
#include "platform/host/log.h"

namespace kestrune {
namespace {

const cfg::Tables& T() { return GameApp::Config().Tables(); }
GameModel& M() { return GameApp::Models(); }

// Rows run downwards: row 0 sits at -135, row 1 at -385, row 2 at -635.
constexpr float kRowStep = 250, kFirstRow = -135;
constexpr std::string_view kGreen = "#43ce9c", kOrange = "#fd5300";
// Where a finished line offers its receive button, an unfinished one says it is under way.
constexpr std::string_view kUnderway = "进行中";

// Received wins over complete, so a received line cannot offer its button again.
ClaimLine::State StateOf(bool done, bool complete) {
  if (done) return ClaimLine::State::Done;
  return complete ? ClaimLine::State::Ready : ClaimLine::State::Pending;
}

}  // namespace

// --- tasks ---

TaskDlg::TaskDlg()
    : ClaimDlg(kAsset,
               {"Assets/Res/HotRes/UI/WinPrefab/UI_Task/TaskItem", "TaskText", "RewardItem", "ImgReceive",
                "BtnReceive", "BtnRoot", "TextWait"},
               eAdIndex::Task, "BtnTaskVideo") {}

void TaskDlg::AddListener() {
  ClaimDlg::AddListener();
  // The task type in the event is ignored; all rows are refreshed.
  Listen(EventDefine::UI_TaskRefresh, [this](TaskType) { RefreshRows(); });
}

RewardItemInfo TaskDlg::Reward(int32_t taskId, bool oneKey) {
  RewardItemInfo reward(T().TbTaskData().Get(taskId).Reward1);
  // Task ids are cast straight to TaskType, so the ids in the config table must match the enum
  // values.
  auto type = static_cast<TaskType>(taskId);
  // Leaves before the level count and the doubling, so the advert task pays its plain config
  // reward in both cases.
  if (type == TaskType::Ads) return reward;
  const std::vector<int32_t>* levelReward = nullptr;
  // If that level has no entry, the count from the task's own config stands.
  if (const auto* level = T().TbLevelMapData().GetOrDefault(M().mainPlayer.GetPreLevelId())) {
    if (type == TaskType::Level) levelReward = &level->Reward2;
    if (type == TaskType::UpgradeWeapon || type == TaskType::CompoundWeapon) levelReward = &level->Reward3;
    if (type == TaskType::SkillPractice) levelReward = &level->Reward1;
  }
  // Only the count, element 1, comes from the level; the item stays the task's own. Doubling
  // follows, so a level count of 300 pays 300 singly and 600 through the one-key video.
  if (levelReward && levelReward->size() > 1) reward.ItemNum = (*levelReward)[1];
  if (oneKey) reward.ItemNum *= 2;
  return reward;
}

int TaskDlg::LineCount() const { return static_cast<int>(T().TbTaskData().DataList().size()); }

ClaimLine TaskDlg::Line(int row) const {
  const cfg::TaskData& data = T().TbTaskData().DataList()[static_cast<size_t>(row)];
  const GArch::ArchTaskInfo& info = M().tasks.GetArchTaskInfo(data.Id);
  // With a target of 3 and progress 2 the line shows an orange (2/3) and stays pending; at 3 it
  // turns green and ready.
  bool complete = info.num() >= data.Param1;
  std::string_view colour = info.isreward() || complete ? kGreen : kOrange;
  return {fmt::format("{}<color={}>({}/{})</color>", data.Name, colour, info.num(), data.Param1),
          Reward(data.Id, false), StateOf(info.isreward(), complete), std::string(kUnderway)};
}

std::optional<glm::vec2> TaskDlg::RowPosition(int row) const {
  return glm::vec2(0, kFirstRow - kRowStep * static_cast<float>(row));
}

std::optional<RewardItemInfo> TaskDlg::Claim(int row) {
  int32_t id = T().TbTaskData().DataList()[static_cast<size_t>(row)].Id;
  // The model takes the claim first; if it refuses, no reward leaves this method.
  if (!M().tasks.Claim(id)) return std::nullopt;
  return Reward(id, false);
}

void TaskDlg::Receivable(std::vector<int32_t>& ids) const { M().tasks.CheckTask(ids); }

std::optional<RewardItemInfo> TaskDlg::ClaimOneKey(int32_t id) {
  if (!M().tasks.Claim(id)) return std::nullopt;
  // Sent only after the model has accepted the claim, once for each task id.
  EventMgr::Dispatch(EventDefine::UI_OneKeyTask, id);
  return Reward(id, true);
}

bool TaskDlg::WithoutVideo(const std::vector<int32_t>& ids) const {
  // The advert task is not doubled, so when it is the only one to receive, a video would add
  // nothing. With any second task the video is asked for.
  return ids.size() == 1 && ids[0] == static_cast<int32_t>(TaskType::Ads);
}

// --- achievements ---

AchievementDlg::AchievementDlg()
    : ClaimDlg(kAsset,
               {"Assets/Res/HotRes/UI/WinPrefab/UI_Achievement/AchievementItem", "TaskText", "RewardItem",
                "ImgFinish", "BtnReceive", "BtnRoot", "TextWait"},
               eAdIndex::Achievement, "BtnAchieveVideo") {}

void AchievementDlg::AddListener() {
  ClaimDlg::AddListener();
  Listen(EventDefine::UI_AchievementRefresh, [this](AchievementType) { RefreshRows(); });
}

// Row numbers are positions in this list, not kind values: if the second kind is left out, row 1
// is the third kind. Kinds without a record or with a step unknown to the config are dropped,
// which is what lets Line dereference the record and look up the step.
std::vector<int32_t> AchievementDlg::Kinds() const {
  std::vector<int32_t> kinds;
  for (int32_t kind = static_cast<int32_t>(AchievementType::Level);
       kind < static_cast<int32_t>(AchievementType::Count); ++kind)
    if (const auto* info = M().achievements.GetAchInfo(kind);
        info && T().TbAchievementData().Contains(info->achid()))
      kinds.push_back(kind);
  return kinds;
}

int AchievementDlg::LineCount() const { return static_cast<int>(Kinds().size()); }

ClaimLine AchievementDlg::Line(int row) const {
  const GArch::ArchAchievementInfo& info = *M().achievements.GetAchInfo(Kinds()[static_cast<size_t>(row)]);
  const cfg::AchievementData& data = T().TbAchievementData().Get(info.achid());
  std::string target = ToolsUtils::AmountText(data.Param1);
  // The name's {val} placeholder takes the same target text as the progress shown after it.
  std::string text = StringUtils::Replace(data.Name, "{val}", target);
  bool complete = info.value() >= data.Param1;
  std::string_view colour = info.finish() || complete ? kGreen : kOrange;
  text += fmt::format("<color={}>({}/{})</color>", colour, ToolsUtils::AmountText(info.value()), target);
  return {text, RewardItemInfo(data.Reward1), StateOf(info.finish(), complete), std::string(kUnderway)};
}

std::optional<glm::vec2> AchievementDlg::RowPosition(int row) const {
  return glm::vec2(0, kFirstRow - kRowStep * static_cast<float>(row));
}

std::optional<RewardItemInfo> AchievementDlg::Claim(int row) {
  // The step id is copied before Advance, which moves the kind on; reading it afterwards could pay
  // the next step's reward.
  int32_t step = M().achievements.GetAchInfo(Kinds()[static_cast<size_t>(row)])->achid();
  if (!M().achievements.Advance(step)) return std::nullopt;
  return RewardItemInfo(T().TbAchievementData().Get(step).Reward1);
}

void AchievementDlg::Receivable(std::vector<int32_t>& ids) const { M().achievements.CheckAchievement(ids); }

std::optional<RewardItemInfo> AchievementDlg::ClaimOneKey(int32_t id) {
  if (!M().achievements.Advance(id)) return std::nullopt;
  EventMgr::Dispatch(EventDefine::UI_OneKeyAchievement, id);
  // The id names the step just received, so the lookup does not depend on where the kind stands
  // now. Unlike tasks, achievements double without exception.
  RewardItemInfo reward(T().TbAchievementData().Get(id).Reward1);
  reward.ItemNum *= 2;
  return reward;
}

// --- sign-in ---

SignInDlg::SignInDlg()
    : ClaimDlg(kAsset,
               {"Assets/Res/HotRes/UI/WinPrefab/UI_SignIn/SigninItem", "TextDay", "RewardItemPrefab",
                "ImgTick", "BtnReceive", "BtnReceive", "TextWait"},
               eAdIndex::None, "") {
  clickOnClose_ = false;
}

// Subtracting the days already gone in the cycle finds its first day. With counter 17, (17 - 1) %
// 15 is 1, so cell 0 shows day 16 and cell 14 day 30.
int32_t SignInDlg::Day(int32_t counter, int32_t index) {
  // The remainder keeps the dividend's sign, so a counter of 0 shows the days 1 to 15.
  return counter + index - (counter - 1) % kCycle;
}

// Day steps through cycles of kCycle, so this count has to equal it for the list to show exactly
// one cycle.
int SignInDlg::LineCount() const { return GameDef::m_SingInNum; }

ClaimLine SignInDlg::Line(int row) const {
  int32_t counter = M().achievements.GetAchInfo(static_cast<int32_t>(AchievementType::Signin))->value();
  int32_t day = Day(counter, row);
  const GArch::ArchTask& task = M().tasks.m_ArchTask();
  // The archive's list may be shorter than the cycle; a missing entry counts as not received.
  bool received = row < task.dailysignin_size() && task.dailysignin(row) != 0;
  // With counter 17, days 16 and 17 can be received unless they already were; day 18 says tomorrow
  // and day 19 says in 2 days.
  ClaimLine::State state = counter < day ? ClaimLine::State::Pending : StateOf(received, true);
  std::string wait = day - counter == 1 ? "明日可领" : fmt::format("{}日后可领", day - counter);
  // Sign-in rewards sit in the achievement table from id 100, so row 0 reads 100 and row 14 reads
  // 114. The row picks the reward, not the day, so it repeats each cycle.
  return {fmt::format("第{}天", day), RewardItemInfo(T().TbAchievementData().Get(100 + row).Reward1), state,
          std::move(wait)};
}

std::optional<RewardItemInfo> SignInDlg::Claim(int row) {
  // This test is what stops a future or already received day, since nothing is checked after
  // Signin.
  if (Line(row).state != ClaimLine::State::Ready) return std::nullopt;
  M().tasks.Signin(row);
  return RewardItemInfo(T().TbAchievementData().Get(100 + row).Reward1);
}

}  // namespace kestrune
