// Everything the code and content name exists, and every text the player reads can be drawn.
#include "pack/references.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "core/def/game_def.h"
#include "pack/pack.h"
#include "pack/tables.h"
#include "platform/widgets/text/font.h"
#include "platform/widgets/text/rich_text.h"
#include "services/preload/pre_load_res_manager.h"
#include "ui/battle/battle_widgets.h"
#include "ui/common/item_parts.h"
#include "ui/hub/tutorial/dialog_win.h"

namespace kestrune::pack {
namespace {

namespace fs = std::filesystem;
// Built from the path the compiler was given for this source, so if that path is relative, the
// tests must run from the folder it is relative to.
const fs::path kRoot = fs::path(__FILE__).parent_path() / "../..";
const fs::path kContent = kRoot / "content";

// Joins the errors one to a line, so that comparing with a single string prints the complete list
// when a test fails.
std::string Lines(const std::vector<std::string>& errors) {
  std::string all;
  for (const auto& e : errors) all += e + "\n";
  return all;
}

TEST(StringLiterals, SkipsCommentsAndCharactersAndKeepsLines) {
  auto found =
      StringLiterals("a.cpp",
                     "// \"not this\"\nchar q = '\"'; int n = 1'000;\n/* \"nor\n this\" */ f(\"one\\\"\",\n"
                     "  R\"x(raw \"two\")x\", u8\"三\");\n");
  ASSERT_EQ(found.size(), 3u);
  // The text stays as written in the source, with its escape not decoded.
  EXPECT_EQ(found[0].text, "one\\\"");
  EXPECT_EQ(found[0].line, 4);
  // The text before a literal is the raw line up to it, so the tail of a comment is part of it.
  // Callers that look for a function name there see such text too.
  EXPECT_EQ(found[0].before, " this\" */ f(");
  EXPECT_EQ(found[0].after, ",");
  // A raw string loses its delimiter, here x, and keeps its inner quotes. The u8 prefix of the
  // next literal is dropped as well.
  EXPECT_EQ(found[1].text, "raw \"two\"");
  EXPECT_EQ(found[1].line, 5);
  EXPECT_EQ(found[2].text, "三");
}

// A tiny content tree with one sprite, one template and one sound, so that each name in the tests
// below either matches one of these or nothing.
struct References : testing::Test {
  fs::path root = fs::temp_directory_path() / ("kestrune_refs_" + std::to_string(::getpid()));
  fs::path content = root / "content";
  References() {
    fs::remove_all(root);
    Write("sprites/battle/hit.svg", "<svg/>");
    // The template can be found by its root's asset name, which differs from its file path. Its
    // node "Body" is the one part name that code may ask for.
    Write("templates/ui/win.xml",
          "<template asset=\"Assets/Res/HotRes/UI/Win\"><node name=\"Body\"/></template>");
    Write("sounds/UI/Box.snd", "");
  }
  ~References() override { fs::remove_all(root); }
  void Write(const std::string& file, const std::string& text) {
    fs::create_directories((content / file).parent_path());
    std::ofstream(content / file, std::ios::binary) << text;
  }
};

TEST_F(References, CodeNamesOnlyAssetsAndSpritesThatExist) {
  // The rows from a.cpp must all pass and those from b.cpp must each fail. The last two fields
  // hold the source text around the literal: they mark "Body" as a part name, and the "+
  // std::to_string(i)" after "Bo" makes it a prefix, which "Body" satisfies. "need/have" looks
  // like a sprite path but must not be reported, while "battle/hti" must.
  std::vector<Sourced> code{{"src/a.cpp", 3, "Assets/Res/HotRes/UI/Win"},
                            {"src/a.cpp", 4, "Assets/Res/HotRes/UI/Win.prefab"},
                            {"src/a.cpp", 5, "Assets/Res/HotRes/Weapons/"},
                            {"src/a.cpp", 6, "Assets/Res/HotRes/Sounds/UI/Box.mp3"},
                            {"src/a.cpp", 7, "battle/hit"},
                            {"src/a.cpp", 8, "need/have"},
                            {"src/a.cpp", 9, "Body", "  auto* b = RequirePart(root, ", ");"},
                            {"src/a.cpp", 10, "Bo", "  RequirePart(root, ", " + std::to_string(i));"},
                            {"src/b.cpp", 1, "Assets/Res/HotRes/UI/Wim"},
                            {"src/b.cpp", 2, "Assets/Res/HotRes/Sounds/UI/Bx.mp3"},
                            {"src/b.cpp", 3, "battle/hti"},
                            {"src/b.cpp", 4, "templates/ui/won.xml"},
                            {"src/b.cpp", 5, "Bdy", "  Find<widgets::Label>(panel, ", ");"},
                            {"src/b.cpp", 6, "Bd", "  RequirePart(root, ", " + std::to_string(i));"}};
  // Compared as a whole, so the wording, the order and the absence of further errors all count. A
  // prefix that matches no node is printed with an ellipsis, as in "Bd…".
  EXPECT_EQ(
      Lines(CheckCodeReferences(code, content)),
      "src/b.cpp:1: \"Assets/Res/HotRes/UI/Wim\" is no template (no file or root with "
      "asset=\"Assets/Res/HotRes/UI/Wim\")\n"
      "src/b.cpp:2: sound \"Assets/Res/HotRes/Sounds/UI/Bx.mp3\" has no recipe content/sounds/UI/Bx.snd\n"
      "src/b.cpp:3: no sprite \"battle/hti\" (content/sprites/battle/hti.svg)\n"
      "src/b.cpp:4: no file content/templates/ui/won.xml\n"
      "src/b.cpp:5: no layout has a node \"Bdy\"\n"
      "src/b.cpp:6: no layout has a node \"Bd…\"\n");
}

TEST_F(References, ALayoutSpriteThatNoAtlasHoldsFailsThePack) {
  Write("layouts/a.xml",
        "<template>\n  <node>\n    <image sprite=\"battle/hit\"/><image sprite=\"battle/hot\"/>\n"
        "  </node>\n</template>\n");
  // The output goes beside the content folder, under the same root, so the destructor removes
  // both.
  Context ctx{content, root / "out", {}};
  ASSERT_EQ(RunAll(ctx), 1);
  // The other steps run too and miss the tables this folder lacks.
  std::vector<std::string> sprites;
  std::copy_if(ctx.errors.begin(), ctx.errors.end(), std::back_inserter(sprites),
               [](const std::string& e) { return e.find("no sprite") != std::string::npos; });
  EXPECT_EQ(Lines(sprites),
            "content/layouts/a.xml:3: no sprite \"battle/hot\" (content/sprites/battle/hot.svg)\n");
}

// The game's own tree: a wrong root would find nothing and pass.
struct GameReferences : testing::Test {
  // A fatal failure in SetUp keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(fs::is_directory(kContent / "tables") && fs::is_directory(kRoot / "src"));
  }
};

TEST_F(GameReferences, EveryAssetAndSpriteTheCodeNamesExists) {
  EXPECT_EQ(Lines(CheckCodeReferences(CodeLiterals(kRoot / "src"), kContent)), "");
  // Atlases named for preloading must also exist as folders of sprites, which the check of single
  // names above would not show.
  for (auto path : PreLoadResManager::altasPath)
    EXPECT_TRUE(fs::is_directory(kContent / "sprites" / PreLoadResManager::AtlasAsset(path))) << path;
}

// Sprite names the code composes from numbers and lists.
TEST_F(GameReferences, EverySpriteTheCodeComposesExists) {
  // Names put together at run time are no whole literals in the source, so the literal check
  // cannot vouch for them. The loops below repeat the ranges by hand: qualities 0 to 7, ranks 0 to
  // 3 and hub/Treasure0 to hub/Treasure5. A wider range in the game has to be widened here too.
  const auto sprites = SpriteNames(kContent);
  std::vector<std::string> names{ItemSprite("Item_add"), ItemSprite("Icon_PictoIcon_Lock02")};
  for (int q = 0; q < 8; ++q) {
    names.push_back(ItemSprite(GameDef::GetItemBg(q)));
    names.push_back(ItemSprite(GameDef::GetItemFrameBg(q)));
  }
  for (auto q : UI_BloodCtrl::QualityImg) names.push_back(BattleSprite(q));
  for (int rank = 0; rank < 4; ++rank) names.push_back("club/" + std::string(GameDef::GetRankIcon(rank)));
  for (int i = 0; i < 6; ++i) names.push_back("hub/Treasure" + std::to_string(i));
  for (const auto& name : names)
    EXPECT_TRUE(sprites.count(name)) << "no sprite content/sprites/" << name << ".svg";
  // A speaker's face in the tutorial's dialogues.
  Context ctx{kContent, {}, {}};
  const TableSet tables = ReadTableContent(ctx);
  const auto& guide = tables.Get<cfg::GuideData>();
  for (const auto& [row, line] : guide.rows) {
    // Steps with face 0 are passed over; any other id must lead to a sprite.
    if (row.FaceId == 0) continue;
    EXPECT_TRUE(sprites.count(DialogWin::GuideSprite("face", row.FaceId)))
        << guide.file.generic_string() << ":" << line << ": no sprite for face " << row.FaceId;
  }
}

TEST_F(GameReferences, EveryShownCharacterHasAGlyph) {
  auto font = widgets::Font::OpenDefault();
  // Proves that HasGlyph can answer both ways before it is relied on. A font that claimed every
  // character, or none, would make the scan below worthless.
  ASSERT_TRUE(font->HasGlyph(U'星'));
  ASSERT_FALSE(font->HasGlyph(U'\U0010FFFD'));
  // Collects by file and line, so a text lacking several characters gives one failure that lists
  // them together.
  std::map<std::string, std::u32string> missing;  // where -> characters
  // Code points below 0x20, such as line breaks, are control characters with nothing to draw, so
  // they need no glyph.
  for (const auto& text : ShownTexts(kContent, CodeLiterals(kRoot / "src")))
    for (char32_t c : widgets::DecodeUtf8(text.text))
      if (c >= 0x20 && !font->HasGlyph(c))
        missing[fmt::format("{}:{}", text.file.generic_string(), text.line)] += c;
  for (const auto& [where, chars] : missing)
    ADD_FAILURE() << where << ": no glyph for \"" << widgets::EncodeUtf8(chars) << "\"";
}

}  // namespace
}  // namespace kestrune::pack
