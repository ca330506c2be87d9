/*
 * Pins helpers for numbers, times, paths, grid slots, vectors and collections to exact results,
 * largely through tables whose failures print the offending input. The timestamp test differs from
 * the others in changing state shared by the process: the offset and time of host::Wall(). It
 * saves both and puts them back, since later tests in the same program would otherwise read its
 * clock.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/utils/expand.h"
#include "core/utils/tools_utils.h"
#include "platform/host/wall_clock.h"

namespace kestrune {
namespace {

TEST(NumberTexts, AmountsShortenToTenThousandsAndHundredMillions) {
  struct Case {
    int64_t n;
    const char* want;
  };
  // One decimal is kept and a zero decimal dropped, so 10'000 gives 1万. Cutting also keeps
  // 99'999'999 at 9999.9万 instead of reaching 10000万. INT64_MIN is listed because its negation
  // does not fit in int64_t.
  const Case cases[] = {
      {0, "0"},
      {9999, "9999"},
      {10'000, "1万"},
      {12'345, "1.2万"},
      {19'999, "1.9万"},  // cut, not rounded up
      {1'303'000, "130.3万"},
      {99'999'999, "9999.9万"},
      {100'000'000, "1亿"},
      {123'456'789, "1.2亿"},
      {987'654'321'000, "9876.5亿"},
      {-50'000, "-5万"},
      {INT64_MIN, "-92233720368.5亿"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToolsUtils::AmountText(c.n), c.want) << c.n;
}

TEST(NumberTexts, ChineseNumerals) {
  struct Case {
    int32_t n;
    const char* want;
  };
  // Digits are read in groups of four: 21, 4748 and 3647 for the largest value, closed by 亿 and 万.
  // A ten loses its 一 when no hundred stands directly before it, so 1010 ends in 零十 but 110 in 一十.
  const Case cases[] = {
      {0, ""},
      {7, "七"},
      {10, "十"},
      {15, "十五"},
      {101, "一百零一"},
      {110, "一百一十"},
      {1010, "一千零十"},
      {10'000, "一万"},
      {100'010, "十万零十"},
      {100'000'001, "一亿零一"},
      {2'147'483'647, "二十一亿四千七百四十八万三千六百四十七"},
  };
  for (const auto& c : cases) EXPECT_EQ(Expand::NumToChinese(c.n), c.want) << c.n;
}

TEST(NumberTexts, RoundingAndThousandths) {
  // Round2 goes down, not to the nearest: 1.239 becomes 1.23 and, below, -1.21 becomes -1.3. Round
  // takes the nearest, with 1.25 going up to 1.3.
  EXPECT_FLOAT_EQ(Expand::Round2(1.239f, 2), 1.23f);
  EXPECT_FLOAT_EQ(Expand::Round(1.235f, 1), 1.2f);
  EXPECT_FLOAT_EQ(Expand::Round(1.25f, 1), 1.3f);
  EXPECT_FLOAT_EQ(Expand::Round2(-1.21f, 1), -1.3f);
  EXPECT_EQ(Expand::Parse(1.5f), 1500);
  // -0.0019 * 1000 is -1.9, and the fraction is cut towards zero, giving -1 and not -2.
  EXPECT_EQ(Expand::Parse(-0.0019f), -1);
}

TEST(TimeTexts, CountdownsUseFullWidthColons) {
  EXPECT_EQ(Expand::ToTimeString(125), "02：05");
  // Minutes do not carry into hours, so 6000 s shows as 100 minutes. Two digits are a minimum
  // width, not a limit.
  EXPECT_EQ(Expand::ToTimeString(6000), "100：00");
  EXPECT_EQ(Expand::ToHoursTimeString(59), "00：00：59");
  EXPECT_EQ(Expand::ToHoursTimeString(3725), "01：02：05");
  EXPECT_EQ(Expand::ToHoursTimeString(90'000), "25：00：00");
}

TEST(TimeTexts, TimestampsAndDates) {
  using namespace std::chrono;
  const Expand::Date ten{seconds{10}};
  EXPECT_EQ(Expand::ToTimestamp(ten, false), 10);
  EXPECT_EQ(Expand::ToTimestamp(ten, true), 10'000);
  // Without local time the wall clock is UTC's.
  EXPECT_EQ(Expand::ToDateTime(int64_t{86'400}, false, false).time_since_epoch(), seconds{86'400});
  // The same day given as text in milliseconds; the first flag selects that unit.
  EXPECT_EQ(Expand::ToDateTime("86400000", true, false).time_since_epoch(), seconds{86'400});
  const int previous_offset = host::Wall().UtcOffset();
  host::Wall().SetUtcOffset(8 * 3600);
  EXPECT_EQ(Expand::ToDateTime(int64_t{0}, false, true).time_since_epoch(), hours{8});
  // 08:00:10 on the clock, less the eight hours of offset set above, is 10 s after the epoch.
  EXPECT_EQ(Expand::GetTimeStamp(1, 1, 1970, 8, 0, 10), 10);
  host::Wall().SetUtcOffset(previous_offset);
  // Unreadable or out of range: the current local time, from the installed clock.
  const double before = host::Wall().Now();
  // Fixes the current time at 5 s, so both fallbacks below can be compared exactly.
  host::Wall().Set(5.0);
  const auto now = TimerTimeUtility::ToLocalWallClock(Expand::Date{milliseconds{5'000}});
  EXPECT_EQ(Expand::ToDateTime("abc", false, true), now);
  EXPECT_EQ(Expand::ToDateTime(int64_t{400'000'000'000}, false, false), now);
  host::Wall().Set(before);
}

TEST(Paths, LastNameIsTheFileNameWithoutExtension) {
  // The text is split at slashes and dots, empty pieces are dropped and the last but one is taken.
  // That is the file name only when exactly one dot follows it; a/b/c gives b.
  EXPECT_EQ(ToolsUtils::GetLastName("a/b/c"), "b");
  EXPECT_EQ(ToolsUtils::GetLastName("Assets/Res/Turret/Gun_01.prefab"), "Gun_01");
  EXPECT_EQ(ToolsUtils::GetLastName("//a//b."), "a");
  EXPECT_EQ(ToolsUtils::GetLastName("abc"), "");
}

TEST(Grid, TurretSlotsMapToColumns) {
  // The first 24 slots share column 0, then every four slots start a new one: slot 55 gives (55 -
  // 24) / 4 + 1 = 8.
  for (auto [slot, column] : {std::pair{0, 0}, {23, 0}, {24, 1}, {27, 1}, {28, 2}, {55, 8}})
    EXPECT_EQ(ToolsUtils::GetLocation_x(slot), column) << slot;
}

TEST(Vectors, AnglesAndArrival) {
  EXPECT_FLOAT_EQ(ToolsUtils::ClampAngle(-30), 330);
  EXPECT_FLOAT_EQ(ToolsUtils::ClampAngle(720), 0);
  EXPECT_FLOAT_EQ(ToolsUtils::ClampAngle(361), 1);
  const glm::vec3 up{0, 1, 0};
  // The sign follows the cross product of the two vectors against up: x cross z points down, hence
  // -90.
  EXPECT_NEAR(ToolsUtils::SignedVectorAngle({1, 0, 0}, {0, 0, 1}, up), -90, 1e-3);
  EXPECT_NEAR(ToolsUtils::SignedVectorAngle({1, 0, 0}, {0, 0, -1}, up), 90, 1e-3);
  // A zero vector has no direction; the answer is 0 and not NaN.
  EXPECT_EQ(ToolsUtils::SignedVectorAngle({0, 0, 0}, {1, 0, 0}, up), 0);
  EXPECT_EQ(ToolsUtils::ProjectVectorOnPlane(up, {1, 2, 3}), glm::vec3(1, 0, 3));
  EXPECT_FALSE(ToolsUtils::CheckArrivePosition({0, 0, 0}, {10, 0, 0}, {5, 0, 0}));
  // Passing the target counts as arriving, so a step that jumps from 9 to 11 still ends the move.
  EXPECT_TRUE(ToolsUtils::CheckArrivePosition({0, 0, 0}, {10, 0, 0}, {11, 0, 0}));
  EXPECT_TRUE(ToolsUtils::CheckArrivePosition({0, 0, 0}, {10, 0, 0}, {10.005f, 3, 0}));
  // Height is ignored: y differs by 9 here, and only x and z have to be close.
  EXPECT_TRUE(Expand::ApproximateXZ({1, 0, 1}, {1.01f, 9, 0.995f}));
  EXPECT_EQ(Expand::SetXZ({1, 2, 3}, {4, 5, 6}), glm::vec3(4, 2, 6));
}

TEST(Collections, JoinedTexts) {
  EXPECT_EQ(ToolsUtils::ListToString(std::vector<int>{1, 2, 3}), "1,2,3");
  EXPECT_EQ(ToolsUtils::ListToString(std::vector<int>{}), "");
  EXPECT_EQ(ToolsUtils::DictionaryToString(std::map<int, std::string>{{1, "a"}, {2, "b"}}), "{1,a},{2,b}");
  const std::map<std::string, std::vector<int>> deep{{"x", {1, 2}}};
  EXPECT_EQ(ToolsUtils::DepthClone(deep), deep);
}

}  // namespace
}  // namespace kestrune
