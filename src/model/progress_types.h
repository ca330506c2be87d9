#pragma once
// What daily tasks and achievements count. A task's id is its type.
#include <cstdint>

namespace kestrune {

enum class TaskType : int {
  Level = 0,
  UpgradeWeapon = 1,
  CompoundWeapon = 2,
  UpgradeStation = 3,
  SkillPractice = 4,
  Video = 5,
  Kill = 6,
  Ads = 7,
  Video_10 = 8,
  Count = 9,
};

enum class AchievementType : int {
  Signin = 1,
  Level = 2,
  UpgradeWeapon = 3,
  CompoundWeapon = 4,
  UpgradeStation = 5,
  SkillPractice = 6,
  Video = 7,
  Kill = 8,
  WeaponPower = 9,
  AllPower = 10,
  Count = 11,
};

}  // namespace kestrune
