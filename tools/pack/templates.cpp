// Checks every template and style file under content/ and copies them, checked, to the
// game's data folder. The game reads them as they stand. A template whose root carries
// asset="…" is also found under that path (the one the code asks for): the pairs go to
// assets.index.
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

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

// The asset key of a code path: no leading folder of the game's, no extension.
std::string AssetKey(std::string path) {
  const std::string prefix = "Assets/Res/HotRes/";
  if (path.rfind(prefix, 0) == 0) path.erase(0, prefix.size());
  auto slash = path.rfind('/');
  auto dot = path.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
  return path;
}

void Run(Context& ctx) {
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
        scene::Template::Parse(rel, text, reader);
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

const bool registered = Register({"templates", Run});

}  // namespace
}  // namespace kestrune::pack
