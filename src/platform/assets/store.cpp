/*
 * Turns asset paths into keys and keys into files under the root, and reads them. A path loses its
 * prefix and extension, may be redirected by an alias, and is then tried with a list of
 * extensions. The store in use is a plain global pointer that StoreOverride swaps and restores.
 */
#include "platform/assets/store.h"

#include <fstream>
#include <sstream>

namespace kestrune::assets {

std::string_view WithoutExtension(std::string_view path) {
  auto slash = path.rfind('/');
  auto dot = path.rfind('.');
  // The dot must come after the last slash: "v1.2/Win" stays whole.
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash))
    path = path.substr(0, dot);
  return path;
}

Store::Store(std::filesystem::path root) : root_(std::move(root)) {
  SetLoader<TextAsset>([](Store& store, const std::string& path) {
    auto text = std::make_shared<TextAsset>();
    // With no extension in the path, the order decides: a .txt file wins over a .json of the same
    // key.
    text->text = store.ReadFile(store.Find(path, {".txt", ".json", ".csv", ".xml"}));
    return text;
  });
}

std::string Store::Key(std::string_view path) const {
  std::string key = PlainKey(path);
  // One step only; the resulting key is not looked up as an alias again.
  if (auto it = aliases_.find(key); it != aliases_.end()) return it->second;
  return key;
}

std::string Store::PlainKey(std::string_view path) const {
  // The first matching prefix is dropped and the search stops. With "Game/Res/" registered,
  // "Game/Res/UI/Win.prefab" becomes "UI/Win".
  for (auto& p : prefixes_)
    if (path.substr(0, p.size()) == p) {
      path.remove_prefix(p.size());
      break;
    }
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  auto slash = path.rfind('/');
  auto dot = path.rfind('.');
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash))
    path = path.substr(0, dot);
  return std::string(path);
}

void Store::AddAlias(std::string_view alias, std::string file_key) {
  // The alias is normalised without following existing aliases, so adding it again replaces its
  // target. The file key is stored as given and must already lack prefix and extension.
  aliases_[PlainKey(alias)] = std::move(file_key);
}

void Store::LoadAliases(const std::filesystem::path& index) {
  std::ifstream in(index);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty()) continue;
    auto tab = line.find('\t');
    // Both sides of the tab must be non-empty. Aliases from earlier lines stay added when this
    // throws.
    if (tab == std::string::npos || tab == 0 || tab + 1 == line.size())
      throw AssetError(fmt::format("{}:{}: expected 'alias<TAB>file'", index.string(), number));
    AddAlias(line.substr(0, tab), line.substr(tab + 1));
  }
}

std::filesystem::path Store::Find(std::string_view path,
                                  std::initializer_list<std::string_view> extensions) const {
  std::string key = Key(path);
  std::string given(path);
  for (auto& p : prefixes_)
    if (given.rfind(p, 0) == 0) given.erase(0, p.size());
  std::error_code ec;
  // A path differing from its key has an extension or an alias; an exact file then wins over both.
  // The error code keeps a failed file check from throwing.
  if (!key.empty() && given != key && std::filesystem::is_regular_file(root_ / given, ec))
    return root_ / given;
  for (auto ext : extensions) {
    auto file = root_ / (key + std::string(ext));
    if (!key.empty() && std::filesystem::is_regular_file(file, ec)) return file;
  }
  throw AssetError(fmt::format("asset not found: '{}'", path));
}

bool Store::Exists(std::string_view path, std::initializer_list<std::string_view> extensions) const {
  try {
    Find(path, extensions);
    return true;
  } catch (const AssetError&) {
    return false;
  }
}

std::string Store::ReadFile(const std::filesystem::path& file) const {
  // Binary mode keeps line endings and bytes unchanged.
  std::ifstream in(file, std::ios::binary);
  if (!in) throw AssetError(fmt::format("cannot read asset file '{}'", file.string()));
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void Store::ReleaseUnused() {
  // A count of 1 means the cache is the sole owner. An asset held by another cached asset may need
  // a further call.
  std::erase_if(cache_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

namespace {
Store* g_current = nullptr;
}

Store& Current() {
  if (!g_current) throw AssetError("no asset store is in use");
  return *g_current;
}
bool HasCurrent() { return g_current != nullptr; }
// Overrides nest, so they must end in reverse order, and the store must outlive its override.
StoreOverride::StoreOverride(Store& s) : previous_(g_current) { g_current = &s; }
StoreOverride::~StoreOverride() { g_current = previous_; }

}  // namespace kestrune::assets
