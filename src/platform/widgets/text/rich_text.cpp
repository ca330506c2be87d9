/*
 * Converts between UTF-8 and code points and splits tagged text into styled runs. Parsing decodes
 * first, then scans for tags; the text before a tag is emitted with the style in force, and only
 * then does the tag change that style. Open colours and links sit on stacks and underlines in a
 * counter, and the emitter reads their current tops. Rejected tags leave that state alone and stay
 * in the text.
 */
#include "platform/widgets/text/rich_text.h"

#include <charconv>

namespace kestrune::widgets {

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  // Each character takes at least one byte, so this is enough room.
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // The number of continuation bytes, or -1 for a byte that cannot start a sequence.
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // Keeps the lead byte's payload bits. For E4 B8 AD, n is 2 and the mask 0x0F leaves 4; the
    // next two bytes make it 0x138 and then 0x4E2D.
    char32_t cp = n <= 0 ? c : c & (0x3F >> n);
    // A sequence cut off by the end of the string counts as broken, which also keeps the reads
    // below in bounds.
    bool ok = n >= 0 && i + n < s.size();
    for (int k = 1; ok && k <= n; ++k) {
      auto b = static_cast<unsigned char>(s[i + k]);
      ok = (b & 0xC0) == 0x80;
      cp = cp << 6 | (b & 0x3F);
    }
    // A broken sequence costs one replacement character and one byte.
    out.push_back(ok ? cp : U'\uFFFD');
    i += ok ? n + 1 : 1;
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    // The ranges decide the length: U+4E2D is below 0x10000 and becomes the three bytes E4 B8 AD.
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | c >> 6));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | c >> 12));
      out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | c >> 18));
      out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::u32string RichText::Plain() const {
  std::u32string s;
  for (auto& r : runs) s += r.text;
  return s;
}

std::optional<glm::vec4> ParseColor(std::string_view t) {
  if (!t.empty() && t[0] == '#') {
    if (t.size() != 7 && t.size() != 9) return std::nullopt;
    // Alpha stays 1 when only six digits are given.
    glm::vec4 c(1);
    for (size_t i = 0; i * 2 + 1 < t.size(); ++i) {
      unsigned v = 0;
      auto r = std::from_chars(t.data() + 1 + i * 2, t.data() + 3 + i * 2, v, 16);
      // The pointer check rejects pairs such as "1G", where parsing stops after one digit.
      if (r.ec != std::errc() || r.ptr != t.data() + 3 + i * 2) return std::nullopt;
      c[static_cast<int>(i)] = static_cast<float>(v) / 255.f;
    }
    return c;
  }
  struct Named {
    std::string_view name;
    glm::vec4 color;
  };
  static constexpr Named kNamed[] = {
      {"red", {1, 0, 0, 1}},
      {"green", {0, 1, 0, 1}},
      {"blue", {0, 0, 1, 1}},
      {"white", {1, 1, 1, 1}},
      {"black", {0, 0, 0, 1}},
      {"yellow", {1, 0.92f, 0.016f, 1}},
      {"orange", {1, 0.5f, 0, 1}},
      {"purple", {0.63f, 0.13f, 0.94f, 1}},
      {"cyan", {0, 1, 1, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}},
      {"magenta", {1, 0, 1, 1}},
      {"lightblue", {0.68f, 0.85f, 0.9f, 1}},
  };
  // Names match exactly, in lower case.
  for (auto& n : kNamed)
    if (n.name == t) return n.color;
  return std::nullopt;
}

namespace {

std::string_view Unquote(std::string_view v) {
  // The length check stops a lone quote from serving as both ends.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

struct Parser {
  RichText out;
  std::vector<glm::vec4> colors;
  std::vector<int> links;
  // A count rather than a flag, so nested underlines end only at the last closer.
  int underline = 0;

  void Emit(std::u32string_view text) {
    if (text.empty()) return;
    std::optional<glm::vec4> color;
    if (!colors.empty()) color = colors.back();
    int link = links.empty() ? -1 : links.back();
    bool u = underline > 0;
    if (!out.runs.empty()) {
      auto& last = out.runs.back();
      // Text in an unchanged style joins the previous run, so "a<b>c" stays a single run even
      // though it is emitted in two pieces. Links compare by index, so two adjacent links with the
      // same id stay apart.
      if (last.color == color && last.underline == u && last.link == link) {
        last.text += text;
        return;
      }
    }
    out.runs.push_back({std::u32string(text), color, u, link});
  }

  // Applies a tag; false when the text between < and > is not a tag we know.
  bool Tag(std::string_view tag) {
    if (tag == "/color") {
      if (!colors.empty()) colors.pop_back();
      return true;
    }
    if (tag == "/u") {
      if (underline > 0) --underline;
      return true;
    }
    if (tag == "/link") {
      // Only the stack shrinks; the id stays in the list because runs refer to it by index.
      if (!links.empty()) links.pop_back();
      return true;
    }
    if (tag == "u") {
      ++underline;
      return true;
    }
    if (tag.starts_with("color=")) {
      auto c = ParseColor(Unquote(tag.substr(6)));
      if (!c) return false;
      colors.push_back(*c);
      return true;
    }
    if (tag.starts_with("#")) {
      auto c = ParseColor(tag);
      if (!c) return false;
      colors.push_back(*c);
      return true;
    }
    if (tag.starts_with("link=")) {
      auto id = Unquote(tag.substr(5));
      // A link without an id is refused and shows as text.
      if (id.empty()) return false;
      out.links.emplace_back(id);
      // Each opening tag gets its own entry, even for an id seen before.
      links.push_back(static_cast<int>(out.links.size()) - 1);
      return true;
    }
    return false;
  }
};

}  // namespace

RichText ParseRichText(std::string_view utf8) {
  Parser p;
  std::u32string text = DecodeUtf8(utf8);
  size_t start = 0;  // first character not yet emitted
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != U'<') continue;
    size_t close = text.find_first_of(U"<>", i + 1);
    // Another '<' before the '>' means this one is plain text, as in "a < b <u>c". It also means
    // an id cannot contain either character, even in quotes.
    if (close == std::u32string::npos || text[close] != U'>') continue;
    std::string tag = EncodeUtf8(std::u32string_view(text).substr(i + 1, close - i - 1));
    // Must come before the tag is applied, or the text ahead of it would take the new style.
    p.Emit(std::u32string_view(text).substr(start, i - start));
    start = i;
    // Not a tag: the '<' stays as text and the scan goes on after it.
    if (!p.Tag(tag)) continue;
    start = close + 1;
    // For "<u>ab" the tag closes at 2, so text resumes at 3 and the loop's increment moves there
    // too.
    i = close;
  }
  p.Emit(std::u32string_view(text).substr(start));
  // A member is not moved out on return by itself, so without the move the runs would be copied.
  return std::move(p.out);
}

RichText PlainText(std::string_view utf8) {
  RichText r;
  // Gives one run even for empty text, where the rich parser gives none.
  r.runs.push_back({DecodeUtf8(utf8), std::nullopt, false, -1});
  return r;
}

}  // namespace kestrune::widgets
