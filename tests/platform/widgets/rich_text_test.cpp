/*
 * Turns each parsed run into one compact string and compares the whole list with the expected one,
 * so a mismatch prints readable text rather than raw fields. The table of cases drives a single
 * parameterised test, with the input echoed on failure. Two plain tests after it cover text taken
 * without reading tags and the UTF-8 conversion that the descriptions themselves rely on.
 */
#include "platform/widgets/text/rich_text.h"

#include <gtest/gtest.h>

namespace kestrune::widgets {
namespace {

struct Case {
  const char* input;
  // Each run as text|colour|u|link, colour as #RRGGBB or "-".
  std::vector<std::string> runs;
};

std::string Describe(const RichText& t, const RichRun& r) {
  std::string color = "-";
  if (r.color) {
    // Seven characters of #RRGGBB and the terminator fill this exactly.
    char buf[8];
    // Adding a half rounds to the nearest byte. Plain truncation could turn a parsed 0x6A into
    // 0x69 if the float product lands just under 106.
    auto b = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", b(r.color->r), b(r.color->g), b(r.color->b));
    color = buf;
  }
  // A run's link is an index into the text's list of links, negative when it has none.
  return EncodeUtf8(r.text) + "|" + color + "|" + (r.underline ? "u" : "") + "|" +
         (r.link >= 0 ? t.links[r.link] : "");
}

class RichTextCases : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextCases, Runs) {
  RichText t = ParseRichText(GetParam().input);
  std::vector<std::string> got;
  for (auto& r : t.runs) got.push_back(Describe(t, r));
  EXPECT_EQ(got, GetParam().runs) << GetParam().input;
}

INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextCases,
    ::testing::Values(
        Case{"获得:<#FF6A3D>火焰炮</color>+3", {"获得:|-||", "火焰炮|#FF6A3D||", "+3|-||"}},
        Case{"<color=red>500</color><color=white>/300</color>", {"500|#FF0000||", "/300|#FFFFFF||"}},
        Case{"<color=#35E0C2>玉</color>", {"玉|#35E0C2||"}},
        // Closers of one kind leave the others open.
        Case{"<color=red>a<u>b</color>c</u>d", {"a|#FF0000||", "b|#FF0000|u|", "c|-|u|", "d|-||"}},
        // Nested colours: the closer goes back to the outer one.
        Case{"<#112233>x<#445566>y</color>z</color>", {"x|#112233||", "y|#445566||", "z|#112233||"}},
        Case{"看<link=\"https://kestrune.example/terms\">条款</link>吧",
             {"看|-||", "条款|-||https://kestrune.example/terms", "吧|-||"}},
        // Malformed or unknown tags stay as text; a stray closer is dropped.
        Case{"a<color=nope>b", {"a<color=nope>b|-||"}}, Case{"<b>粗</b>", {"<b>粗</b>|-||"}},
        Case{"1 < 2 and 3 > 2", {"1 < 2 and 3 > 2|-||"}}, Case{"x<#12345>y", {"x<#12345>y|-||"}},
        Case{"tail <color=red", {"tail <color=red|-||"}}, Case{"a</color>b</u>", {"ab|-||"}},
        Case{"<<u>x</u>", {"<|-||", "x|-|u|"}}));

TEST(RichText, PlainTextKeepsTags) { EXPECT_EQ(EncodeUtf8(PlainText("<u>x</u>").Plain()), "<u>x</u>"); }

TEST(RichText, BrokenUtf8CostsOneCharacterABadByte) {
  // E4 B8 opens a three-byte character that never ends, so each of the two bytes gives its own
  // U+FFFD.
  EXPECT_EQ(DecodeUtf8("a\xE4\xB8"), U"a\uFFFD\uFFFD");
  EXPECT_EQ(DecodeUtf8("\xE7\x8E\x89"), U"玉");
  // The last character lies above U+FFFF and takes four bytes, so the round trip covers that
  // length too.
  EXPECT_EQ(EncodeUtf8(DecodeUtf8("玉石 ok 𠀀")), "玉石 ok 𠀀");
}

}  // namespace
}  // namespace kestrune::widgets
