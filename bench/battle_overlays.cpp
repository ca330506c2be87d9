// The battle overlays under fire: none or a hundred new hit numbers a frame on top of four
// hundred flying, with two boss bars following their bosses.
#include <benchmark/benchmark.h>

#include "core/app/game_app.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/ui_extension.h"
#include "platform/assets/store.h"
#include "platform/host/paths.h"
#include "platform/scene/camera.h"
#include "platform/scene/template_assets.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/components.h"
#include "ui/battle/damage_num_manager.h"

namespace kestrune {
namespace {

// The least of the game's screen that the overlays need: a packed store, a stage with a canvas,
// the forms on it, a camera and a node for the boss. The members' order matters, as they are built
// from the top: the override needs the store, and the forms need the canvas node and the helper.
struct OverlayScreen {
  assets::Store store{host::FindPackedData()};
  assets::StoreOverride useStore{store};
  scene::Stage stage;
  CustomUIFormHelper helper;
  scene::Node* ui = stage.NewRoot("Canvas");
  framework::Forms forms{*ui, helper};
  scene::Node* boss = stage.NewRoot("Boss");

  OverlayScreen() {
    widgets::RegisterComponents();
    store.AddPathPrefix("Assets/Res/HotRes/");
    store.LoadAliases(host::FindPackedData() / "assets.index");
    scene::UseTemplates(store);
    ui->Add<widgets::Canvas>().size = {1080, 1920};
    UIExtension::Use(&forms);
    UIExtension::AddGroups(forms);
    scene::Node* cam = stage.NewRoot("Main Camera");
    cam->tag = "MainCamera";
    cam->position = {0, 230, -60.5f};
    cam->rotation = glm::angleAxis(glm::radians(57.f), glm::vec3(1, 0, 0));
    cam->Add<scene::Camera>().fov_y = 92;
    GameAppParts parts;
    parts.stage = &stage;
    GameApp::Install(parts);
  }
  // The constructor hands the forms and the stage to globals by pointer. This body runs before the
  // members are destroyed, so the globals let go while both still exist.
  ~OverlayScreen() {
    UIExtension::Use(nullptr);
    EventMgr::Clear();
    GameApp::Clear();
  }
};

void BM_HitNumbersUnderFire(benchmark::State& state) {
  OverlayScreen screen;
  DamageNumManager numbers;
  numbers.Init();
  screen.boss->position = {0, 0, 300};
  // Both ids are given the same boss node, so the two bars follow one position.
  for (uint64_t id : {1u, 2u}) EventMgr::Dispatch(EventDefine::UI_Boold, id, screen.boss, 100.f, true);
  // Runs on from the first four hundred numbers into the timed loop, so the places keep cycling: x
  // from -100 to 99 and z from 50 to 449. Number 450, for example, lands at x -50, z 100.
  int i = 0;
  const int perFrame = static_cast<int>(state.range(0));
  for (int k = 0; k < 400; ++k, ++i)
    EventMgr::Dispatch(EventDefine::EntityDamageNum, glm::vec3(i % 200 - 100, 0, 50 + i % 400), 37.f, 0);
  for (auto _ : state) {
    // With an argument of 0 nothing is dispatched and only the update is timed. With 100, the
    // amounts run from 37 to 136, and every tenth number, from the first, passes 1 as its last
    // value.
    for (int k = 0; k < perFrame; ++k, ++i)
      EventMgr::Dispatch(EventDefine::EntityDamageNum, glm::vec3(i % 200 - 100, 0, 50 + i % 400), 37.f + k,
                         k % 10 == 0 ? 1 : 0);
    numbers.Update(0.02f);
  }
  state.counters["on_screen"] = static_cast<double>(numbers.Numbers()->size());
  // Called while the screen, its stage and the event manager's listeners are still in place, as
  // the screen's destructor clears them.
  numbers.Destroy();
}
BENCHMARK(BM_HitNumbersUnderFire)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kestrune
