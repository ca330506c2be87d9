// Checks every template and style file under content/ and copies them, checked, to the
// game's data folder. The game reads them as they stand.
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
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

// The root element's name, or "" when the file is not well-formed (the parse then says why).
std::string RootName(const std::string& text) {
  pugi::xml_document doc;
  if (!doc.load_buffer(text.data(), text.size())) return "";
  return doc.document_element().name();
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
  for (auto& file : files) {
    std::string rel = fs::relative(file, ctx.content).generic_string();
    std::string text = Read(file);
    std::string root = RootName(text);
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
    fs::path out = ctx.out / rel;
    fs::create_directories(out.parent_path());
    std::ofstream(out, std::ios::binary) << text;
  }
}

const bool registered = Register({"templates", Run});

}  // namespace
}  // namespace kestrune::pack
