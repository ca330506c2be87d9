#pragma once
// The game names its templates by the paths it has always used ("Assets/Res/HotRes/UI/…/
// MessageWin", a table row's "…/Turret_Gun.prefab"); our layouts live where their subject puts
// them. A layout says which asset it is with an `asset` attribute on its <template> element,
// written as the path after the asset prefix and without an extension. The index maps those
// names onto the files of the data folder; a name it does not hold is looked up as a file path.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/assets/store.h"

namespace kestrune::launcher {

// Dropped from every asset path: the folder the game's asset paths start with.
inline constexpr const char* kAssetPrefix = "Assets/Res/HotRes/";

class AssetIndex {
 public:
  // Reads the <template> element of every XML file under `data`. Two files claiming one asset
  // are reported in `errors`; the first in path order keeps it.
  static AssetIndex Scan(const std::filesystem::path& data, std::vector<std::string>* errors = nullptr);

  // The data-relative file of an asset key, or empty.
  std::string FileOf(const std::string& key) const;
  size_t size() const { return files_.size(); }

 private:
  std::map<std::string, std::string> files_;  // asset key -> data-relative file
};

// Sets up `store` for the game's asset paths: drops the prefix and loads templates through
// the index, then by file path. The index is copied into the loader.
void UseGameAssets(assets::Store& store, AssetIndex index);

}  // namespace kestrune::launcher
