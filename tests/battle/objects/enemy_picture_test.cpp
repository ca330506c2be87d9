// Pictures of the enemies for a look, drawn with the software renderer as the game draws
// them: the approach from the top view with the swarm, the bosses, blasts, hit numbers, boss
// bars and drop icons (kestrune_enemies_battle.png in the temporary folder), a close line-up
// of every boss, treasure and fortress hull (kestrune_enemies_lineup.png), and the run's store
// over the battle (kestrune_enemies_store.png), a boss breaking up
// (kestrune_enemies_boss_death.png) and a fortress falling (kestrune_enemies_fortress_death.png).
#include <deque>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "battle/objects/enemies/enemy_objects.h"
#include "battle/objects/entities/timed_effect.h"
#include "battle_fixture.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/ui_extension.h"
#include "launcher/sprite_bridge.h"
#include "platform/ecs/transform.h"
#include "platform/framework/forms.h"
#include "platform/host/paths.h"
#include "platform/render/atlas.h"
#include "platform/render/components/model_view.h"
#include "platform/render/components/scene_drawer.h"
#include "platform/render/gl_window.h"
#include "platform/render/renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/template.h"
#include "platform/tween/tween.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/components.h"
#include "platform/widgets/interface.h"
#include "platform/widgets/text/font.h"
#include "services/preload/pre_load_res_manager.h"
#include "ui/battle/battle_windows.h"
#include "ui/battle/damage_num_manager.h"
#include "ui/battle/drop_item_manager.h"
#include "ui/battle/overlay_space.h"

namespace kestrune::battle {
namespace {

using testing_support::BattleFixture;
namespace fs = std::filesystem;
// Window, camera and screenshot share this size. It is half the interface canvas of 1080 by 1920
// each way, which is why the canvas is drawn at 0.5.
constexpr glm::ivec2 kSize{540, 960};

// Members are built in the order they are declared, and later ones lean on earlier ones: the text
// engine takes the renderer's textures, the runner override takes the runner, and the forms take
// the canvas node and the helper. Keep that order when adding members.
struct EnemyPictures : BattleFixture {
  render::testing::GlWindow window{kSize.x, kSize.y};
  render::Renderer renderer;
  // A deque leaves the atlases already loaded at their addresses when another is appended, which a
  // vector would not promise.
  std::deque<render::Atlas> atlases;
  widgets::TextEngine text{widgets::Font::OpenDefault(), &renderer.textures(), 0.5f};
  widgets::Interface screen;
  tween::Runner runner;
  tween::RunnerOverride useRunner{runner};
  CustomUIFormHelper formHelper;
  scene::Node* ui = stage.NewRoot("Canvas");
  framework::Forms forms{*ui, formHelper};
  scene::Camera* camera = nullptr;

  EnemyPictures() {
    runSimulation = false;
    models.Upload(renderer);
    widgets::RegisterComponents();
    for (const char* name : {"items", "kit", "battle"}) {
      std::string why;
      EXPECT_TRUE(atlases.emplace_back().Load(Data() / "atlases", name, renderer.textures(), why)) << why;
      launcher::AddAtlasSprites(name, atlases.back(), widgets::Sprites());
    }
    ui->Add<widgets::Canvas>().size = {1080, 1920};
    UIExtension::Use(&forms);
    UIExtension::AddGroups(forms);
    screen.AddRoot(ui);
    // No world is made current here, so the question whether the battle runs is answered with yes
    // for every picture.
    EntityExtension::WorldRun = [] { return true; };
    scene::Node* cam = stage.NewRoot("Main Camera");
    cam->tag = "MainCamera";
    camera = &cam->Add<scene::Camera>();
    camera->screen = kSize;
    camera->far_plane = 3000;
  }
  // The body runs before the members are destroyed, so the windows close while the forms, the
  // canvas and the text engine still exist. The extension then drops its pointer to the forms.
  ~EnemyPictures() override {
    UIExtension::CloseAll();
    UIExtension::Use(nullptr);
  }
  // A positive pitch tilts the view from +z down to the ground. From height 230 and z -60.5 with a
  // pitch of 57 degrees, the middle of the picture meets the ground near z 89.
  void Look(glm::vec3 at, float pitch, float fov) {
    camera->node().position = at;
    camera->node().rotation = glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
    camera->fov_y = fov;
  }
  // Tweens run on this fixture's own runner, which is ticked here. Plain frames, such as those of
  // FramesUntil, leave that runner standing.
  void Step(float dt = 0.02f) {
    Frame(dt);
    runner.Tick(dt, dt);
  }
  // Puts a bare model on the stage without an entity, so it is not in the registry and AllShown
  // does not wait for it. The default yaw of 180 turns it to face -z, towards the camera.
  scene::Node* Model(const char* name, glm::vec3 at, float yaw = 180, float scale = 1) {
    scene::Node* n = stage.NewRoot(name);
    render::ModelView::Attach(*n, models.Get(name));
    n->position = at;
    n->rotation = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
    n->scale = glm::vec3(scale);
    return n;
  }
  // Places an object that is already registered; its node may still be absent, so callers wait
  // with AllShown afterwards.
  EntityBase* Show(EntityBase* e, glm::vec3 at, float scale = 1) {
    e->SetPosition(at);
    e->SetRotationY(180);
    e->SetLocalScale(scale);
    return e;
  }
  // True as well when the registry is empty.
  bool AllShown() {
    for (auto& [id, e] : EntityExtension::DicEntity())
      if (!e->SceneNode()) return false;
    return true;
  }
  // Collects the 3D scene and the interface separately, then hands both to one draw call, so the
  // picture holds the two together.
  void Shot(const fs::path& file) {
    render::SceneDrawer drawer;
    const render::Frame3D& world = drawer.Fill(stage, camera);
    render::UiDrawList list;
    screen.Draw(&text, list);
    renderer.Draw(&world, &list, kSize, {0.5f, 0});
    EXPECT_TRUE(renderer.SaveScreenshot(file, kSize));
  }
};

TEST_F(EnemyPictures, TheApproachWithSwarmBossesBlastsNumbersBarsAndDrops) {
  Look({0, 230, -60.5f}, 57, 92);
  const char* swarm[] = {"enemy_dart", "enemy_wasp", "enemy_beetle"};
  // Six columns and six rows, from x -90 to 90 and z 60 to 170. Six is a multiple of three, so
  // each column shows one model: i 35 is a beetle at (90, 0, 170).
  for (int i = 0; i < 36; ++i)
    Model(swarm[i % 3],
          {-90.f + 36.f * static_cast<float>(i % 6), 0, 60.f + 22.f * static_cast<float>(i / 6)});
  for (int i = 0; i < 3; ++i) Model("elite_raider", {-70.f + 70 * i, 2, 200}, 180, 1.6f);
  DamageNumManager numbers;
  numbers.Init();
  DropItemManager drops;
  drops.Init();
  EnemyBoss* left = CreateBoss(1001, 5, 0);
  EnemyBoss* right = CreateBoss(1002, 5, 0);
  Show(left, {-60, 10, 300});
  Show(right, {60, 10, 330});
  ASSERT_TRUE(FramesUntil([&] { return AllShown(); }));
  // The event carries the boss's scene node, which exists only after the wait above.
  for (EnemyBoss* b : {left, right})
    EventMgr::Dispatch(EventDefine::UI_Boold, b->Id, b->SceneNode(), 100.f, true);
  EventMgr::Dispatch(EventDefine::UI_BooldHp, right->Id, 0.35f);
  Step();
  int style[] = {0, 0, 1, 2, 3, 100, 0, 1};
  // Eight numbers from 37.4 to 828.4 across x -80 to 74, so several styles and lengths of text
  // stand side by side.
  for (int i = 0; i < 8; ++i)
    EventMgr::Dispatch(EventDefine::EntityDamageNum, glm::vec3(-80 + 22 * i, 0, 100 + 12 * (i % 3)),
                       37.4f + 113.f * static_cast<float>(i), style[i]);
  EventMgr::Dispatch(EventDefine::EntityDamageNum, glm::vec3(-60, 0, 40), 2400.f, 100);
  EventMgr::Dispatch(EventDefine::EntityDamageNum, overlay::WorldFromCanvas({300, 420}), 25.f, 10);
  // DropItem takes its target as a world position, so the canvas point is converted first.
  glm::vec3 store = overlay::WorldFromCanvas({980, 1560});
  for (int i = 0; i < 3; ++i) drops.DropItem({-20.f + 40 * i, 0, 180}, store, 301 + i, 2 + 2 * i, 2);
  for (int i = 0; i < 12; ++i) {
    Step();
    numbers.Update(0.02f);
    drops.Update(0.02f);
  }
  // The numbers are not updated any more and keep the state they reached after 0.24 s, while the
  // drops go on.
  for (int i = 0; i < 12; ++i) {
    Step();
    drops.Update(0.02f);
  }
  // Blasts: a boss going down on the right edge and wreck blasts among the swarm.
  if (auto* e =
          TimedEffect::Create("Assets/Res/HotRes/Weapons/Bullet/Explosion/Explosion_003", "Explosion_003", 2))
    e->SetPosition({110, 10, 250});
  for (glm::vec3 at : {glm::vec3(-40, 0, 110), glm::vec3(20, 0, 150)})
    if (auto* e = TimedEffect::Create("Assets/Res/HotRes/Weapons/Bullet/Common/Explosion_001",
                                      "Explosion_001", 5)) {
      e->SetPosition(at);
      e->SetLocalScale(2);
    }
  // The blasts get 0.24 s to open; the drops reach 0.72 s in all.
  for (int i = 0; i < 12; ++i) {
    Step();
    drops.Update(0.02f);
  }
  Shot(fs::temp_directory_path() / "kestrune_enemies_battle.png");
  numbers.Destroy();
  drops.Destroy();
}

TEST_F(EnemyPictures, EveryBossTreasureAndFortressHull) {
  Look({0, 330, -260}, 50, 44);
  // The kind picks the maker in the loop below: 0 is a boss, 1 a treasure, 2 a fortress. The
  // scales differ to bring hulls of unequal size to a similar width.
  struct Hull {
    int kind, id;
    glm::vec3 at;
    float scale;
  };
  const Hull hulls[] = {{0, 1001, {-75, 0, 120}, 1},  {0, 1002, {0, 0, 120}, 0.9f},
                        {0, 1040, {75, 0, 120}, 1},   {0, 1050, {-75, 0, 40}, 1},
                        {0, 1150, {0, 0, 40}, 0.9f},  {0, 1200, {75, 0, 40}, 1},
                        {0, 1100, {-75, 0, -40}, 1},  {1, 901, {-10, 0, -40}, 2.2f},
                        {1, 902, {25, 0, -40}, 2.2f}, {2, 2002, {75, 0, -40}, 28}};
  for (const Hull& h : hulls) {
    EntityBase* e = nullptr;
    if (h.kind == 0) {
      // The hull is chosen by the listed id, but the registration uses the row of 1001, so an id
      // without a row can still be shown.
      auto object = TakeBoss(h.id);
      object->ConfigId = h.id;
      e = EntityExtension::SetEntity(std::move(object), 1001);  // rows exist for the tabled bosses only
      if (e) EntityExtension::Show(*e);
    } else if (h.kind == 1) {
      e = CreateTreasure(h.id);
    } else {
      auto object = TakeFortress(h.id);
      e = EntityExtension::SetEntity(std::move(object), h.id);
      if (e) EntityExtension::Show(*e);
    }
    // SetEntity may give null, which the branches above pass on so that the failure names the id
    // here.
    ASSERT_NE(e, nullptr) << h.id;
    Show(e, h.at, h.scale);
  }
  ASSERT_TRUE(FramesUntil([&] { return AllShown(); }));
  Step();
  Shot(fs::temp_directory_path() / "kestrune_enemies_lineup.png");
}

TEST_F(EnemyPictures, ABossBreakingUp) {
  Look({0, 150, -20}, 50, 44);
  EnemyBoss* boss = CreateBoss(1003, 5, 0);
  ctoe_SpawnWave wave;
  wave.SpawnWaveComp.EnemyComp.HP = 100;
  // The entity needs no enemy data: its index and version are what ties the death event below to
  // this boss.
  ecs::Entity e = sim.Create(ecs::LocalTransform{});
  boss->SetECSEntity(e, wave);
  Show(boss, {0, 0, 110});
  // The death event waits until the boss has its node, since the break-up plays on the hull.
  ASSERT_TRUE(FramesUntil([&] { return AllShown(); }));
  EventMgr::Dispatch(EventDefine::EntityDead, EntityRef{int32_t(e.index), int32_t(e.version)}, true,
                     glm::vec3(0), 1003, 1.f);
  // 34 steps are 0.68 s after the death.
  for (int i = 0; i < 34; ++i) Step();
  Shot(fs::temp_directory_path() / "kestrune_enemies_boss_death.png");
}

TEST_F(EnemyPictures, AFortressFallingAndBurning) {
  Look({0, 420, -160}, 60, 50);
  auto object = TakeFortress(2000);
  EntityBase* fortress = EntityExtension::SetEntity(std::move(object), 2000);
  ASSERT_NE(fortress, nullptr);
  EntityExtension::Show(*fortress);
  Show(fortress, {0, 0, 120}, 80);
  ASSERT_TRUE(FramesUntil([&] { return AllShown(); }));
  // SetEntity returns the base type, and SetECSEntity belongs to the fortress.
  auto* fort = dynamic_cast<EnemyFortress*>(fortress);
  ecs::Entity e = sim.Create(ecs::LocalTransform{});
  fort->SetECSEntity(e, 100);
  EventMgr::Dispatch(EventDefine::EntityDead, EntityRef{int32_t(e.index), int32_t(e.version)}, true,
                     glm::vec3(0), 2000, 1.f);
  // 90 steps are 1.8 s, longer than for the boss.
  for (int i = 0; i < 90; ++i) Step();
  Shot(fs::temp_directory_path() / "kestrune_enemies_fortress_death.png");
}

TEST_F(EnemyPictures, TheRunsStoreOverTheBattle) {
  // The windows must be registered before OpenUI can find one by its name.
  RegisterBattleWindows();
  PreLoadResManager preload{store};
  // Copies the installed parts and changes just the preloader, so the rest stays as the base
  // fixture set it.
  GameAppParts parts = GameApp::Installed();
  parts.preload = &preload;
  GameApp::Install(parts);
  Look({0, 230, -60.5f}, 57, 92);
  for (int i = 0; i < 12; ++i)
    Model("enemy_wasp", {-60.f + 24.f * static_cast<float>(i % 6), 0, 90.f + 30.f * (i / 6)});
  std::vector<RewardItemInfo> items;
  const int ids[] = {301, 302, 303, 304, 1, 2, 401, 402, 403, 100, 101, 102};
  // The last value runs from 1 to 408 in steps of 37, giving texts of one to three digits.
  for (int i = 0; i < 12; ++i) items.emplace_back(ids[i], i % 7, 1, 1 + 37 * i);
  ASSERT_NE(UIExtension::OpenUI("StoreDlg", items), nullptr);
  // The store gets 0.4 s of frames and tweens before the picture.
  for (int i = 0; i < 20; ++i) Step();
  Shot(fs::temp_directory_path() / "kestrune_enemies_store.png");
}

}  // namespace
}  // namespace kestrune::battle
