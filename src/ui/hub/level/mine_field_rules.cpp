/*
 * Works out and pays what a mine field yields. Receiver is the centre: it caps the seconds worked
 * with GetMaxWorkTime, takes the hourly rates from GetOutputRes, draws finds from GetRandomItem,
 * then grants, saves and shows the result. The record's level drives price, yield and work cap
 * alike, so raising it in UpGrade changes them together.
 */
#include "ui/hub/level/mine_field_rules.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "archive/archives_mgr.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/ui/ui_extension.h"
#include "model/hub/game_model.h"
#include "ui/hub/hub_state.h"

namespace kestrune::hub {
namespace {

constexpr int32_t kNoQuality = 7;
constexpr int64_t kHour = 3600;

}  // namespace

// The pointer leads into the document's own list, so edits through it change the document.
// Checking the table first keeps unknown ids from getting a record.
GArch::MineFieldInfo* GetMineFieldInfo(int32_t id) {
  if (!GameApp::Config().Tables().TbMineFieldData().Contains(id)) return nullptr;
  auto* fields = Doc().mutable_mminefield()->mutable_m_minefields();
  for (auto& info : *fields)
    if (info.minefieldid() == id) return &info;
  GArch::MineFieldInfo* info = fields->Add();
  info->set_minefieldid(id);
  info->set_state(1);
  info->set_obtainnum(5);
  return info;
}

std::pair<int64_t, int64_t> GetUpgradeRes(const GArch::MineFieldInfo& info, const cfg::MineFieldData& row) {
  int64_t next = info.level() + 1;
  return {static_cast<int64_t>(row.Res1) * next * next, static_cast<int64_t>(row.Res2) * next * next};
}

std::pair<int64_t, int64_t> GetOutputRes(const GArch::MineFieldInfo& info, const cfg::MineFieldData& row) {
  return {static_cast<int64_t>(info.level()) * row.Energy, static_cast<int64_t>(info.level()) * row.Metal};
}

int64_t GetMaxWorkTime(const GArch::MineFieldInfo& info) { return info.level() * kHour; }

void UpGrade(GArch::MineFieldInfo& info, int64_t now) {
  // Read before the level goes up. Later upgrades leave the clock as it is, so hours already
  // worked are kept.
  bool first = info.level() == 0;
  info.set_level(info.level() + 1);
  info.set_state(1);
  if (first && now > 0) info.set_runningtime(now);
}

RewardItemInfo GetRandomItem(const GArch::MineFieldInfo& info, const cfg::MineFieldData& row) {
  if (row.RandomRewards.empty()) return {};
  std::mt19937& rng = GameApp::Models().Context().rng;
  int32_t id = row.RandomRewards[std::uniform_int_distribution<size_t>(0, row.RandomRewards.size() - 1)(rng)];
  if (id >= 500 && id <= 699) {
    int roll = std::uniform_int_distribution<int>(0, 99)(rng);
    // Of 100 rolls, 70 give quality 0, 10 each give 1 and 2, 7 give 3 (90 to 96) and 3 give 4 (97
    // to 99).
    int quality = roll < 70 ? 0 : roll < 80 ? 1 : roll < 90 ? 2 : roll <= 96 ? 3 : 4;
    return {id, quality, 0, 1};
  }
  float amount = std::uniform_real_distribution<float>(8.0f, 15.0f)(rng) * static_cast<float>(info.level());
  if (id > 699) return {id, kNoQuality, 0, static_cast<int32_t>(amount)};
  if (id == 8)
    return {id, kNoQuality, 1, static_cast<int32_t>(std::ceil(static_cast<int32_t>(amount) * 0.025f))};
  return {id, kNoQuality, 1, 1};
}

std::vector<RewardItemInfo> Receiver(GArch::MineFieldInfo& info, const cfg::MineFieldData& row,
                                     int64_t seconds, bool restamp) {
  // With level 2, Energy 50 and 5400 seconds, 1.5 hours at 100 an hour pay 150 energy, and the
  // find loop runs once.
  double hours = static_cast<double>(std::min(GetMaxWorkTime(info), seconds)) / kHour;
  auto [energy_rate, metal_rate] = GetOutputRes(info, row);
  auto energy = static_cast<int64_t>(hours * static_cast<double>(energy_rate));
  auto metal = static_cast<int64_t>(hours * static_cast<double>(metal_rate));
  GameModel& models = GameApp::Models();
  int64_t now = models.runTime.GetCurTime();
  if (restamp && now > 0) info.set_runningtime(now);
  models.bag.ChangeBasicRes(energy, metal, 0, true, false);
  std::vector<RewardItemInfo> list;
  // These two entries are for the popup: ChangeBasicRes has already granted the amounts, whereas
  // finds are granted by CreateItem below.
  if (energy > 0) list.emplace_back(1, kNoQuality, 0, static_cast<int32_t>(energy));
  if (metal > 0) list.emplace_back(2, kNoQuality, 0, static_cast<int32_t>(metal));
  for (int i = 0; i < static_cast<int>(hours); ++i) {
    RewardItemInfo find = GetRandomItem(info, row);
    if (find.ItemId <= 0) continue;
    models.bag.CreateItem(find.ItemId, find.ItemNum, find.ItemLevel, find.ItemQuality, false, false,
                          find.JiPin);
    list.push_back(find);
  }
  // Saved after the clock and the grants, so one save holds both.
  GameApp::Archives().SaveGameData();
  UIExtension::OpenUI("RewardDlg", list);
  return list;
}

}  // namespace kestrune::hub
