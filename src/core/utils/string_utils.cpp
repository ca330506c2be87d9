/*
 * Reads numbers, dates and lists out of text and checks, splits or strips strings. The number
 * readers share Read, which accepts a text only as a whole, and the list readers pass the pieces
 * from Pieces through it, so unreadable text becomes a default and not an exception. Splitting and
 * Replace rest on Pieces too, whose results are views into the caller's text and are copied before
 * they leave here. The checks by pattern go through Matches, which keeps its compiled expressions
 * between calls.
 */
#include "core/utils/string_utils.h"

#include <array>
#include <cctype>
#include <charconv>
#include <regex>

namespace kestrune::StringUtils {
namespace {

constexpr std::array<std::string_view, 22> kBadChars{"@@", "+",  "'", "--", "%",  "^",   "&", "?",
                                                     "(",  ")",  "<", ">",  "[",  "]",   "{", "}",
                                                     "/",  "\\", ";", ":",  "\"", "\"\""};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

template <class T>
std::optional<T> Read(std::string_view text) {
  text = Trim(text);
  // from_chars takes neither leading blanks nor a plus sign, so both are removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // 12a, or 40000 read as int16_t, gives nothing instead of a partial or cut value.
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The pieces point into value, which must outlive them. a,,b split at a comma gives a, an empty
// piece and b with keep_empty, else a and b.
std::vector<std::string_view> Pieces(std::string_view value, std::string_view split, bool keep_empty) {
  std::vector<std::string_view> out;
  // An empty separator would be found again at the same place without end.
  if (split.empty()) return out;
  size_t start = 0;
  while (true) {
    size_t at = value.find(split, start);
    std::string_view piece =
        value.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    if (keep_empty || !piece.empty()) out.push_back(piece);
    if (at == std::string_view::npos) break;
    start = at + split.size();
  }
  return out;
}

// Empty pieces vanish while unreadable ones become defValue: 1,,x,3 with default 7 gives 1, 7, 3,
// so positions can shift.
template <class T>
std::vector<T> ReadAll(std::string_view value, std::string_view split, T defValue) {
  std::vector<T> out;
  for (auto piece : Pieces(value, split, false)) out.push_back(Read<T>(piece).value_or(defValue));
  return out;
}

// The enumerators index the array in Matches, so both must keep the same order.
enum class Pattern { Number, Url, Phone, Identity, Email, SignedDigits };

bool Matches(std::string_view value, Pattern which) {
  static const std::array<std::regex, 6> patterns{
      std::regex(R"(^([0-9])[0-9]*(\.\w*)?$)"),
      std::regex(R"(^https?://([\w-]+\.)+[\w-]+(/[\w\- ./?%&=]*)?$)"),
      std::regex(R"(^(\d3|\d{3}-)?\d{7,8}$)"),
      // The alternation binds loosest: 18 characters at the start, or 15 digits at the end.
      std::regex(R"(^\d{17}[\d|X]|\d{15}$)"),
      std::regex(R"(^[\w.+-]+@[\w-]+(\.[\w-]+)+$)"),
      std::regex(R"(^([-]|[0-9])[0-9]*$)"),
  };
  const std::regex& pattern = patterns[static_cast<size_t>(which)];
  // A search, not a full match: the anchors inside each pattern decide how much of the text must
  // fit.
  return std::regex_search(value.begin(), value.end(), pattern);
}

std::string FirstWith(std::string_view value, int (*change)(int)) {
  std::string out(value);
  if (!out.empty() && (std::isalnum(static_cast<unsigned char>(out[0])) || out[0] == '_'))
    out[0] = static_cast<char>(change(static_cast<unsigned char>(out[0])));
  return out;
}

}  // namespace

// Zero stands for unreadable text as well as for a real 0, here and in the four readers below.
int32_t ToInt(std::string_view value) { return Read<int32_t>(value).value_or(0); }
int64_t ToLong(std::string_view value) { return Read<int64_t>(value).value_or(0); }
float ToFloat(std::string_view value) { return Read<float>(value).value_or(0); }
double ToDouble(std::string_view value) { return Read<double>(value).value_or(0); }
int16_t ToShort(std::string_view value) { return Read<int16_t>(value).value_or(0); }

std::vector<int32_t> ToInts(std::string_view value, std::string_view strSplit, int32_t defValue) {
  return ReadAll(value, strSplit, defValue);
}
std::vector<int64_t> ToLongs(std::string_view value, std::string_view strSplit, int64_t defValue) {
  return ReadAll(value, strSplit, defValue);
}
std::vector<float> ToFloats(std::string_view value, std::string_view strSplit, float defValue) {
  return ReadAll(value, strSplit, defValue);
}
std::vector<double> ToDoubles(std::string_view value, std::string_view strSplit, double defValue) {
  return ReadAll(value, strSplit, defValue);
}
std::vector<int16_t> ToShorts(std::string_view value, std::string_view strSplit, int16_t defValue) {
  return ReadAll(value, strSplit, defValue);
}

std::vector<std::string> ToStrings(std::string_view value, std::string_view strSplit) {
  return SplitRemoveEmpty(value, strSplit);
}

int32_t StrToInt(std::string_view strValue, int32_t defValue) {
  if (strValue.empty() || strValue.size() > 10) return defValue;
  // Ten digits starting with 0 or 1 reach at most 1999999999 and fit int32_t; other ten-character
  // texts, such as 2000000000 or a minus with nine digits, give defValue.
  if (strValue.size() == 10 && (strValue[0] < '0' || strValue[0] > '1')) return defValue;
  if (!Matches(strValue, Pattern::SignedDigits)) return defValue;
  // A lone minus matches the pattern but is no number.
  return Read<int32_t>(strValue).value_or(defValue);
}

namespace {

// Reads digits (at most `max` of them) into `out`; false when there are none.
bool Digits(std::string_view& s, int max, int& out) {
  size_t n = 0;
  out = 0;
  // The cap bounds out, at 9999 for four digits; digits beyond it stay in s and fail the caller's
  // next step.
  while (n < s.size() && n < static_cast<size_t>(max) && std::isdigit(static_cast<unsigned char>(s[n])))
    out = out * 10 + (s[n++] - '0');
  s.remove_prefix(n);
  return n > 0;
}

// Leaves s untouched on a mismatch, which lets the caller treat a part as optional.
bool Take(std::string_view& s, std::string_view any_of) {
  if (s.empty() || any_of.find(s.front()) == std::string_view::npos) return false;
  s.remove_prefix(1);
  return true;
}

}  // namespace

// Reads year, month and day, then optionally hour and minute, then optionally seconds: 2024-1-5,
// 2024/01/05 08:30 and 2024-01-05T08:30:09 all pass. The result is wall-clock time with no zone
// conversion.
TimerTimeUtility::WallClock StrToDateTime(std::optional<std::string_view> strValue,
                                          TimerTimeUtility::WallClock defValue) {
  using namespace std::chrono;
  if (!strValue || strValue->size() > 20) return defValue;
  std::string_view s = *strValue;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
  if (!Digits(s, 4, y) || !Take(s, "-/") || !Digits(s, 2, mo) || !Take(s, "-/") || !Digits(s, 2, d))
    return defValue;
  if (Take(s, " T")) {
    if (!Digits(s, 2, h) || !Take(s, ":") || !Digits(s, 2, mi)) return defValue;
    if (Take(s, ":") && !Digits(s, 2, sec)) return defValue;
  }
  // Anything left over is refused. Month and day are left to date.ok(), which also knows leap
  // years, so 2023-02-29 gives defValue.
  if (!s.empty() || h > 23 || mi > 59 || sec > 59) return defValue;
  year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  if (!date.ok()) return defValue;
  return TimerTimeUtility::WallClock{local_days{date}.time_since_epoch() + hours{h} + minutes{mi} +
                                     seconds{sec}};
}

bool IsNullOrEmpty(std::string_view value) { return value.empty(); }

std::string Replace(std::string_view value, std::string_view oldchar, std::string_view newchar) {
  if (value.empty()) return {};
  // Pieces returns nothing for an empty separator, which would lose the text.
  if (oldchar.empty()) return std::string(value);
  std::string out;
  auto pieces = Pieces(value, oldchar, true);
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i) out += newchar;
    out += pieces[i];
  }
  return out;
}

// nullopt marks an empty text. Empty pieces are kept, so joining the result with strSplit gives
// the text back.
std::optional<std::vector<std::string>> SplitString(std::string_view value, std::string_view strSplit) {
  if (value.empty()) return std::nullopt;
  if (strSplit.empty() || value.find(strSplit) == std::string_view::npos)
    return std::vector<std::string>{std::string(value)};
  auto pieces = Pieces(value, strSplit, true);
  return std::vector<std::string>(pieces.begin(), pieces.end());
}

std::vector<std::string> SplitRemoveEmpty(std::string_view value, std::string_view strSplit) {
  auto pieces = Pieces(value, strSplit, false);
  return std::vector<std::string>(pieces.begin(), pieces.end());
}

std::string ReplaceBadChar(std::string_view value) {
  std::string out(value);
  // Each entry is removed in one pass over what the entries before it left; a single @ or - stays.
  for (auto bad : kBadChars) out = out.empty() ? out : Replace(out, bad, "");
  return out;
}

bool ChkBadChar(std::string_view value) {
  if (value.empty()) return false;
  for (auto bad : kBadChars)
    if (value.find(bad) != std::string_view::npos) return true;
  return false;
}

bool IsNumber(std::string_view value) { return Matches(value, Pattern::Number); }
bool IsURL(std::string_view value) { return Matches(value, Pattern::Url); }
bool IsPhoneNumber(std::string_view value) { return Matches(value, Pattern::Phone); }
bool IsIdentityNumber(std::string_view value) { return Matches(value, Pattern::Identity); }
bool IsValidEmail(std::string_view value) { return Matches(value, Pattern::Email); }

// Only the first character changes: ABC becomes aBC.
std::string ToLowerCase(std::string_view value) {
  std::string out(value);
  if (!out.empty()) out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
  return out;
}

std::string ToUpperFirst(std::string_view value) { return FirstWith(value, &toupper); }
std::string ToToLowerFirst(std::string_view value) { return FirstWith(value, &tolower); }

}  // namespace kestrune::StringUtils
