#pragma once
// The rules of the mine fields the hub's windows apply: a field's record (made on first use),
// the price of its next level, what it yields per hour and at most, and a collection that pays
// the hours worked with one random find per whole hour. Collections save and show what they
// paid.
#include <cstdint>
#include <utility>
#include <vector>

#include "archive/schema.h"
#include "model/bag/reward_item_info.h"

namespace kestrune::cfg {
struct MineFieldData;
}

namespace kestrune::hub {

// The record of the field of that id, when the mine-field table has its row: level 0, to be
// conquered, five fast collections a day. Null otherwise.
GArch::MineFieldInfo* GetMineFieldInfo(int32_t id);
// Energy and metal of the next upgrade: each price factor times (level + 1)².
std::pair<int64_t, int64_t> GetUpgradeRes(const GArch::MineFieldInfo& info, const cfg::MineFieldData& row);
// Energy and metal per hour: level times the row's yields.
std::pair<int64_t, int64_t> GetOutputRes(const GArch::MineFieldInfo& info, const cfg::MineFieldData& row);
// A field works for at most its level in hours, in seconds.
int64_t GetMaxWorkTime(const GArch::MineFieldInfo& info);
// Level + 1 and to be conquered again; a field's first level starts its clock at the network
// time, when that is known.
void UpGrade(GArch::MineFieldInfo& info, int64_t now);
// One random find of the row's list, with its quality, level and count rolled.
RewardItemInfo GetRandomItem(const GArch::MineFieldInfo& info, const cfg::MineFieldData& row);
// Pays `seconds` of work, capped at the field's maximum: its hourly yields for that fraction
// of hours, truncated, and a find for each whole hour; grants it all, saves, opens the reward
// popup with it and returns it. With `restamp` the field's clock starts again now.
std::vector<RewardItemInfo> Receiver(GArch::MineFieldInfo& info, const cfg::MineFieldData& row,
                                     int64_t seconds, bool restamp);

}  // namespace kestrune::hub
