#pragma once
// Number, time and encoding helpers: unit texts, Chinese numerals, countdown texts with the
// full-width colon, timestamps, UTF-16 escapes and GB2312 round trips.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "core/timer/timer_time_utility.h"

namespace kestrune::Expand {

using TimerTimeUtility::Date;
using TimerTimeUtility::WallClock;

// 101 reads 一百零一; 0 gives "".
std::string NumToChinese(int32_t x);
// Floor and half-up to `digits` decimals, in single precision.
float Round2(float value, int32_t digits);
float Round(float value, int32_t digits);
// Thousandths, truncated.
int64_t Parse(float v);

// "mm：ss" and "hh：mm：ss" (full-width colons, hours not wrapped at 24).
std::string ToTimeString(int32_t time);
std::string ToHoursTimeString(int32_t time);

// Seconds (or milliseconds) since 1970 UTC. A wall-clock time counts as the host's local time.
int64_t ToTimestamp(Date dt, bool millisecond);
int64_t ToTimestamp(WallClock dt, bool millisecond);
// The instant `timestamp` after 1970 UTC as wall-clock time, of the host's zone when
// localTime, else of UTC. Out of range or unreadable: the current local time.
WallClock ToDateTime(int64_t timestamp, bool millisecond, bool localTime);
WallClock ToDateTime(std::string_view timestamp, bool millisecond, bool localTime);
// Seconds from 1970 UTC to a local date and time.
int32_t GetTimeStamp(int32_t month, int32_t day, int32_t year, int32_t hour, int32_t min, int32_t second);

// Within 0.01 in x and z.
bool ApproximateXZ(const glm::vec3& a, const glm::vec3& b);
// b's x and z with a's y.
glm::vec3 SetXZ(const glm::vec3& a, const glm::vec3& b);

// Each UTF-16 unit as "\uXXXX", and back (groups of six characters; a trailing part is
// ignored).
std::string StringToUnicode(std::string_view inputText);
std::string UnicodeToString(std::string_view srcText);
// The text through the GB2312 code page: what it cannot hold becomes "?".
std::string Gb2312ToUTF8(std::string_view srcText);
std::string UTF8ToGb2312(std::string_view srcText);
// UTF-8 bytes of the text counted per UTF-16 unit (a character outside the basic plane
// counts 3 + 3).
int32_t SplitNameByUTF8(std::string_view temp);

// `length` (1..4) bytes from `begin`, the last one least significant; out-of-range throws.
int32_t ReadIntLE(std::span<const uint8_t> bytes, int32_t length, int32_t begin);
void WriteIntLE(std::span<uint8_t> bytes, int32_t val, int32_t length, int32_t begin);

}  // namespace kestrune::Expand

namespace kestrune::TimeConst {
inline constexpr std::string_view DateMSFormatString = "mm:ss";
inline constexpr std::string_view DateTimeHourFormatString = "HH:mm:ss";
inline constexpr std::string_view DateTimeDayFormatString = "M/d HH:mm:ss";
inline constexpr std::string_view DateTimeFormatString = "yyyy-MM-dd HH:mm:ss";
inline constexpr std::string_view DateHmFormatString = "yyyy-MM-dd HH:mm";
inline constexpr std::string_view DateFormatString = "yyyyMMdd";
inline constexpr std::string_view DateMDFormatChineseString = "MM月dd日";
inline constexpr std::string_view DateDayFormatString = "dd";
inline constexpr std::string_view DateMonthFormatString = "MM";
// 100-nanosecond ticks from 0001-01-01 to 1970-01-01 UTC.
inline constexpr int64_t TiksUtc1970 = 621'355'968'000'000'000;
}  // namespace kestrune::TimeConst
