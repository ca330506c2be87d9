// Checks every template and style file under content/ and copies them, checked, to the
// game's data folder. The game reads them as they stand. A template whose root carries
// asset="…" is also found under that path (the one the code asks for): the pairs go to
// assets.index.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "pack/components.h"
#include "pack/pack.h"
#include "platform/scene/template.h"

namespace kestrune::pack {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

struct Root {
  std::string name;   // "" when the file is not well-formed (the parse then says why)
  std::string asset;  // the path the code asks for, if any
};

Root ReadRoot(const std::string& text) {
  pugi::xml_document doc;
  if (!doc.load_buffer(text.data(), text.size())) return {};
  auto el = doc.document_element();
  return {el.name(), el.attribute("asset").value()};
}

// What a template that does not parse would answer to, read from its opening tag: the
// templates step reports the file itself, and the tables that name it stay quiet.
Root ReadBrokenRoot(const std::string& text) {
  static const std::regex opening(R"re(<template\b([^>]*))re");
  static const std::regex asset(R"re(\basset="([^"]*)")re");
  std::smatch tag, path;
  if (!std::regex_search(text, tag, opening)) return {};
  const std::string attrs = tag[1];
  return {"template", std::regex_search(attrs, path, asset) ? path[1].str() : ""};
}

// Component elements the game does not know, as "file:line: what".
void CheckComponents(const scene::TemplateNode& node, std::vector<std::string>& errors) {
  for (const auto& [element, attrs] : node.components)
    if (!ComponentElements().count(element))
      errors.push_back(
          fmt::format("content/{}:{}: no component is called <{}>", attrs.file(), attrs.line(), element));
  for (const auto& child : node.children) CheckComponents(child, errors);
}

}  // namespace

std::string AssetKey(std::string path) {
  const std::string prefix = "Assets/Res/HotRes/";
  if (path.rfind(prefix, 0) == 0) path.erase(0, prefix.size());
  auto slash = path.rfind('/');
  auto dot = path.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
  return path;
}

std::set<std::string> TemplateKeys(const fs::path& content) {
  std::set<std::string> keys;
  for (auto& entry : fs::recursive_directory_iterator(content)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
    const std::string text = Read(entry.path());
    Root top = ReadRoot(text);
    if (top.name.empty()) top = ReadBrokenRoot(text);
    if (top.name != "template") continue;
    keys.insert(fs::relative(entry.path(), content).replace_extension().generic_string());
    if (!top.asset.empty()) keys.insert(AssetKey(top.asset));
  }
  return keys;
}

void PackTemplates(Context& ctx) {
  auto reader = [&ctx](const std::string& path) {
    fs::path file = ctx.content / path;
    if (!fs::is_regular_file(file)) throw std::runtime_error("no such file");
    return Read(file);
  };
  std::vector<fs::path> files;
  for (auto& entry : fs::recursive_directory_iterator(ctx.content))
    if (entry.is_regular_file() && entry.path().extension() == ".xml") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::map<std::string, std::string> aliases;  // asset key -> file key
  for (auto& file : files) {
    std::string rel = fs::relative(file, ctx.content).generic_string();
    std::string text = Read(file);
    Root top = ReadRoot(text);
    const std::string& root = top.name;
    if (root != "template" && root != "styles" && !root.empty()) continue;  // another step's file
    try {
      if (root == "styles")
        scene::Template::Parse("(style check)", "<template><styles src=\"" + rel + "\"/><node/></template>",
                               reader);
      else
        CheckComponents(scene::Template::Parse(rel, text, reader)->root(), ctx.errors);
    } catch (const std::exception& e) {
      ctx.errors.push_back("content/" + std::string(e.what()));
      continue;
    }
    if (!top.asset.empty()) {
      std::string file_key = fs::path(rel).replace_extension().generic_string();
      auto [it, added] = aliases.emplace(AssetKey(top.asset), file_key);
      if (!added)
        ctx.Error(file, 1, "asset \"" + top.asset + "\" is already the path of " + it->second + ".xml");
    }
    fs::path out = ctx.out / rel;
    fs::create_directories(out.parent_path());
    std::ofstream(out, std::ios::binary) << text;
  }
  std::ofstream index(ctx.out / "assets.index", std::ios::binary);
  for (auto& [alias, file_key] : aliases) index << alias << '\t' << file_key << '\n';
}

namespace {
const bool registered = Register({"templates", PackTemplates});
}  // namespace
}  // namespace kestrune::pack
