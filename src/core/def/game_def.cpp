/*
 * Builds the small JSON texts for analytics and maps quality, star, state and rank numbers to
 * colours and sprite names. The analytics functions differ only in key and value and share
 * OneMember; the array-based name lookups share Pick, which turns an index outside the array into
 * an empty view. GetQualityColor has no empty value to return, so it throws instead. The returned
 * views and colour references refer to static data and outlive the call.
 */
#include "core/def/game_def.h"

#include <stdexcept>

#include <fmt/format.h>

namespace kestrune::GameDef {
namespace {

// Doubled braces are fmt's escape for a literal brace. Key and value go in unescaped, so neither
// may contain quotes or backslashes; the callers pass numbers and slashes, as in {"#adType":"2/1"}
// for GetAdInfo(2, 1).
std::string OneMember(std::string_view key, std::string_view value) {
  return fmt::format("{{\"{}\":\"{}\"}}", key, value);
}

// N comes from the array, so adding a name widens the accepted range by itself.
template <size_t N>
std::string_view Pick(const std::array<std::string_view, N>& names, int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(N) ? names[index] : std::string_view{};
}

}  // namespace

std::string GetPlayLevelInfo(int32_t levelid) { return OneMember("#PlayLevleID", std::to_string(levelid)); }
std::string GetAdInfo(int32_t adType, int32_t state) {
  return OneMember("#adType", fmt::format("{}/{}", adType, state));
}
std::string GetPracticeSkillInfo(int32_t skillid, int32_t skillLevel) {
  return OneMember("#Skill", fmt::format("{}/{}", skillid, skillLevel));
}
std::string GetBuyItemInfo(int32_t itemid) { return OneMember("#BuyItem", std::to_string(itemid)); }
std::string GetUserDiamondInfo(int64_t value) { return OneMember("#BuyItem", std::to_string(value)); }
std::string GetDrawBoxInfo(int32_t BoxType) { return OneMember("#DrawBox", std::to_string(BoxType)); }

const glm::vec4& GetQualityColor(int32_t itemQuality) {
  if (itemQuality < 0 || itemQuality >= static_cast<int32_t>(ColorQuality.size()))
    throw std::out_of_range(fmt::format("no colour for item quality {}", itemQuality));
  return ColorQuality[itemQuality];
}

std::string_view GetItemBg(int32_t itemQuality) {
  static constexpr std::array<std::string_view, 8> names{
      "Frame_ItemFrame01_n_Gray",   "Frame_ItemFrame01_n_Green",  "Frame_ItemFrame01_n_Blue",
      "Frame_ItemFrame01_n_Purple", "Frame_ItemFrame01_n_Orange", "Frame_ItemFrame01_n_Red",
      "Frame_ItemFrame01_n_Gold",   "Frame_ItemFrame07_n"};
  return Pick(names, itemQuality);
}

std::string_view GetItemFrameBg(int32_t itemQuality) {
  static constexpr std::array<std::string_view, 8> names{
      "Frame_UserPictureFrame04_Gray",   "Frame_UserPictureFrame04_Green",  "Frame_UserPictureFrame04_Blue",
      "Frame_UserPictureFrame04_Purple", "Frame_UserPictureFrame04_Orange", "Frame_UserPictureFrame04_Red",
      "Frame_UserPicture_Gold",          "Frame_UserPictureFrame04_Gray"};
  return Pick(names, itemQuality);
}

// Star 0 and an unknown star both give empty text, so the result cannot tell them apart.
std::string_view GetItemStar(int32_t starnum) {
  static constexpr std::array<std::string_view, 4> names{"", "ystar", "jstar", "cstar"};
  return Pick(names, starnum);
}

std::string_view GetItemState(int32_t itemstate) {
  static constexpr std::array<std::string_view, 4> names{"", "Icon_MenuIcon01_Flag02_s", "Icon_Guild",
                                                         "Play_Joystick_Icon_Attack_n"};
  return Pick(names, itemstate);
}

// Any value but 1 and 2, with 0 and negatives included, gets the bronze badge.
std::string_view GetRankIcon(int32_t rankindex) {
  if (rankindex == 1) return "Icon_Badge03_Gold";
  if (rankindex == 2) return "Icon_Badge03_Silver";
  return "Icon_Badge03_Bronze";
}

}  // namespace kestrune::GameDef
