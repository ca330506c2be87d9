#pragma once
// Rich text: the tags the game's texts carry, parsed into runs of characters with a colour, an
// underline and a link. Tags: <color=name>, <color=#RRGGBB[AA]>, <#RRGGBB[AA]>, <u>, <link=id>
// (the id may be quoted) and their closers </color>, </u>, </link>. Each kind keeps its own
// stack, so tags may close out of order; a closer with nothing open is dropped, and anything
// else between < and > that is not one of these shows as the text it is.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace kestrune::widgets {

struct RichRun {
  std::u32string text;
  std::optional<glm::vec4> color;  // none: the label's own colour
  bool underline = false;
  int link = -1;  // index into RichText::links
};

struct RichText {
  std::vector<RichRun> runs;
  std::vector<std::string> links;
  std::u32string Plain() const;
};

RichText ParseRichText(std::string_view utf8);
// The whole text as one run, tags and all.
RichText PlainText(std::string_view utf8);

// "#RRGGBB", "#RRGGBBAA" or one of the named colours (red, green, blue, white, black, yellow,
// orange, purple, cyan, grey, ...).
std::optional<glm::vec4> ParseColor(std::string_view text);

std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace kestrune::widgets
