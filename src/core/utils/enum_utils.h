#pragma once
// Enumerations by text: the window and sound groups are named after their enumerators. An
// enumeration's names are given as a list indexed by value.
#include <array>
#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kestrune::ToolsUtils {

// An enumerator's name gives that enumerator; a decimal number gives the value of that number
// (also when no enumerator has it); any other text is the caller's error.
template <class E, size_t N>
E GetEnumByValue(const std::array<std::string_view, N>& names, std::string_view value) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == value) return static_cast<E>(i);
  int number = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
  if (value.empty() || ec != std::errc() || end != value.data() + value.size())
    throw std::invalid_argument("not a name or value of the enumeration: '" + std::string(value) + "'");
  return static_cast<E>(number);
}

}  // namespace kestrune::ToolsUtils

namespace kestrune::Expand {

// The zero value for an empty text, else as GetEnumByValue.
template <class E, size_t N>
E ToEnum(const std::array<std::string_view, N>& names, std::string_view str) {
  return str.empty() ? E{} : ToolsUtils::GetEnumByValue<E>(names, str);
}

// The name of the enumerator with that value; empty when there is none.
template <size_t N>
std::string_view ToEnumName(const std::array<std::string_view, N>& names, int key) {
  return key >= 0 && static_cast<size_t>(key) < N ? names[key] : std::string_view();
}

}  // namespace kestrune::Expand
