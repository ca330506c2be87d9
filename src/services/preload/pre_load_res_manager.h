#pragma once
// Keeps the assets the game uses all the time: three sprite atlases and 23 object templates,
// loaded one at a time in the background while the start window shows, and kept for the whole
// run so that cells, damage numbers and effects are copied without a load. Lookups never
// wait; GetGameObjectAsync loads a template that was not preloaded and keeps it too.
//
// Templates are kept by asset key, the path without its extension, so a table row's
// "…/ItemPrefab1.prefab" finds the template preloaded as "…/ItemPrefab1".
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/store.h"
#include "platform/async/completion.h"
#include "platform/async/scope.h"
#include "platform/render/atlas.h"
#include "platform/scene/template.h"

namespace kestrune {

class PreLoadResManager {
 public:
  using TemplateRef = std::shared_ptr<const scene::Template>;

  static const std::array<std::string_view, 3> altasPath;
  static const std::array<std::string_view, 23> gameObjPath;
  static const std::array<std::string_view, 1> asyncGameObjPath;

  // Loads nothing until Init.
  explicit PreLoadResManager(assets::Store& store);

  // Starts the background preload and returns at once. The click sound, each atlas and each
  // template load in turn; PreLoadResProgress follows every atlas and template, then
  // PreLoadResOK. A failed load ends the preload there: PreLoadResOK never comes.
  void Init();

  bool bLoadFinish = false;
  int32_t ResCount = 0;
  int32_t LoadNum = 0;

  // The sprite of that name in the atlas loaded under `key`; nullptr when either is missing.
  const render::Sprite* GetSprite(std::string_view key, std::string_view png_name) const;
  const render::Sprite* GetItemSprite(std::string_view name) const;
  const render::Sprite* GetCommonSprite(std::string_view name) const;
  // A relic card's icon: "Item_<id>" for type 0, else "Card_<id>", from the item atlas.
  const render::Sprite* GetCardSprite(int32_t type, int32_t card_id) const;
  template <class CardRow>
  const render::Sprite* GetCardSprite(const CardRow& rcard) const {
    return GetCardSprite(rcard.Type, rcard.CardId);
  }

  // A kept template, or nullptr; never loads.
  TemplateRef GetGameObject(std::string_view name) const;
  // A kept template at once, else loads and keeps it. Fails with the store's error.
  async::Completion<TemplateRef> GetGameObjectAsync(std::string_view name);
  // Warms the store's cache with a template; keeps nothing here.
  void PreloadObject(std::string_view path);

  // The atlas a path stands for: the sprite folder behind its last part ("…/Sp_Item/Items_altas"
  // is the atlas "items").
  static std::string AtlasAsset(std::string_view path);

 private:
  Task<> Preload();
  Task<> Fetch(std::string path, async::Completion<TemplateRef> done);

  assets::Store& store_;
  double realtime_ = 0;
  std::map<std::string, std::shared_ptr<const render::Atlas>, std::less<>> atlasDic;
  std::map<std::string, TemplateRef, std::less<>> gameObjDic;  // by asset key
  Scope scope_;
};

}  // namespace kestrune
