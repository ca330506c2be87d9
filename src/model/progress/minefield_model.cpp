/*
 * Keeps a saved record for each mine field row and turns its level and elapsed time into resources
 * and random items. Init fills a map of pointers into the saved document, so it has to run again
 * when another document is used. UpGrade and Receiver stamp the start of production, but skip the
 * stamp while the clock gives no positive time. Receiver pays through the bag, then saves, then
 * opens the reward window.
 */
#include "model/progress/minefield_model.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/bag/bag_model.h"
#include "model/hub/run_time_model.h"
#include "model/items/item_enums.h"

namespace kestrune {
namespace {

constexpr int32_t kDailyObtains = 5;
constexpr int32_t kNoQuality = static_cast<int32_t>(eItemQuality::None);

}  // namespace

void MinefieldModel::Init(GArch::ArchivesData& doc) {
  // Init can run again for another save, and a second subscription would handle each daily refresh
  // twice.
  if (!subscribed_) {
    subscribed_ = true;
    Listen(listeners_, EventDefine::DailyRefresh, this, &MinefieldModel::OnDailyRefresh);
  }
  mine_ = doc.mutable_mminefield();
  m_DicMineFieldInfo.clear();
  for (const auto& row : ctx_.tables->TbMineFieldData().DataList()) {
    m_DicMineFieldInfo[row.Id] = &GetArchMineFieldInfo(row.Id);
  }
}

void MinefieldModel::OnDailyRefresh() {
  for (auto& [id, info] : m_DicMineFieldInfo) info->set_obtainnum(kDailyObtains);
}

GArch::MineFieldInfo* MinefieldModel::GetMineFieldInfo(int32_t id) {
  auto it = m_DicMineFieldInfo.find(id);
  return it == m_DicMineFieldInfo.end() ? nullptr : it->second;
}

GArch::MineFieldInfo& MinefieldModel::GetArchMineFieldInfo(int32_t id) {
  for (auto& info : *mine_->mutable_m_minefields()) {
    if (info.minefieldid() == id) return info;
  }
  auto& info = *mine_->add_m_minefields();
  info.set_minefieldid(id);
  info.set_level(0);
  info.set_runningtime(0);
  // UpGrade sets state 1 as well, and ExploreSuccess clears it to 0, so a new field starts
  // unexplored.
  info.set_state(1);
  info.set_obtainnum(kDailyObtains);
  return info;
}

void MinefieldModel::UpGrade(GArch::MineFieldInfo& info) {
  info.set_state(1);
  int32_t was = info.level();
  info.set_level(was + 1);
  int64_t now = runTime_.GetCurTime();
  // Only the first level stamps the time; later upgrades leave the running period as it is.
  if (was == 0 && now > 0) info.set_runningtime(now);
}

MinefieldModel::Res MinefieldModel::GetUpgradeRes(const GArch::MineFieldInfo& info,
                                                  const cfg::MineFieldData& row) const {
  // The cost grows with the square of the level to reach: from level 2, n is 3 and the upgrade
  // costs nine times Res1 and Res2.
  int32_t n = info.level() + 1;
  return {row.Res1 * n * n, row.Res2 * n * n};
}

MinefieldModel::Res MinefieldModel::GetOutputRes(const GArch::MineFieldInfo& info,
                                                 const cfg::MineFieldData& row) const {
  return {info.level() * row.Energy, info.level() * row.Metal};
}

void MinefieldModel::Receiver(GArch::MineFieldInfo& info, const cfg::MineFieldData& row, int32_t seconds,
                              bool restamp) {
  int32_t l = info.level();
  int64_t now = runTime_.GetCurTime();
  if (restamp && now > 0) info.set_runningtime(now);
  // At level 3 with Metal 100, 9000 seconds are 2.5 hours and pay 750 metal and two random items;
  // five hours would be cut to three.
  float hours = static_cast<float>(std::min(l * 3600, seconds)) / 3600.0f;
  auto metal = static_cast<int32_t>(hours * static_cast<float>(l * row.Metal));
  auto energy = static_cast<int32_t>(hours * static_cast<float>(l * row.Energy));
  bag_.ChangeBasicRes(energy, metal, 0, true, false);
  std::vector<RewardItemInfo> list;
  if (energy > 0) list.emplace_back(static_cast<int32_t>(eItemType::Energy), kNoQuality, 0, energy);
  if (metal > 0) list.emplace_back(static_cast<int32_t>(eItemType::Metal), kNoQuality, 0, metal);
  // An empty reward list must skip the loop, because GetRandomItem draws an index up to size - 1.
  for (int32_t h = 0; h < static_cast<int32_t>(hours) && !row.RandomRewards.empty(); ++h) {
    RewardItemInfo item = GetRandomItem(info, row);
    bag_.CreateItem(item.ItemId, item.ItemNum, item.ItemLevel, item.ItemQuality, false, false, item.JiPin);
    list.push_back(item);
  }
  hooks_.SaveGameData();
  hooks_.OpenUI("RewardDlg", std::move(list));
}

RewardItemInfo MinefieldModel::GetRandomItem(const GArch::MineFieldInfo& info,
                                             const cfg::MineFieldData& row) {
  const auto& ids = row.RandomRewards;
  int32_t id = ids[std::uniform_int_distribution<size_t>(0, ids.size() - 1)(ctx_.rng)];
  if (id >= 500 && id <= 699) return {id, GetRandomQuality(), 0, 1};
  if (id >= 700) return {id, kNoQuality, 0, GetRandomNum(info)};
  // Rounding up gives at least one even at level 1; a count of 100 becomes 2.5 and then 3.
  if (id == static_cast<int32_t>(eItemType::LingShi)) {
    return {id, kNoQuality, 1,
            static_cast<int32_t>(std::ceil(static_cast<float>(GetRandomNum(info)) * 0.025f))};
  }
  return {id, kNoQuality, 1, 1};
}

int32_t MinefieldModel::GetRandomQuality() {
  int32_t r = std::uniform_int_distribution<int32_t>(0, 99)(ctx_.rng);
  if (r < 70) return 0;
  if (r < 80) return 1;
  if (r < 90) return 2;
  // 90 to 96 are seven values, which leaves 97 to 99 for quality 4.
  if (r <= 96) return 3;
  return 4;
}

int32_t MinefieldModel::GetRandomNum(const GArch::MineFieldInfo& info) {
  // The distribution leaves out its upper bound, so the next float above 15 lets 15 itself come
  // up. Level 2 thus gives 16 to 30.
  float f = std::uniform_real_distribution<float>(8.0f, std::nextafter(15.0f, 16.0f))(ctx_.rng);
  return static_cast<int32_t>(f * static_cast<float>(info.level()));
}

}  // namespace kestrune
