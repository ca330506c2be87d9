#pragma once
// Parsing texts into numbers and lists, filtering characters players must not type, and
// validating texts against fixed patterns. An unreadable number reads as 0 (or the default
// given); nothing here throws.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/timer/timer_time_utility.h"

namespace kestrune::StringUtils {

int32_t ToInt(std::string_view value);
int64_t ToLong(std::string_view value);
float ToFloat(std::string_view value);
double ToDouble(std::string_view value);
int16_t ToShort(std::string_view value);

// `value` split at every `strSplit`, empty pieces dropped, each piece parsed or defValue.
// An empty separator gives an empty list.
std::vector<int32_t> ToInts(std::string_view value, std::string_view strSplit, int32_t defValue);
std::vector<int64_t> ToLongs(std::string_view value, std::string_view strSplit, int64_t defValue);
std::vector<float> ToFloats(std::string_view value, std::string_view strSplit, float defValue);
std::vector<double> ToDoubles(std::string_view value, std::string_view strSplit, double defValue);
std::vector<int16_t> ToShorts(std::string_view value, std::string_view strSplit, int16_t defValue);
std::vector<std::string> ToStrings(std::string_view value, std::string_view strSplit);

// An optional minus and digits that surely fit 32 bits (at most ten characters, a ten-character
// text starting with 0 or 1), else defValue.
int32_t StrToInt(std::string_view strValue, int32_t defValue = -1);

// A date and a time of day written as year, month and day (separated by "-" or "/") and
// optionally hours, minutes and seconds; defValue for a missing text, one over 20 characters
// or one that is not a real date and time.
TimerTimeUtility::WallClock StrToDateTime(std::optional<std::string_view> strValue,
                                          TimerTimeUtility::WallClock defValue);
bool IsNullOrEmpty(std::string_view value);
std::string Replace(std::string_view value, std::string_view oldchar, std::string_view newchar);
// nullopt for an empty text; pieces between separators, empty ones kept.
std::optional<std::vector<std::string>> SplitString(std::string_view value, std::string_view strSplit);
std::vector<std::string> SplitRemoveEmpty(std::string_view value, std::string_view strSplit);

// The characters (and pairs) that may not appear in names players type.
std::string ReplaceBadChar(std::string_view value);
bool ChkBadChar(std::string_view value);

bool IsNumber(std::string_view value);
bool IsURL(std::string_view value);
bool IsPhoneNumber(std::string_view value);
bool IsIdentityNumber(std::string_view value);
bool IsValidEmail(std::string_view value);

// The first character lower- or upper-cased; the rest unchanged.
std::string ToLowerCase(std::string_view value);
std::string ToUpperFirst(std::string_view value);
std::string ToToLowerFirst(std::string_view value);

}  // namespace kestrune::StringUtils
