/*
 * Runs PreLoadResManager on a temporary data folder and checks what it keeps, what it reports on
 * the bus and where it stops after a failure. The fixture writes a tiny file for each entry in the
 * manager's own atlas and template lists, so the folder follows those lists when they change.
 * Progress and completion events go into one list, which lets the tests check their order. A test
 * calls Init and then pumps frames for the loading to move on.
 */
#include "services/preload/pre_load_res_manager.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "fixture.h"
#include "platform/audio/pcm.h"
#include "platform/framework/mixer_sounds.h"
#include "platform/framework/sprite_assets.h"
#include "platform/scene/template_assets.h"

namespace kestrune {
namespace {

// Answers 1 to each Create and drops the pixels, so atlases load without a graphics device.
struct NoTextures : render::Textures {
  render::TextureId Create(int, int, const uint8_t*, bool) override { return 1; }
  void Update(render::TextureId, int, int, int, int, const uint8_t*) override {}
  void Destroy(render::TextureId) override {}
};

// Asset paths carry this prefix but the files on disk do not: WriteTemplate cuts it off and the
// store is told about it.
constexpr std::string_view kPrefix = "Assets/Res/HotRes/";

// A data folder holding everything the preload asks for.
struct PreloadTest : testing_support::ServiceTest {
  // Must stay above clips and mgr, which are built from it. The root folder path comes from the
  // base class and so exists already.
  assets::Store store{root};
  NoTextures textures;
  audio::Mixer mixer{audio::Mixer::Output::Silent};
  framework::MixerSounds clips{mixer, store};
  PreLoadResManager mgr{store};
  std::vector<std::string> events;

  PreloadTest() {
    store.AddPathPrefix(std::string(kPrefix));
    scene::UseTemplates(store);
    framework::UseSprites(store, textures);
    Write("sounds/UI/btn_click.wav", audio::EncodeWav(audio::Pcm{44100, 1, {0, 100, 0}}));
    for (auto path : PreLoadResManager::altasPath) WriteAtlas(PreLoadResManager::AtlasAsset(path));
    for (auto path : PreLoadResManager::gameObjPath) WriteTemplate(path);
    for (auto path : PreLoadResManager::asyncGameObjPath) WriteTemplate(path);
    // Stored as total/loaded, so "27/8" means 8 of 27.
    Listen(listen, EventDefine::PreLoadResProgress, [this](int32_t total, int32_t loaded) {
      events.push_back(std::to_string(total) + "/" + std::to_string(loaded));
    });
    Listen(listen, EventDefine::PreLoadResOK, [this] { events.push_back("ok"); });
  }
  // Cuts by length without comparing, so the path must start with kPrefix. For example,
  // Assets/Res/HotRes/UI/CommonPrefab/ItemPrefab1 becomes UI/CommonPrefab/ItemPrefab1.xml with a
  // node named ItemPrefab1.
  void WriteTemplate(std::string_view path) {
    std::string rel(path.substr(kPrefix.size()));
    Write(rel + ".xml", "<template><node name=\"" + rel.substr(rel.rfind('/') + 1) + "\"/></template>");
  }
  // Each atlas is a 4x4 image holding the same two 2x2 sprites. The folder is created here because
  // SDL_image writes the picture directly, without going through Write.
  void WriteAtlas(const std::string& name) {
    std::filesystem::create_directories(root / "atlases");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    IMG_SavePNG(s, (root / "atlases" / (name + ".png")).string().c_str());
    SDL_FreeSurface(s);
    Write("atlases/" + name + ".json",
          R"({"sprites": {"Item_12": {"x": 0, "y": 0, "w": 2, "h": 2, "border": [0, 0, 0, 0]},
                          "Card_12": {"x": 2, "y": 0, "w": 2, "h": 2, "border": [0, 0, 0, 0]}}})");
  }
};

TEST_F(PreloadTest, LoadsInTurnWithProgressThenReportsTheEnd) {
  log::ResetErrorCount();
  mgr.Init();
  // Init has returned but no frame has run, so no sprite is there yet.
  EXPECT_EQ(mgr.GetItemSprite("Item_12"), nullptr);
  ASSERT_TRUE(RunUntil([&] { return mgr.GetGameObject(GameDef::EvolveWin) != nullptr; }));
  EXPECT_TRUE(mgr.bLoadFinish);
  // 26 progress events and the final "ok". The count starts at 2, so event i reads i + 2, from
  // 27/2 up to 27/27.
  ASSERT_EQ(events.size(), 27u);
  EXPECT_EQ(events.front(), "27/2");
  EXPECT_EQ(events[25], "27/27");
  EXPECT_EQ(events.back(), "ok");
  for (size_t i = 0; i < 26; ++i) EXPECT_EQ(events[i], "27/" + std::to_string(i + 2));

  EXPECT_NE(mgr.GetItemSprite("Item_12"), nullptr);
  EXPECT_NE(mgr.GetCommonSprite("Card_12"), nullptr);
  EXPECT_EQ(mgr.GetItemSprite(""), nullptr);
  EXPECT_EQ(mgr.GetItemSprite("Item_13"), nullptr);
  EXPECT_EQ(mgr.GetSprite("Assets/Res/HotRes/UI/Sprite/Nowhere", "Item_12"), nullptr);
  // A local type is enough: GetCardSprite needs just these two members.
  struct Card {
    int Type, CardId;
  };
  // Type 0 picks the Item_ name and type 2 the Card_ name, both from the item atlas.
  EXPECT_EQ(mgr.GetCardSprite(Card{0, 12}), mgr.GetItemSprite("Item_12"));
  EXPECT_EQ(mgr.GetCardSprite(Card{2, 12}), mgr.GetItemSprite("Card_12"));
  // The failed lookups above return null without logging an error.
  EXPECT_EQ(log::ErrorCount(), 0);
}

TEST_F(PreloadTest, AFailedLoadStopsThePreloadAndKeepsWhatCameBefore) {
  // The fixture has already written this file, so removing it before Init makes one load fail
  // midway.
  std::filesystem::remove(root / "UI/CommonPrefab/ItemPrefab1.xml");
  log::ResetErrorCount();
  mgr.Init();
  // A fixed time, since the finish that RunUntil could wait for does not come.
  Frames(5);
  EXPECT_FALSE(mgr.bLoadFinish);
  // Seven assets loaded, and the count runs one ahead: 7 + 1 = 8.
  EXPECT_EQ(events.back(), "27/8");  // three atlases and four templates before it
  EXPECT_EQ(std::count(events.begin(), events.end(), "ok"), 0);
  EXPECT_NE(mgr.GetGameObject(GameDef::MessageBoxPrefab), nullptr);
  // Its file exists, but it comes after the failed one and is not reached.
  EXPECT_EQ(mgr.GetGameObject(GameDef::ItemPrefab2), nullptr);
  EXPECT_GT(log::ErrorCount(), 0);
  log::ResetErrorCount();
}

TEST_F(PreloadTest, TemplatesAreFoundWithOrWithoutTheirExtension) {
  mgr.Init();
  ASSERT_TRUE(RunUntil([&] { return mgr.bLoadFinish; }));
  auto plain = mgr.GetGameObject(GameDef::ItemPrefab);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(mgr.GetGameObject(std::string(GameDef::ItemPrefab) + ".prefab"), plain);

  // Already kept: complete at once, the same template.
  auto kept = mgr.GetGameObjectAsync(std::string(GameDef::ItemPrefab) + ".prefab");
  // Done before any frame is pumped, so a kept template costs no wait.
  ASSERT_TRUE(kept.Done());
  EXPECT_EQ(kept.Value(), plain);

  // Not preloaded: the lookup finds nothing until an awaited load keeps it.
  Write("Weapons/Turret/Gun.xml", "<template><node name=\"Gun\"/></template>");
  std::string row_path = "Assets/Res/HotRes/Weapons/Turret/Gun.prefab";
  EXPECT_EQ(mgr.GetGameObject(row_path), nullptr);
  auto loading = mgr.GetGameObjectAsync(row_path);
  EXPECT_FALSE(loading.Done());
  ASSERT_TRUE(RunUntil([&] { return loading.Done(); }));
  ASSERT_FALSE(loading.Failed());
  // Asked for with the extension and found without it: both spellings lead to the same kept
  // template.
  EXPECT_EQ(mgr.GetGameObject("Assets/Res/HotRes/Weapons/Turret/Gun"), loading.Value());
  EXPECT_EQ(loading.Value()->root().attributes.String("name"), "Gun");

  log::ResetErrorCount();
  auto missing = mgr.GetGameObjectAsync("Assets/Res/HotRes/Weapons/Turret/None");
  ASSERT_TRUE(RunUntil([&] { return missing.Done(); }));
  // A failed load ends as done and failed, and leaves nothing behind for later lookups.
  EXPECT_TRUE(missing.Failed());
  EXPECT_EQ(mgr.GetGameObject("Assets/Res/HotRes/Weapons/Turret/None"), nullptr);
  log::ResetErrorCount();
}

}  // namespace
}  // namespace kestrune
