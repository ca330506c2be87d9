#pragma once
// A loop, a data folder and the global bus for service tests, with a player view a test can
// set and a recorder of bus events.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/events/event_mgr.h"
#include "platform/assets/store.h"
#include "platform/async/loop.h"
#include "services/player_view.h"

namespace kestrune::testing_support {

struct FakePlayer : services::PlayerView {
  float sound = 1, bgm = 1;
  bool exempt = false;
  int camera = 0, level = 0, role = 1;
  float SoundValue() const override { return sound; }
  float BgmValue() const override { return bgm; }
  bool IsExemptAds() const override { return exempt; }
  int32_t CameraId() const override { return camera; }
  int32_t CurLevelId() const override { return level; }
  int32_t RoleLevel() const override { return role; }
};

struct ServiceTest : testing::Test {
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("kestrune_svc_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
  async::Loop loop;
  async::LoopOverride use_loop{loop};
  FakePlayer player;
  Scope listen;

  ServiceTest() { services::UsePlayer(&player); }
  ~ServiceTest() override {
    listen.End();
    services::UsePlayer(nullptr);
    std::filesystem::remove_all(root);
  }
  void Write(const std::string& rel, const std::string& bytes) {
    std::filesystem::create_directories((root / rel).parent_path());
    std::ofstream(root / rel, std::ios::binary) << bytes;
  }
  void Frame(double dt = 0.1) {
    loop.RunPosted();
    loop.Advance(dt, dt);
    loop.RunFrameEnd();
  }
  // Runs frames until `done` holds or `seconds` of time have passed.
  template <class F>
  bool RunUntil(F done, double seconds = 10) {
    for (double t = 0; t < seconds; t += 0.1) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  void Frames(double seconds) {
    for (double t = 0; t < seconds; t += 0.1) Frame();
  }
};

}  // namespace kestrune::testing_support
