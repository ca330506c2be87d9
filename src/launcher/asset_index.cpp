/*
 * Finds layout templates by the asset path written in them rather than by their file name. Scan
 * reads the XML files under the data folder into a map from asset path to relative file, and
 * UseGameAssets gives the store a template loader that consults this map first.
 */
#include "launcher/asset_index.h"

#include <pugixml.hpp>

#include <algorithm>

#include "platform/scene/template.h"

namespace kestrune::launcher {
namespace fs = std::filesystem;

AssetIndex AssetIndex::Scan(const fs::path& data, std::vector<std::string>* errors) {
  AssetIndex index;
  std::vector<fs::path> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(data, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".xml") files.push_back(it->path());
  // Directory order is unspecified; sorting makes the same file win on each run when two claim one
  // asset.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str())) continue;  // the template loader names the fault when it is used
    pugi::xml_node top = doc.document_element();
    if (std::string_view(top.name()) != "template") continue;
    std::string asset = top.attribute("asset").value();
    if (asset.empty()) continue;
    std::string rel = fs::relative(file, data).generic_string();
    // The first file keeps the asset. If a.xml and b.xml both claim it, a.xml stays and the error
    // names b.xml as the newcomer.
    auto [at, added] = index.files_.try_emplace(asset, rel);
    if (!added && errors) errors->push_back(rel + ": asset '" + asset + "' is " + at->second + " already");
  }
  return index;
}

std::string AssetIndex::FileOf(const std::string& key) const {
  auto it = files_.find(key);
  // An empty text means the asset is not indexed.
  return it == files_.end() ? std::string() : it->second;
}

void UseGameAssets(assets::Store& store, AssetIndex index) {
  store.AddPathPrefix(kAssetPrefix);
  // The loader owns the index, so the map lives as long as the loader does.
  store.SetLoader<scene::Template>([index = std::move(index)](assets::Store& s, const std::string& path) {
    std::string mapped = index.FileOf(s.Key(path));
    // An asset without an entry is looked for by its own path, with .xml as the extension to try.
    fs::path file = mapped.empty() ? s.Find(path, {".xml"}) : s.root() / mapped;
    auto reader = [&s](const std::string& include) { return s.ReadFile(s.Find(include, {".xml"})); };
    return scene::Template::Parse(fs::relative(file, s.root()).generic_string(), s.ReadFile(file), reader);
  });
}

}  // namespace kestrune::launcher
