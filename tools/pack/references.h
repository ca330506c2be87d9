#pragma once
// What the game's code and content name, checked against what content/ holds: the string
// literals of the code (asset paths, sprite names, texts shown to the player), the sprites
// layouts name, and every text the player can read.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace kestrune::pack {

// A piece of text where it stands: a string literal, a table cell or an XML value.
struct Sourced {
  std::filesystem::path file;
  int line = 0;
  std::string text;
  std::string before = {};  // for a literal: the code before and after it on its line
  std::string after = {};
};

// The string literals of C++ source text, comments and character literals skipped, escapes
// kept as written. Adjacent literals stay separate.
std::vector<Sourced> StringLiterals(const std::filesystem::path& file, const std::string& source);
// The literals of every .h and .cpp below src.
std::vector<Sourced> CodeLiterals(const std::filesystem::path& src);

// The sprites under content/sprites, as the game names them: "atlas/name".
std::set<std::string> SpriteNames(const std::filesystem::path& content);

// Every sprite="atlas/name" in the XML files below content that names no sprite.
std::vector<std::string> CheckLayoutSprites(const std::filesystem::path& content);
// Asset paths ("Assets/Res/HotRes/…"), node names looked up by RequirePart, OptionalPart,
// FindDeepTransform or Find<…>(root, "Name") (or the start of one, "Name" + number), and sprite names
// ("battle/name", or a bare item sprite given to ItemSprite/SetItemSprite/BattleSprite or held in a k…Sprite
// constant) that the code names and content lacks, as "file:line: what".
std::vector<std::string> CheckCodeReferences(const std::vector<Sourced>& literals,
                                             const std::filesystem::path& content);

// Every text the player may read: table cells, values and texts of templates and layouts,
// and code literals holding anything beyond ASCII.
std::vector<Sourced> ShownTexts(const std::filesystem::path& content, const std::vector<Sourced>& literals);

}  // namespace kestrune::pack
