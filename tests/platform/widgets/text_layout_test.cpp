#include "platform/widgets/text/text_layout.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/widgets/fixture.h"
#include "platform/widgets/painter.h"
#include "platform/widgets/text/font.h"
#include "platform/widgets/text/label.h"

namespace kestrune::widgets {
namespace {

using testing::FixedMetrics;

std::vector<std::string> Lines(const LaidText& t) {
  std::vector<std::string> out;
  for (auto& l : t.lines) {
    std::u32string s;
    for (int i = l.first; i < l.first + l.count; ++i) s.push_back(t.glyphs[i].c);
    out.push_back(EncodeUtf8(s));
  }
  return out;
}

LaidText Lay(std::string_view text, float width, TextStyle style = {}, float height = 1000) {
  FixedMetrics m;
  if (style.size == TextStyle{}.size) style.size = 10;
  return LayoutText(ParseRichText(text), style, {width, height}, m);
}

struct WrapCase {
  const char* text;
  float width;
  std::vector<std::string> lines;
};

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, BreaksWhereTheScriptAllows) {
  EXPECT_EQ(Lines(Lay(GetParam().text, GetParam().width)), GetParam().lines) << GetParam().text;
}

// Chinese is 10 wide, Latin 5.
INSTANTIATE_TEST_SUITE_P(
    Text, Wrapping,
    ::testing::Values(WrapCase{"一二三四五六", 35, {"一二三", "四五六"}},
                      // Closing punctuation never starts a line; it takes its character along.
                      WrapCase{"一二三，四", 30, {"一二", "三，四"}},
                      // Opening punctuation never ends one.
                      WrapCase{"一二《三》", 30, {"一二", "《三》"}},
                      WrapCase{"hello world foo", 60, {"hello world", "foo"}},
                      WrapCase{"玉石abc def", 40, {"玉石abc", "def"}},
                      WrapCase{"玉石abcdefgh", 40, {"玉石", "abcdefgh"}},
                      // A word longer than the line breaks where it must.
                      WrapCase{"abcdefghijk", 20, {"abcd", "efgh", "ijk"}},
                      WrapCase{"第一行\n第二行", 1000, {"第一行", "第二行"}},
                      // Spaces at a break belong to neither line's width.
                      WrapCase{"ab   cd", 15, {"ab", "cd"}},
                      // Tags take no room.
                      WrapCase{"<color=red>一二</color>三四", 20, {"一二", "三四"}}));

// A paragraph never ends in a stub of one or two characters when its lines can be evened out.
INSTANTIATE_TEST_SUITE_P(Stubs, Wrapping,
                         ::testing::Values(
                             // Evened out at the narrowest width that keeps two lines.
                             WrapCase{"一二三四五六七八九十甲乙", 100, {"一二三四五六", "七八九十甲乙"}},
                             // Seven in lines of three: the lines before the last hand it their ends.
                             WrapCase{"一二三四五六七", 35, {"一二", "三四", "五六七"}},
                             // A closing mark does not count: "破之！" alone is a stub.
                             WrapCase{"一二三四五六七八破之！", 80, {"一二三四五六", "七八破之！"}},
                             WrapCase{"abcdefghij", 20, {"abc", "def", "ghij"}},
                             // Hard breaks are kept; each paragraph is evened out on its own.
                             WrapCase{"一二三四五\n六", 40, {"一二", "三四五", "六"}},
                             // When no line can give, the stub stays.
                             WrapCase{"一二三，四", 30, {"一二", "三，四"}}));

TEST(TextLayout, TypedTextKeepsTheLinesOfTheWholeText) {
  Label label;
  label.style.size = 10;
  FixedMetrics m;
  label.SetTweenTyped("一二三四五六七", 3 * 3);  // three characters of seven typed
  EXPECT_EQ(label.text(), "一二三");
  auto whole = Lines(label.Layout(m, {35, 100}));
  EXPECT_EQ(whole, (std::vector<std::string>{"一二", "三四", "五六七"}));
  label.SetTweenTyped("一二三四五六七", std::string("一二三四五六七").size());
  EXPECT_EQ(label.text(), "一二三四五六七");
}

TEST(TextLayout, AlignsLinesInTheBox) {
  TextStyle s;
  s.halign = HAlign::Center;
  s.valign = VAlign::Top;
  auto t = Lay("一二", 40, s, 100);
  EXPECT_FLOAT_EQ(t.glyphs[0].pen.x, 10);
  EXPECT_FLOAT_EQ(t.lines[0].baseline, 100 - 9);  // the ascender below the top
  s.halign = HAlign::Right;
  s.valign = VAlign::Bottom;
  t = Lay("一二", 40, s, 100);
  EXPECT_FLOAT_EQ(t.glyphs[0].pen.x, 20);
  EXPECT_FLOAT_EQ(t.lines[0].baseline, 2.5f);  // the descender above the bottom
}

TEST(TextLayout, LineSpacingScalesTheGap) {
  TextStyle s;
  s.line_spacing = 2;
  auto t = Lay("一\n二", 100, s);
  EXPECT_FLOAT_EQ(t.lines[0].baseline - t.lines[1].baseline, 25);
}

TEST(TextLayout, ShrinksToTheLargestSizeThatFits) {
  TextStyle s;
  s.size = 40;
  s.shrink_to_fit = true;
  s.min_size = 10;
  FixedMetrics m;
  // Ten characters in 200 x 60: at 25 they make two lines of eight and two (60 high); 26 is
  // too tall.
  auto t = LayoutText(ParseRichText("一二三四五六七八九十"), s, {200, 60}, m);
  EXPECT_EQ(t.size, 25);
  EXPECT_TRUE(t.fits);
  EXPECT_EQ(t.lines.size(), 2u);
  // Text that fits keeps its size; text that never fits stops at the smallest size.
  EXPECT_EQ(LayoutText(ParseRichText("一二"), s, {200, 60}, m).size, 40);
  auto never = LayoutText(ParseRichText(std::string(300, 'x')), s, {200, 60}, m);
  EXPECT_EQ(never.size, 10);
  EXPECT_FALSE(never.fits);
}

TEST(TextLayout, TruncateDropsLinesBelowTheBox) {
  TextStyle s;
  s.overflow = Overflow::Truncate;
  s.valign = VAlign::Top;
  // Each line needs 12.5; 30 holds two.
  auto t = Lay("一\n二\n三", 100, s, 30);
  EXPECT_EQ(Lines(t), (std::vector<std::string>{"一", "二"}));
  EXPECT_FALSE(t.fits);
  s.overflow = Overflow::Visible;
  EXPECT_EQ(Lay("一\n二\n三", 100, s, 30).lines.size(), 3u);
}

TEST(TextLayout, LinkBoxesCoverTheirCharactersOnEachLine) {
  TextStyle s;
  s.valign = VAlign::Top;
  auto t = Lay("看<link=a>一二三</link>吧呀", 30, s, 100);
  ASSERT_EQ(t.links.size(), 2u);  // 看一二 | 三吧呀
  EXPECT_FLOAT_EQ(t.links[0].box.min.x, 10);
  EXPECT_FLOAT_EQ(t.links[0].box.max.x, 30);
  EXPECT_FLOAT_EQ(t.links[1].box.min.x, 0);
  EXPECT_FLOAT_EQ(t.links[1].box.max.x, 10);
}

// The real face: it is found, measures Chinese wider than Latin, and its glyphs land in a
// one-channel atlas page that the label's quads sample.
TEST(Font, DrawsChineseFromTheGlyphAtlas) {
  std::unique_ptr<Font> font;
  try {
    font = Font::OpenDefault();
  } catch (const FontError& e) {
    FAIL() << e.what();
  }
  EXPECT_GT(font->Advance(U'玉', 32), font->Advance(U'i', 32));
  testing::MemoryTextures textures;
  TextEngine engine(std::move(font), &textures);
  auto root = testing::MakeCanvas();
  auto* n = testing::AddBox(*root, "Text", {0, 0}, {600, 100}, false);
  auto& label = n->Add<Label>();
  label.outline = 2;
  label.SetText("<color=#FFC24A>玉石</color> ok");
  render::UiDrawList list;
  scene::Node* roots[] = {root.get()};
  DrawInterface(roots, &engine, list);
  ASSERT_EQ(textures.textures.size(), 1u);
  auto& page = textures.textures.begin()->second;
  EXPECT_TRUE(page.one_channel);
  EXPECT_TRUE(std::any_of(page.pixels.begin(), page.pixels.end(), [](uint8_t p) { return p > 128; }));
  ASSERT_FALSE(list.commands.empty());
  EXPECT_EQ(list.commands[0].shade, render::UiShade::Alpha);
  EXPECT_EQ(list.commands[0].texture, textures.last);
  // Outline and fill of four glyphs; the space draws nothing.
  EXPECT_EQ(list.vertices.size(), 4u * 2 * 4);
  EXPECT_EQ(engine.CachedGlyphs(), 8u);
  // The gold run is gold, the rest the label's white.
  EXPECT_EQ(list.vertices[4 * 4].rgba, PackRgba({1, 0xC2 / 255.f, 0x4A / 255.f, 1}));
  EXPECT_EQ(list.vertices.back().rgba, 0xFFFFFFFFu);
  // A label scaled up step by step (a punch tween) rasterises only a few sizes.
  label.outline = 0;
  for (int i = 0; i <= 100; ++i) {
    n->scale = glm::vec3(1 + i / 100.f);
    list.Clear();
    DrawInterface(roots, &engine, list);
  }
  EXPECT_LE(engine.CachedGlyphs(), 8u + 4 * 5);
}

// Without the Chinese face the error says in one line what to install.
TEST(Font, MissingFaceSaysWhatToInstall) {
  auto dir = std::filesystem::temp_directory_path() / ("kestrune-fonts-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "fonts.conf") << "<?xml version=\"1.0\"?><fontconfig><cachedir>" << dir.string()
                                    << "</cachedir></fontconfig>";
  const char* before = std::getenv("FONTCONFIG_FILE");
  std::string saved = before ? before : "";
  setenv("FONTCONFIG_FILE", (dir / "fonts.conf").c_str(), 1);
  try {
    Font::OpenDefault();
    ADD_FAILURE() << "found a face in an empty font configuration";
  } catch (const FontError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("fonts-noto-cjk"), std::string::npos) << what;
    EXPECT_EQ(what.find('\n'), std::string::npos);
  }
  if (before)
    setenv("FONTCONFIG_FILE", saved.c_str(), 1);
  else
    unsetenv("FONTCONFIG_FILE");
  std::filesystem::remove_all(dir);
  EXPECT_THROW(Font("/no/such/font.ttf"), FontError);
}

}  // namespace
}  // namespace kestrune::widgets
