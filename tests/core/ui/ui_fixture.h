#pragma once
// A headless interface for window tests: a loop, a tween runner, a stage with the nine window
// groups, and a data folder of small window templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/events/event_mgr.h"
#include "core/ui/ui_extension.h"
#include "platform/assets/store.h"
#include "platform/async/loop.h"
#include "platform/scene/node.h"
#include "platform/scene/template_assets.h"
#include "platform/tween/tween.h"
#include "platform/widgets/components.h"

namespace kestrune::testing_support {

struct UiWorld : testing::Test {
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("kestrune_ui_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
  async::Loop loop;
  async::LoopOverride use_loop{loop};
  tween::Runner runner;
  tween::RunnerOverride use_runner{runner};
  assets::Store store{root};
  assets::StoreOverride use_store{store};
  scene::Stage stage;
  CustomUIFormHelper helper;
  scene::Node* ui = stage.NewRoot("UI");
  framework::Forms forms{*ui, helper};

  UiWorld() {
    widgets::RegisterComponents();
    store.AddPathPrefix("Assets/Res/HotRes/");
    Write("UI/Win.xml", R"(<template><node name="Win"><node name="Btn_Close"><button/></node></node></template>)");
    Write("UI/Dlg.xml", R"(<template><node name="Dlg"><canvas-group/></node></template>)");
    scene::UseTemplates(store);
    UIExtension::Use(&forms);
    UIExtension::AddGroups(forms);
  }
  ~UiWorld() override {
    UIExtension::CloseAll();
    Frame();
    UIExtension::Use(nullptr);
    EventMgr::Clear();
    std::filesystem::remove_all(root);
  }
  void Write(const std::string& rel, const std::string& text) {
    std::filesystem::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << text;
  }
  void Frame(float dt = 0.1f) {
    loop.RunPosted();
    loop.Advance(dt, dt);
    runner.Tick(dt, dt);
    forms.Update(dt, dt);
    stage.Update(dt);
    stage.LateUpdate(dt);
    loop.RunFrameEnd();
  }
};

}  // namespace kestrune::testing_support
