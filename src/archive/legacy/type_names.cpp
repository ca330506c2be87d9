/*
 * Turns the type names stored in a legacy stream into the game's names and tells which of the
 * results are accepted. BindTypeName only edits text and rejects nothing; IsKnownType does the
 * rejecting, by exact comparison with the fixed tables here. Both build the namespace from the
 * version they are given, so a name has to be bound and checked with the same version.
 */
#include "archive/legacy/type_names.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

namespace kestrune::archive::legacy {
namespace {

constexpr std::array<std::string_view, 31> kLegacyTypes{
    "ArchivesDataBase", "ArchBase",          "ArchivesData",
    "ArchPlayer",       "ArchLevelInfo",     "ArchGuide",
    "ArchRole",         "ArchBag",           "BasicResources",
    "ArchItem",         "ArchSpaceShipItem", "ShipAddProperty",
    "EquipmentItem",    "DeviceItem",        "ArchVector2",
    "ArchStation",      "ArchSkill",         "ArchSkillItem",
    "ArchHangUP",       "ArchSetting",       "ArchDynamicBuff",
    "ArchClub",         "ArchClubItem",      "ArchTask",
    "ArchTaskInfo",     "ArchAchievement",   "ArchAchievementInfo",
    "ArchMineField",    "MineFieldInfo",     "eItemQuality",
    "eItemState",
};

constexpr std::array<std::string_view, 4> kCollections{
    "System.Collections.Generic.Dictionary`2",
    "System.Collections.Generic.KeyValuePair`2",
    "System.Collections.Generic.List`1",
    "System.Collections.Generic.GenericEqualityComparer`1",
};

constexpr std::array<std::string_view, 8> kStandardArguments{
    "System.Int32",  "System.UInt32", "System.Int64",   "System.UInt64",
    "System.Single", "System.Double", "System.Boolean", "System.String",
};

// The trailing dot is part of the prefix: version 6 gives "Version6.", ready to stand before a
// class name.
std::string Namespace(int version) { return fmt::format("Version{}.", version); }

template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsLegacyClass(std::string_view name, std::string_view ns) {
  if (!name.starts_with(ns)) return false;
  name.remove_prefix(ns.size());
  // Arrays of any rank: "X[]", "X[,]".
  while (name.ends_with(']')) {
    // Each pass strips one bracket pair from the right, which may hold nothing but commas:
    // "ArchItem[,][]" becomes "ArchItem[,]", then "ArchItem". The name ends with ']' here, so the
    // length given to substr cannot wrap below zero.
    const std::size_t open = name.rfind('[');
    if (open == std::string_view::npos ||
        name.substr(open + 1, name.size() - open - 2).find_first_not_of(',') != std::string_view::npos) {
      return false;
    }
    name = name.substr(0, open);
  }
  return OneOf(kLegacyTypes, name);
}

}  // namespace

std::string BindTypeName(std::string_view stored, int version) {
  const std::string ns = Namespace(version);
  std::string name(stored);
  // Tested first because a comparer name would otherwise reach one of the branches below and gain
  // a prefix.
  if (stored.find("System.Collections.Generic.GenericEqualityComparer") != std::string_view::npos)
    return name;
  // Has to precede the list test: a list of pairs contains "],[" as well, and this branch puts the
  // prefix before the pair's second argument instead of before the pair.
  if (const std::size_t pair = stored.find("],["); pair != std::string_view::npos) {
    return name.insert(pair + 3, ns);
  }
  constexpr std::string_view kList = "List`1[[";
  if (const std::size_t list = stored.find(kList); list != std::string_view::npos) {
    const std::string_view argument = stored.substr(list + kList.size());
    const bool standard = argument.starts_with("System.Int32") || argument.starts_with("System.UInt64");
    return standard ? name : name.insert(list + kList.size(), ns);
  }
  return ns + name;
}

bool IsKnownType(std::string_view bound, int version) {
  const std::string ns = Namespace(version);
  if (IsLegacyClass(bound, ns)) return true;
  const std::size_t open = bound.find("[[");
  if (open == std::string_view::npos || !OneOf(kCollections, bound.substr(0, open))) return false;
  // Each type argument starts after "[[" or "],[" and runs to its assembly's comma.
  bool any = false;
  for (std::size_t at = open; at != std::string_view::npos;) {
    // For the first argument `at` points to "[[", two characters long; for later ones it points to
    // "],[", which is three.
    const std::size_t start = at + (bound[at] == '[' ? 2 : 3);
    const std::size_t end = bound.find_first_of(",]", start);
    if (end == std::string_view::npos) return false;
    const std::string_view argument = bound.substr(start, end - start);
    if (!OneOf(kStandardArguments, argument) && !IsLegacyClass(argument, ns)) return false;
    any = true;
    at = bound.find("],[", end);
  }
  return any;
}

}  // namespace kestrune::archive::legacy
