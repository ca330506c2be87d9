#pragma once
// Assets by path from the packed data folder. Code names assets by fixed paths, mostly
// without an extension, while table rows name them with one ("UI/Win" and "UI/Win.prefab" are
// one asset). Facilities above this one teach the store their kinds (templates, sprites,
// sounds) by registering a loader; plain text is built in. Loaded assets are cached until
// unloaded; an async load always completes on a later turn of the loop, cached or not.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/async/completion.h"
#include "platform/async/loop.h"
#include "platform/host/log.h"

namespace kestrune::assets {

// A missing or unreadable asset; the message names it.
struct AssetError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// "UI/Win.prefab" → "UI/Win"; a dot in a folder name is not an extension.
std::string_view WithoutExtension(std::string_view path);

struct TextAsset {
  std::string text;
};

class Store {
 public:
  template <class T>
  using Loader = std::function<std::shared_ptr<const T>(Store& store, const std::string& path)>;

  explicit Store(std::filesystem::path root);
  const std::filesystem::path& root() const { return root_; }

  // A leading folder that code paths carry and the data folder does not, dropped from every
  // path ("Game/Res/").
  void AddPathPrefix(std::string prefix) { prefixes_.push_back(std::move(prefix)); }
  // The asset's key: the path without a dropped prefix and without its extension, or the key
  // of the file it is an alias of.
  std::string Key(std::string_view path) const;
  // Lets the asset `alias` (a code path) be read from the file whose key is `file_key`.
  void AddAlias(std::string_view alias, std::string file_key);
  // Reads the aliases the packer collected, one "alias<TAB>file key" a line; a missing file
  // adds none. Throws AssetError for a malformed line.
  void LoadAliases(const std::filesystem::path& index);
  // The file of an asset: the path as given when that file exists, else the key with each
  // extension in turn. Throws AssetError naming the asset when there is none.
  std::filesystem::path Find(std::string_view path, std::initializer_list<std::string_view> extensions) const;
  bool Exists(std::string_view path, std::initializer_list<std::string_view> extensions) const;
  std::string ReadFile(const std::filesystem::path& file) const;

  template <class T>
  void SetLoader(Loader<T> loader) {
    loaders_[typeid(T)] = std::make_shared<Loader<T>>(std::move(loader));
  }

  // Now: from the cache, else loaded and cached. Throws AssetError.
  template <class T>
  std::shared_ptr<const T> Get(std::string_view path) {
    std::string key = Key(path);
    if (auto hit = cache_.find(Slot{typeid(T), key}); hit != cache_.end())
      return std::static_pointer_cast<const T>(hit->second);
    auto it = loaders_.find(typeid(T));
    if (it == loaders_.end()) throw AssetError(fmt::format("no loader for assets of '{}'", key));
    auto asset = (*std::static_pointer_cast<Loader<T>>(it->second))(*this, std::string(path));
    cache_[Slot{typeid(T), key}] = asset;
    return asset;
  }
  // Later: completes on the next turn of the loop, never inside this call. A failure is
  // logged and fails the completion.
  template <class T>
  async::Completion<std::shared_ptr<const T>> Load(std::string_view path) {
    async::Completion<std::shared_ptr<const T>> done;
    async::Current().Post(
        [this, alive = std::weak_ptr<bool>(alive_), done, path = std::string(path)]() mutable {
          if (alive.expired()) return done.Fail(fmt::format("asset store closed while loading '{}'", path));
          try {
            done.Set(Get<T>(path));
          } catch (const std::exception& e) {
            log::Error("{}", e.what());
            done.Fail(std::current_exception());
          }
        });
    return done;
  }
  bool Cached(std::type_index type, std::string_view path) const {
    return cache_.count(Slot{type, Key(path)}) > 0;
  }

  void Unload(std::type_index type, std::string_view path) { cache_.erase(Slot{type, Key(path)}); }
  // Drops the cached assets nobody else holds.
  void ReleaseUnused();
  size_t CachedCount() const { return cache_.size(); }

 private:
  struct Slot {
    std::type_index type;
    std::string key;
    bool operator==(const Slot& o) const { return type == o.type && key == o.key; }
  };
  struct SlotHash {
    size_t operator()(const Slot& s) const { return s.type.hash_code() ^ std::hash<std::string>()(s.key); }
  };

  std::string PlainKey(std::string_view path) const;

  std::filesystem::path root_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<std::string> prefixes_;
  std::unordered_map<std::string, std::string> aliases_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> loaders_;
  std::unordered_map<Slot, std::shared_ptr<const void>, SlotHash> cache_;
};

// The store of the running game; a test installs its own.
Store& Current();
bool HasCurrent();
class StoreOverride {
 public:
  explicit StoreOverride(Store& s);
  ~StoreOverride();
  StoreOverride(const StoreOverride&) = delete;
  StoreOverride& operator=(const StoreOverride&) = delete;

 private:
  Store* previous_;
};

}  // namespace kestrune::assets
