#pragma once
// The starting state of a new game: every section of the document with its first values.
#include <string_view>

#include "archive/schema.h"

namespace kestrune::archive {

// List sizes of a new game's sections.
inline constexpr int kMaxEquipNum = 6;
inline constexpr int kMaxMagicNum = 6;
inline constexpr int kMaxTurretRow = 3;
inline constexpr int kMaxTurretColumn = 8;
inline constexpr int kMaxShipSlots = 4 * 2;  // rows × columns
inline constexpr int kMaxDeviceNum = 6;
inline constexpr int kClubSellCount = 18;
inline constexpr int kSignInDays = 15;
inline constexpr int kEnableUICount = 13;
inline constexpr int kDailyTaskCount = 9;
inline constexpr int kAchievementKinds = 10;

inline constexpr std::string_view kDefaultPlayerName = "无名修士";

// A complete new-game document made for the store user `object_id`.
GArch::ArchivesData NewGame(std::string_view object_id);

}  // namespace kestrune::archive
