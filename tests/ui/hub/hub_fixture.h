#pragma once
// A headless hub for window tests: the game's own layouts at their window paths, small level
// and mine-field tables, the local store account, an archive folder, the player models, a
// timer on a test clock and the message window, all installed where the windows look for
// them. Frames advance the loop, the tweens, the timers and the windows together.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../core/ui/ui_fixture.h"
#include "archive/archives_mgr.h"
#include "archive/save_batch.h"
#include "config/config_manager.h"
#include "core/timer/timer_component.h"
#include "model/hub/game_model.h"
#include "platform/adverts/local_adverts.h"
#include "platform/framework/sounds.h"
#include "platform/host/prefs.h"
#include "platform/store/local_store.h"
#include "services/preload/pre_load_res_manager.h"
#include "services/sdk/sdk_manager.h"
#include "ui/hub/tutorial/guide_manager.h"

namespace kestrune::testing_support {

// What the models ask of the game, with a clock the test moves.
struct HubHooks : ModelHooks {
  std::vector<std::string> tips;
  int saves = 0;
  double realTime = 0;
  std::function<void()> onSave;  // what a test keeps of each save
  void ShowTip(const std::string& text) override { tips.push_back(text); }
  void SaveGameData() override {
    if (archive::SaveBatch::Defer(this, [this] { SaveGameData(); })) return;
    ++saves;
    if (onSave) onSave();
  }
  void AddLingqi(int32_t) override {}
  void RefreshHangUpMaxNum() override {}
  double RealTimeSinceStartup() const override { return realTime; }
  int64_t LocalUtcOffset(int64_t) const override { return 8 * 3600; }
};

// Table files by name that stand in for the packed ones (a tutorial script of a test's own).
using TableFiles = std::map<std::string, std::vector<uint8_t>>;

struct HubWorld : UiWorld {
  int64_t now_ms = 1'000'000;
  TimerComponent timer{[this] { return now_ms; }};
  host::Prefs prefs;
  store::LocalStore account;
  adverts::LocalAdverts ads;
  SdkPrompts prompts;
  SdkManager sdk{account, ads, prompts};
  framework::SilentSounds speakers;
  framework::Sounds sounds{speakers};
  std::unique_ptr<cfg::ConfigManager> config;
  std::unique_ptr<archive::ArchivesMgr> archives;
  PreLoadResManager preload{store};
  HubHooks hooks;
  std::unique_ptr<GameModel> models;
  std::vector<std::string> tips;  // tips shown through the message window, in order

  std::unique_ptr<GuideManager> guide;  // with the tutorial's windows, when asked for

  HubWorld() : HubWorld(TableFiles{}, false) {}
  HubWorld(const TableFiles& tables, bool tutorial);
  ~HubWorld() override;

  // A frame of `dt` seconds; the wall clock moves with it.
  void Step(float dt = 0.1f);
  void Steps(float seconds);
  // Logs in with the local account and binds a new game, as the title does.
  void NewGame();
  scene::Node* Node(const std::string& window, const std::string& name) const;
  bool Shown(const std::string& window, const std::string& name) const;
  void Tap(const std::string& window, const std::string& name);
  std::string Text(const std::string& window, const std::string& name) const;
  // The OK of the message box on top.
  void PressBox(bool ok = true);
  int OpenBoxes() const;
};

}  // namespace kestrune::testing_support
