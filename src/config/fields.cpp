/*
 * Converts CSV cell text to field values, returning an empty string on success or a message
 * quoting the text; vector cells are split at ';' and parsed part by part.
 */
#include "config/fields.h"

#include <cmath>

namespace kestrune::cfg {

std::string ParseInt(std::string_view c, int32_t& v) {
  auto [end, ec] = std::from_chars(c.data(), c.data() + c.size(), v);
  // from_chars stops at the first character it cannot use, so the end check is what refuses "12x".
  if (c.empty() || ec != std::errc{} || end != c.data() + c.size()) {
    return fmt::format("expected a whole number, got \"{}\"", c);
  }
  return {};
}

std::string ParseFloat(std::string_view c, float& v) {
  auto [end, ec] = std::from_chars(c.data(), c.data() + c.size(), v);
  // from_chars also reads "inf" and "nan", which isfinite turns away.
  if (c.empty() || ec != std::errc{} || end != c.data() + c.size() || !std::isfinite(v)) {
    return fmt::format("expected a number, got \"{}\"", c);
  }
  return {};
}

std::vector<std::string_view> SplitList(std::string_view c) {
  std::vector<std::string_view> parts;
  if (c.empty()) return parts;
  size_t start = 0;
  while (true) {
    size_t at = c.find(';', start);
    // On the last part at is npos, and substr clamps the length to the rest; "1;" yields "1" and
    // an empty part.
    parts.push_back(c.substr(start, at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

std::string FormatFloat(float v) { return fmt::format("{}", v); }

std::string Codec<uint8_t>::Parse(std::string_view c, uint8_t& v) {
  int32_t i = 0;
  auto err = ParseInt(c, i);
  // Parsing as int32_t first lets 256 be refused instead of wrapping to 0.
  if (!err.empty() || i < 0 || i > 255) return fmt::format("expected a byte 0-255, got \"{}\"", c);
  v = static_cast<uint8_t>(i);
  return {};
}

namespace {
template <int N, class V>
std::string ParseVector(std::string_view c, V& v) {
  v = V(0.0f);
  if (c.empty()) return {};
  auto parts = SplitList(c);
  if (parts.size() != N) return fmt::format("expected {} numbers separated by ';', got \"{}\"", N, c);
  for (int i = 0; i < N; ++i) {
    // Failing on "1;x;3" leaves 1 in the first component; RowsFromCsv resets the field on error.
    auto err = ParseFloat(parts[i], v[i]);
    if (!err.empty()) return err;
  }
  return {};
}
}  // namespace

std::string Codec<glm::vec2>::Parse(std::string_view c, glm::vec2& v) { return ParseVector<2>(c, v); }
std::string Codec<glm::vec3>::Parse(std::string_view c, glm::vec3& v) { return ParseVector<3>(c, v); }

}  // namespace kestrune::cfg
