#pragma once
// Between the UTF-8 texts the game keeps and the UTF-16 units some text rules count in.
// Bytes that are not UTF-8 read as U+FFFD.
#include <string>
#include <string_view>

namespace kestrune::utf16 {

std::u16string FromUtf8(std::string_view text);
std::string ToUtf8(std::u16string_view text);

// The code points of a UTF-8 text with the bytes each took.
template <class F>
void ForEachCodePoint(std::string_view text, F&& f) {
  size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t cp = len == 1 ? b : len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
    bool ok = len > 0 && i + len <= text.size();
    for (size_t k = 1; ok && k < len; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      ok = (c >> 6) == 2;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok) {
      f(char32_t{0xFFFD}, text.substr(i, 1));
      ++i;
      continue;
    }
    f(cp, text.substr(i, len));
    i += len;
  }
}

}  // namespace kestrune::utf16
