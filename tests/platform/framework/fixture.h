/*
 * Lets framework tests load real templates from a temporary folder and step time by hand. The
 * constructor writes the XML files and registers template loading with the store; the overrides
 * put this loop and store in use for the fixture's lifetime.
 */
#pragma once
// A world for framework tests: a loop, a stage, and a data folder of small templates.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/assets/store.h"
#include "platform/async/loop.h"
#include "platform/scene/node.h"
#include "platform/scene/template_assets.h"

namespace kestrune::framework::testing_support {

struct World : testing::Test {
  // The object's address keeps the folders of fixtures alive at the same time in one process
  // apart. The store below is built from this path, so it has to be declared first.
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("kestrune_fw_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
  async::Loop loop;
  async::LoopOverride use_loop{loop};
  assets::Store store{root};
  assets::StoreOverride use_store{store};
  scene::Stage stage;

  World() {
    Write("UI/Win.xml", R"(<template><node name="Win"><node name="Panel"/></node></template>)");
    Write("UI/Dlg.xml", R"(<template><node name="Dlg" layer="UI"/></template>)");
    Write("Things/Ship.xml", R"(<template><node name="Ship"/></template>)");
    Write("Things/Turret.xml", R"(<template><node name="Turret"/></template>)");
    Write("Scenes/Level.xml", R"(<template><node name="Level"><node name="Spawn"/></node></template>)");
    scene::UseTemplates(store);
  }
  ~World() override { std::filesystem::remove_all(root); }
  void Write(const std::string& rel, const std::string& text) {
    std::filesystem::create_directories((root / rel).parent_path());
    std::ofstream(root / rel) << text;
  }
  // Posted work and timers run before the stage updates, and frame-end callbacks come last, so
  // they see the finished frame.
  void Frame(float dt = 0.1f) {
    loop.RunPosted();
    loop.Advance(dt, dt);
    stage.Update(dt);
    stage.LateUpdate(dt);
    loop.RunFrameEnd();
  }
};

}  // namespace kestrune::framework::testing_support
