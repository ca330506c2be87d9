/*
 * Converts numbers to Chinese numerals and rounded values, times to texts and timestamps and back,
 * and text to escapes or a GB2312-limited form. Nothing is kept between calls; the host's zone and
 * the current time come from TimerTimeUtility. The text overload of ToDateTime parses and hands
 * over to the numeric one, GetTimeStamp goes through ToTimestamp, and the integer readers and
 * writers pass on to ByteUtils.
 */
#include "core/utils/expand.h"

#include <iconv.h>

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "core/utils/byte_utils.h"
#include "core/utils/utf16.h"

namespace kestrune::Expand {
namespace {

using namespace std::chrono;

float Power10(int32_t digits) { return std::pow(10.0f, static_cast<float>(digits)); }

// Converts one piece of text between code pages; false when it cannot be held.
bool Convert(iconv_t cd, std::string_view in, std::string& out) {
  char buf[16];
  char* src = const_cast<char*>(in.data());
  size_t src_left = in.size();
  char* dst = buf;
  size_t dst_left = sizeof buf;
  // Puts the descriptor back in its initial state, so a character that failed earlier cannot
  // affect this one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &src, &src_left, &dst, &dst_left) == static_cast<size_t>(-1)) return false;
  out.assign(buf, dst);
  return true;
}

// The text with every character GB2312 cannot hold replaced by "?".
std::string ThroughGb2312(std::string_view text) {
  iconv_t cd = iconv_open("GB2312", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(text);
  std::string out, scratch;
  utf16::ForEachCodePoint(text, [&](char32_t, std::string_view bytes) {
    // Only the success of the conversion matters: the original bytes are appended, so the result
    // stays UTF-8 and scratch is dropped.
    out += Convert(cd, bytes, scratch) ? std::string(bytes) : std::string("?");
  });
  iconv_close(cd);
  return out;
}

constexpr std::array<std::string_view, 10> kDigits{"零", "一", "二", "三", "四",
                                                   "五", "六", "七", "八", "九"};
constexpr std::array<std::string_view, 4> kPlaces{"", "十", "百", "千"};
constexpr std::array<std::string_view, 4> kGroups{"", "万", "亿", "万亿"};

}  // namespace

// Cuts the digits into groups of four from the right, reads each with its places and adds the
// group's unit. 100010 splits into 10 and 0010 and reads 十万零十.
std::string NumToChinese(int32_t x) {
  if (x <= 0) return {};
  const std::string digits = std::to_string(x);
  std::vector<std::string_view> groups;
  size_t first = digits.size() % 4;
  if (first) groups.push_back(std::string_view(digits).substr(0, first));
  for (size_t at = first; at < digits.size(); at += 4)
    groups.push_back(std::string_view(digits).substr(at, 4));

  std::string text;
  auto ends_with_zero = [&] { return text.ends_with(kDigits[0]); };
  for (size_t g = 0; g < groups.size(); ++g) {
    const std::string_view group = groups[g];
    for (size_t j = 0; j < group.size(); ++j) {
      const int d = group[j] - '0';
      const size_t p = group.size() - j - 1;
      // A ten at the start or after 零 drops its 一: 10 reads 十, but 110 reads 一百一十.
      if (d == 1 && p == 1 && (text.empty() || ends_with_zero())) {
        text += kPlaces[1];
      } else if (d >= 1) {
        text += kDigits[d];
        text += kPlaces[p];
      } else if (j + 1 < group.size() && group[j + 1] != '0' && !ends_with_zero()) {
        // A run of zeros gives one 零, written at its last zero and only when a digit follows in
        // the same group: 1001 reads 一千零一, 1000 reads 一千.
        text += kDigits[0];
      }
    }
    // A group of zeros gets no unit: 100000000 reads 一亿, without 万.
    if (g == 0 || group.find_first_not_of('0') != std::string_view::npos)
      text += kGroups[groups.size() - g - 1];
  }
  return text;
}

// Floors toward minus infinity, so -1.25 to one decimal gives -1.3. The scaled value has to fit
// int32_t, here and in Round.
float Round2(float value, int32_t digits) {
  const float scale = Power10(digits);
  return static_cast<float>(static_cast<int32_t>(std::floor(value * scale))) / scale;
}

float Round(float value, int32_t digits) {
  const float scale = Power10(digits);
  return static_cast<float>(static_cast<int32_t>(std::floor(value * scale + 0.5f))) / scale;
}

// Multiplies in double, where the product is not rounded up to a whole number: 0.29f lies just
// below 0.29 and gives 289.
int64_t Parse(float v) { return static_cast<int64_t>(static_cast<double>(v) * 1000.0); }

std::string ToTimeString(int32_t time) { return fmt::format("{:02}：{:02}", time / 60, time % 60); }

std::string ToHoursTimeString(int32_t time) {
  const int32_t hours = time / 3600;
  return fmt::format("{:02}：{:02}：{:02}", hours, time / 60 - hours * 60, time % 60);
}

int64_t ToTimestamp(Date dt, bool millisecond) {
  const int64_t ms = dt.time_since_epoch().count();
  return millisecond ? ms : ms / 1000;
}

int64_t ToTimestamp(WallClock dt, bool millisecond) {
  const int64_t seconds = TimerTimeUtility::LocalToUtc(dt).time_since_epoch().count();
  return millisecond ? seconds * 1000 : seconds;
}

WallClock ToDateTime(int64_t timestamp, bool millisecond, bool localTime) {
  // The range of years 1 to 9999.
  constexpr int64_t kFirst = -62'135'596'800, kLast = 253'402'300'799;
  const int64_t seconds_since = millisecond ? timestamp / 1000 : timestamp;
  const Date now{milliseconds{TimerTimeUtility::Now()}};
  // Tested in seconds before the multiplication by 1000, which therefore cannot overflow. The
  // fallback is local time even when localTime is false.
  if (seconds_since < kFirst || seconds_since > kLast) return TimerTimeUtility::ToLocalWallClock(now);
  const Date instant{milliseconds{millisecond ? timestamp : timestamp * 1000}};
  if (localTime) return TimerTimeUtility::ToLocalWallClock(instant);
  // Floor, not truncation, keeps times before 1970 right: -1 ms belongs to 23:59:59 on 31 December
  // 1969.
  return WallClock{floor<seconds>(instant).time_since_epoch()};
}

WallClock ToDateTime(std::string_view timestamp, bool millisecond, bool localTime) {
  int64_t value = 0;
  auto [end, ec] = std::from_chars(timestamp.data(), timestamp.data() + timestamp.size(), value);
  if (ec != std::errc{} || end != timestamp.data() + timestamp.size() || timestamp.empty())
    return TimerTimeUtility::ToLocalWallClock(Date{milliseconds{TimerTimeUtility::Now()}});
  return ToDateTime(value, millisecond, localTime);
}

// Day, hour, minute and second may run past their ends and carry over: 30 February 2023 counts as
// 2 March. int32_t reaches to 03:14:07 UTC on 19 January 2038.
int32_t GetTimeStamp(int32_t month, int32_t day, int32_t year, int32_t hour, int32_t min, int32_t second) {
  const WallClock wall =
      local_days{std::chrono::year{year} / month / day} + hours{hour} + minutes{min} + seconds{second};
  return static_cast<int32_t>(ToTimestamp(wall, false));
}

bool ApproximateXZ(const glm::vec3& a, const glm::vec3& b) {
  return std::abs(a.x - b.x) <= 0.01f && std::abs(a.z - b.z) <= 0.01f;
}

glm::vec3 SetXZ(const glm::vec3& a, const glm::vec3& b) { return {b.x, a.y, b.z}; }

std::string StringToUnicode(std::string_view inputText) {
  std::string out;
  for (char16_t c : utf16::FromUtf8(inputText)) out += fmt::format("\\u{:02X}{:02X}", c >> 8, c & 0xFF);
  return out;
}

// The first two characters of a group are skipped without being read; four that are not
// hexadecimal become U+FFFD. Units are collected first so that surrogate pairs reach ToUtf8
// together.
std::string UnicodeToString(std::string_view srcText) {
  std::u16string units;
  for (size_t at = 0; at + 6 <= srcText.size(); at += 6) {
    unsigned value = 0;
    auto hex = srcText.substr(at + 2, 4);
    auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    if (ec != std::errc{} || end != hex.data() + hex.size()) value = 0xFFFD;
    units.push_back(static_cast<char16_t>(value));
  }
  return utf16::ToUtf8(units);
}

std::string Gb2312ToUTF8(std::string_view srcText) { return ThroughGb2312(srcText); }
std::string UTF8ToGb2312(std::string_view srcText) { return ThroughGb2312(srcText); }

int32_t SplitNameByUTF8(std::string_view temp) {
  int32_t total = 0;
  utf16::ForEachCodePoint(temp, [&](char32_t cp, std::string_view) {
    total += cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 6;
  });
  return total;
}

// ByteUtils takes the offset before the length, so the last two arguments change places.
int32_t ReadIntLE(std::span<const uint8_t> bytes, int32_t length, int32_t begin) {
  return static_cast<int32_t>(ByteUtils::ReadBigEndian(bytes, begin, length));
}

void WriteIntLE(std::span<uint8_t> bytes, int32_t val, int32_t length, int32_t begin) {
  ByteUtils::WriteBigEndian(bytes, begin, static_cast<uint32_t>(val), length);
}

}  // namespace kestrune::Expand
