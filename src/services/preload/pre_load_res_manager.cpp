/*
 * Loads a fixed list of assets in sequence and hands them out from two maps. Init runs Preload in
 * the scope; it fills atlasDic and gameObjDic, counts the loads and dispatches progress, and the
 * lookups read only those maps. The maps use different keys: atlases the full path exactly as
 * listed in altasPath, templates the store's key for a path. GetGameObjectAsync adds templates to
 * the same map through Fetch, so a later GetGameObject finds them.
 */
#include "services/preload/pre_load_res_manager.h"

#include <map>

#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/audio/mixer.h"
#include "services/sound/sound_def.h"

namespace kestrune {

// The order matters: GetItemSprite takes the first entry and GetCommonSprite the second.
const std::array<std::string_view, 3> PreLoadResManager::altasPath{
    "Assets/Res/HotRes/UI/Sprite/Sp_Item/Items_altas",
    "Assets/Res/HotRes/UI/Sprite/Sp_Common/Common_atlas",
    "Assets/Res/HotRes/UI/Sprite/Sp_Battlefield/BattlefieldWin_atlas",
};

const std::array<std::string_view, 23> PreLoadResManager::gameObjPath{
    GameDef::ButLevelPrefab,      GameDef::GuideWin,
    GameDef::MessageTipsPrefab,   GameDef::MessageBoxPrefab,
    GameDef::ItemPrefab,          GameDef::ItemPrefab2,
    GameDef::RewardItemPrefab,    GameDef::SkillListItemPrefab,
    GameDef::SkillItemPrefab,     GameDef::TurretItemPrefab,
    GameDef::SpaceShipItemPrefab, GameDef::StationListItemPrefab,
    GameDef::DamageNumPrefab,     GameDef::UIBloodPrefab,
    GameDef::DropItemPrefab,      GameDef::LaserBullet,
    GameDef::Laserflare,          GameDef::Lasermuzzle,
    GameDef::BulletRayPrefab,     GameDef::RayMuzzle,
    GameDef::PhalanxBullet,       GameDef::Phalanxmuzzle,
    GameDef::Explosion_003,
};

const std::array<std::string_view, 1> PreLoadResManager::asyncGameObjPath{GameDef::EvolveWin};

PreLoadResManager::PreLoadResManager(assets::Store& store) : store_(store) {}

std::string PreLoadResManager::AtlasAsset(std::string_view path) {
  // The atlases the code names, by the sprite folders that make them.
  static const std::map<std::string_view, std::string_view> folders{
      {"Items_altas", "items"}, {"Common_atlas", "kit"}, {"BattlefieldWin_atlas", "battle"}};
  // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path is the name.
  std::string_view name = path.substr(path.rfind('/') + 1);
  auto it = folders.find(name);
  // A name outside the table is used unchanged as the asset name.
  return std::string(it == folders.end() ? name : it->second);
}

void PreLoadResManager::Init() { scope_.Run(Preload()); }

Task<> PreLoadResManager::Preload() {
  bLoadFinish = false;
  LoadNum = 0;
  // 3 atlases, 23 templates and 1 for the click sound make 27; the sound raises no event, so the
  // first progress reads 2 of 27.
  ResCount = static_cast<int32_t>(altasPath.size() + gameObjPath.size()) + 1;
  realtime_ = async::Current().RealTime();

  co_await store_.Load<audio::Clip>(SoundAsset(SoundDef::UIClickSound));
  ++LoadNum;
  for (auto path : altasPath) {
    log::Debug("preload={}", path);
    // The right side finishes before the map entry is made, so a load that is running or has
    // failed leaves no null atlas for GetSprite to follow.
    atlasDic[std::string(path)] = co_await store_.Load<render::Atlas>(AtlasAsset(path));
    ++LoadNum;
    EventMgr::Dispatch(EventDefine::PreLoadResProgress, ResCount, LoadNum);
  }
  for (auto path : gameObjPath) {
    gameObjDic[store_.Key(path)] = co_await store_.Load<scene::Template>(path);
    ++LoadNum;
    EventMgr::Dispatch(EventDefine::PreLoadResProgress, ResCount, LoadNum);
  }
  // Set before the event, so its listeners already see true.
  bLoadFinish = true;
  EventMgr::Dispatch(EventDefine::PreLoadResOK);

  // Loaded after PreLoadResOK, so a listener of that event may not find these yet.
  for (auto path : asyncGameObjPath)
    gameObjDic[store_.Key(path)] = co_await store_.Load<scene::Template>(path);
  log::Info("Asyncload time={}", async::Current().RealTime() - realtime_);
}

const render::Sprite* PreLoadResManager::GetSprite(std::string_view key, std::string_view png_name) const {
  auto it = atlasDic.find(key);
  return it == atlasDic.end() ? nullptr : it->second->Find(std::string(png_name));
}

const render::Sprite* PreLoadResManager::GetItemSprite(std::string_view name) const {
  return name.empty() ? nullptr : GetSprite(altasPath[0], name);
}

const render::Sprite* PreLoadResManager::GetCommonSprite(std::string_view name) const {
  return name.empty() ? nullptr : GetSprite(altasPath[1], name);
}

const render::Sprite* PreLoadResManager::GetCardSprite(int32_t type, int32_t card_id) const {
  return GetItemSprite((type == 0 ? "Item_" : "Card_") + std::to_string(card_id));
}

PreLoadResManager::TemplateRef PreLoadResManager::GetGameObject(std::string_view name) const {
  auto it = gameObjDic.find(store_.Key(name));
  return it == gameObjDic.end() ? nullptr : it->second;
}

async::Completion<PreLoadResManager::TemplateRef> PreLoadResManager::GetGameObjectAsync(
    std::string_view name) {
  async::Completion<TemplateRef> done;
  if (auto kept = GetGameObject(name)) {
    done.Set(kept);
    return done;
  }
  // The name is copied because the view may end before the load does. Requests for one template
  // made before the first load ends each start their own Fetch.
  scope_.Run(Fetch(std::string(name), done));
  return done;
}

Task<> PreLoadResManager::Fetch(std::string path, async::Completion<TemplateRef> done) {
  try {
    auto loaded = co_await store_.Load<scene::Template>(path);
    gameObjDic[store_.Key(path)] = loaded;
    done.Set(loaded);
  } catch (...) {
    // Nothing is kept on failure, so the next request tries the load again.
    done.Fail(std::current_exception());  // the store has logged what was missing
  }
}

void PreLoadResManager::PreloadObject(std::string_view path) { (void)store_.Load<scene::Template>(path); }

}  // namespace kestrune
