/*
 * Converts text between UTF-8 and UTF-16 one code point at a time. Code points from 0x10000 up
 * become two UTF-16 units, and such pairs are joined again on the way back.
 */
#include "core/utils/utf16.h"

namespace kestrune::utf16 {

std::u16string FromUtf8(std::string_view text) {
  std::u16string out;
  ForEachCodePoint(text, [&](char32_t cp, std::string_view) {
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600: its upper ten bits 0x3D give 0xD83D, its lower ten bits 0x200 give
      // 0xDE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  });
  return out;
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t cp = text[i];
    // The bound on i + 1 is tested before the next unit is read, so a high half at the very end
    // falls through to the replacement below.
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp < 0xE000) {
      cp = 0xFFFD;  // a lone half
    }
    // The length follows from the value: below 0x80 one byte, below 0x800 two, below 0x10000
    // three, otherwise four. Each byte after the first carries six bits.
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace kestrune::utf16
