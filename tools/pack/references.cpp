/*
 * Collects the names that C++ sources and layouts use for sprites, nodes, templates, sounds and
 * files, and reports those that content/ does not hold. CodeLiterals runs StringLiterals over the
 * sources, and its result is the input of CheckCodeReferences and ShownTexts; layout sprites are
 * read straight from the XML. The checks first gather the existing names into sets, then return
 * one message per miss, so an empty list means nothing was found. Only the layout sprite check is
 * registered as a pack step here.
 */
#include "pack/references.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "pack/pack.h"

namespace kestrune::pack {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps every byte, so line counts and parser offsets fit the file. A file that cannot
// be opened yields an empty string, which callers cannot tell from an empty file.
std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The cast matters for bytes from 0x80 up: where char is signed they are negative, and
// std::isalnum is undefined for those.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A folder that does not exist gives an empty list, because ec takes the failure to open it.
// Extensions are compared exactly, dot and case included.
std::vector<fs::path> FilesBelow(const fs::path& dir, std::initializer_list<const char*> extensions) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (auto& entry : fs::recursive_directory_iterator(dir, ec))
    if (entry.is_regular_file() && std::any_of(extensions.begin(), extensions.end(),
                                               [&](const char* e) { return entry.path().extension() == e; }))
      files.push_back(entry.path());
  // Directory order is unspecified; sorting gives the messages the same order on every run.
  std::sort(files.begin(), files.end());
  return files;
}

std::string Where(const Sourced& s) { return fmt::format("{}:{}", s.file.generic_string(), s.line); }

const std::string kHotRes = "Assets/Res/HotRes/";

// A sound path ("…/Sounds/UI/Box.mp3") plays the recipe of its last folder and name.
fs::path SoundRecipe(const fs::path& content, const std::string& path) {
  fs::path p(path);
  return content / "sounds" / p.parent_path().filename() / (p.stem().string() + ".snd");
}

}  // namespace

std::vector<Sourced> StringLiterals(const fs::path& file, const std::string& s) {
  std::vector<Sourced> out;
  int line = 1;
  size_t i = 0, n = s.size();
  // Every jump of more than one character goes through here, so newlines inside comments and
  // literals still count. The end may be npos or lie past n; it is cut to n.
  auto skip_to = [&](size_t end) {
    line += static_cast<int>(std::count(s.begin() + i, s.begin() + std::min(end, n), '\n'));
    i = std::min(end, n);
  };
  while (i < n) {
    char c = s[i];
    if (c == '/' && i + 1 < n && s[i + 1] == '/') {
      skip_to(s.find('\n', i));
    } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
      size_t end = s.find("*/", i + 2);
      skip_to(end == std::string::npos ? n : end + 2);
    } else if (c == 'R' && i + 1 < n && s[i + 1] == '"' &&
               (i == 0 || !IsWordChar(s[i - 1]) || s[i - 1] == '8')) {
      size_t open = s.find('(', i + 2);
      if (open == std::string::npos) break;
      // The text between the quote and the parenthesis is the delimiter: R"re(a)re" is closed by
      // )re" and nothing shorter.
      std::string close = ")" + s.substr(i + 2, open - i - 2) + "\"";
      size_t end = s.find(close, open);
      if (end == std::string::npos) end = n;
      // Taken before skip_to moves line on, so a literal of several lines is reported where it
      // starts. Its before stays empty, so CheckCodeReferences never takes a raw literal for a
      // node name.
      int at = line;
      std::string text = s.substr(open + 1, end - open - 1);
      skip_to(end + close.size());
      out.push_back({file, at, std::move(text), {}});
    } else if (c == '"' || (c == '\'' && (i == 0 || !IsWordChar(s[i - 1])))) {
      // A quote after a word character, as in 1'000, does not get here. Character literals are
      // stepped over so that '"' opens no string. A backslash takes the next character with it,
      // which can carry j past n, hence the std::min calls below.
      size_t j = i + 1;
      while (j < n && s[j] != c && s[j] != '\n') j += s[j] == '\\' ? 2 : 1;
      if (c == '"') {
        // For Find<Text>(root, "Box" + i); the text is Box, before is everything up to the opening
        // quote and after is " + i);".
        size_t start = s.rfind('\n', i);
        start = start == std::string::npos ? 0 : start + 1;
        size_t stop = std::min(s.find('\n', std::min(j, n)), n);
        out.push_back({file, line, s.substr(i + 1, std::min(j, n) - i - 1), s.substr(start, i - start),
                       j < n ? s.substr(j + 1, stop - j - 1) : std::string()});
      }
      skip_to(j + 1);
    } else {
      if (c == '\n') ++line;
      ++i;
    }
  }
  return out;
}

std::vector<Sourced> CodeLiterals(const fs::path& src) {
  std::vector<Sourced> all;
  for (const auto& file : FilesBelow(src, {".h", ".cpp"})) {
    // Relative to the parent of src, so messages keep the name of the source folder itself.
    auto found = StringLiterals(fs::relative(file, src.parent_path()), Slurp(file));
    all.insert(all.end(), found.begin(), found.end());
  }
  return all;
}

std::set<std::string> SpriteNames(const fs::path& content) {
  std::set<std::string> names;
  std::error_code ec;
  // Exactly one level deep: sprites/battle/box.svg gives "battle/box", while files directly in
  // sprites or in deeper folders are left out.
  for (auto& atlas : fs::directory_iterator(content / "sprites", ec))
    if (atlas.is_directory())
      for (auto& file : fs::directory_iterator(atlas.path()))
        if (file.path().extension() == ".svg")
          names.insert(atlas.path().filename().string() + "/" + file.path().stem().string());
  return names;
}

std::vector<std::string> CheckLayoutSprites(const fs::path& content) {
  std::vector<std::string> errors;
  const auto sprites = SpriteNames(content);
  // The backslash before the last quote keeps the raw string from ending there; the regex reads it
  // as a plain quote.
  const std::regex attribute(R"(\bsprite="([^"]*)\")");
  for (const auto& file : FilesBelow(content, {".xml"})) {
    std::istringstream in(Slurp(file));
    std::string text;
    for (int line = 1; std::getline(in, text); ++line)
      for (std::sregex_iterator m(text.begin(), text.end(), attribute), end; m != end; ++m) {
        std::string name = (*m)[1];
        if (!name.empty() && !sprites.count(name))
          errors.push_back(fmt::format("content/{}:{}: no sprite \"{}\" (content/sprites/{}.svg)",
                                       fs::relative(file, content).generic_string(), line, name, name));
      }
  }
  return errors;
}

// The names of the nodes of every template and layout.
std::set<std::string> NodeNames(const fs::path& content) {
  std::set<std::string> names;
  // The tag part may run over line breaks, so whole files are searched rather than single lines.
  // The pattern holds )" itself, hence the delimiter re.
  const std::regex attribute(R"re(<(?:node|include|part)\b[^>]*\bname="([^"]*)")re");
  for (const auto& file : FilesBelow(content, {".xml"})) {
    std::string text = Slurp(file);
    for (std::sregex_iterator m(text.begin(), text.end(), attribute), end; m != end; ++m)
      names.insert((*m)[1]);
  }
  return names;
}

std::vector<std::string> CheckCodeReferences(const std::vector<Sourced>& literals, const fs::path& content) {
  std::vector<std::string> errors;
  const auto nodes = NodeNames(content);
  // Applied to the code before a literal: the call must stand on the same line, and its first
  // argument may hold no comma or parenthesis.
  const std::regex lookup(R"(\b(RequirePart|OptionalPart|FindDeepTransform|Find<[\w:]+>)\([^,()]*,\s*$)");
  const auto sprites = SpriteNames(content);
  const auto templates = TemplateKeys(content);
  std::set<std::string> atlases;
  for (const auto& s : sprites) atlases.insert(s.substr(0, s.find('/')));
  const std::regex sprite_path(R"(([a-z]+)/([A-Za-z][A-Za-z0-9_]*))");
  const std::regex file_path(R"((layouts|templates|scenes)/[A-Za-z0-9_/]+\.xml)");
  for (const auto& lit : literals) {
    const std::string& text = lit.text;
    std::smatch m;
    if (std::regex_search(lit.before, lookup)) {
      const bool prefix = std::regex_search(lit.after, std::regex(R"(^\s*\+)"));
      // In sorted order the first name not below the text is the match if there is one. With nodes
      // Box and Slot1, "Slot" + i finds Slot1 and passes, but "Slot" alone fails.
      auto it = nodes.lower_bound(text);
      if (it == nodes.end() || (prefix ? it->rfind(text, 0) != 0 : *it != text))
        errors.push_back(
            fmt::format("{}: no layout has a node \"{}{}\"", Where(lit), text, prefix ? "…" : ""));
    } else if (text.rfind(kHotRes, 0) == 0) {
      // back() is valid here because the text begins with kHotRes and so is not empty.
      if (text.back() == '/') continue;                          // a folder that rows' paths go below
      if (text.rfind(kHotRes + "UI/Sprite/", 0) == 0) continue;  // an atlas, named by its sprite folder
      if (text.rfind(kHotRes + "Sounds/", 0) == 0) {
        if (!fs::exists(SoundRecipe(content, text)))
          errors.push_back(
              fmt::format("{}: sound \"{}\" has no recipe {}", Where(lit), text,
                          fs::relative(SoundRecipe(content, text), content.parent_path()).generic_string()));
      } else if (!templates.count(AssetKey(text))) {
        errors.push_back(fmt::format("{}: \"{}\" is no template (no file or root with asset=\"{}\")",
                                     Where(lit), text, kHotRes + AssetKey(text)));
      }
    } else if (std::regex_match(text, m, file_path)) {
      if (!fs::exists(content / text))
        errors.push_back(fmt::format("{}: no file content/{}", Where(lit), text));
    } else if (std::regex_match(text, m, sprite_path) && atlases.count(m[1]) && !sprites.count(text)) {
      // Only text whose first part is an existing atlas gets here, so a literal such as "and/or"
      // is not reported unless there is an atlas named "and".
      errors.push_back(fmt::format("{}: no sprite \"{}\" (content/sprites/{}.svg)", Where(lit), text, text));
    }
  }
  return errors;
}

std::vector<Sourced> ShownTexts(const fs::path& content, const std::vector<Sourced>& literals) {
  std::vector<Sourced> texts;
  auto rel = [&](const fs::path& f) { return "content" / fs::relative(f, content); };
  for (const auto& file : FilesBelow(content / "tables", {".csv"})) {
    std::istringstream in(Slurp(file));
    std::string text;
    // A row is added whole, not split into cells.
    for (int line = 1; std::getline(in, text); ++line) texts.push_back({rel(file), line, text, {}});
  }
  for (const char* folder : {"layouts", "templates", "scenes"})
    for (const auto& file : FilesBelow(content / folder, {".xml"})) {
      std::string source = Slurp(file);
      pugi::xml_document doc;
      if (!doc.load_buffer(source.data(), source.size())) continue;  // pack reports it
      auto line_of = [&](const pugi::xml_node& node) {
        auto at = std::min(source.size(), static_cast<size_t>(std::max<ptrdiff_t>(0, node.offset_debug())));
        return 1 + static_cast<int>(std::count(source.begin(), source.begin() + at, '\n'));
      };
      // An explicit stack replaces recursion. The last child is popped first, so siblings come out
      // in reverse order.
      std::vector<pugi::xml_node> stack{doc.document_element()};
      while (!stack.empty()) {
        pugi::xml_node node = stack.back();
        stack.pop_back();
        if (node.type() == pugi::node_pcdata) texts.push_back({rel(file), line_of(node), node.value(), {}});
        for (auto a : node.attributes()) texts.push_back({rel(file), line_of(node), a.value(), {}});
        for (auto child : node.children()) stack.push_back(child);
      }
    }
  for (const auto& lit : literals)
    if (std::any_of(lit.text.begin(), lit.text.end(),
                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
      texts.push_back(lit);
  return texts;
}

}  // namespace kestrune::pack

namespace kestrune::pack {
namespace {
// A layout naming a sprite no atlas holds shows nothing: that fails the pack.
void PackSpriteReferences(Context& ctx) {
  for (auto& e : CheckLayoutSprites(ctx.content)) ctx.errors.push_back(std::move(e));
}
// Initialising this constant is what calls Register, so the step is added without any other code
// naming it.
const bool registered = Register({"sprites named", PackSpriteReferences});
}  // namespace
}  // namespace kestrune::pack
