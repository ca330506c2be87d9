#pragma once
// The hub that holds one instance of each player model and binds them all to the loaded
// saved game in a fixed order: the player's progress and the bag before the station (whose
// refresh looks items up and reads the current level), the skills before the role (whose
// refresh adds to them), the progress before the tutorial. It relays the scene-change,
// restart, scene-loaded and network-time events to the models in the order they depend on;
// the scene model hears the scene change before it. Initialising again rebinds every model
// to the document held then; every listener stays subscribed exactly once.
#include "model/battle/dynamic_model.h"
#include "model/club/club_model.h"
#include "model/hub/hang_up_model.h"
#include "model/hub/scene_model.h"
#include "model/hub/setting_model.h"
#include "model/progress/guide_model.h"
#include "model/progress/main_player_model.h"
#include "model/progress/minefield_model.h"
#include "model/progress/rank_model.h"
#include "model/progress/statistics_model.h"
#include "model/progress/task_model.h"
#include "model/station/station_model.h"
#include "platform/async/scope.h"

namespace kestrune {

class GameModel {
 public:
  // `host` shows tips, saves and tells the time; `seed` seeds the models' draws.
  GameModel(const cfg::Tables& tables, ModelHooks& host, uint32_t seed);

  void Init(GArch::ArchivesData& doc);

  ItemContext& Context() { return ctx_; }

 private:
  // What the models ask of each other goes through the hub; the rest reaches the host.
  class Hooks : public ModelHooks {
   public:
    Hooks(GameModel& hub, ModelHooks& host) : hub_(hub), host_(host) {}
    void ShowTip(const std::string& text) override { host_.ShowTip(text); }
    void SaveGameData() override { host_.SaveGameData(); }
    void AddLingqi(int32_t num) override { hub_.role.AddLingqi(num); }
    void RefreshHangUpMaxNum() override { hub_.hangUp.RefreshMaxNum(); }
    void OpenUI(const std::string& name, std::any data) override { host_.OpenUI(name, std::move(data)); }
    double RealTimeSinceStartup() const override { return host_.RealTimeSinceStartup(); }
    int64_t LocalUtcOffset(int64_t t) const override { return host_.LocalUtcOffset(t); }

   private:
    GameModel& hub_;
    ModelHooks& host_;
  };

  void OnSceneChange(int32_t sceneType, int32_t levelId);
  void OnRestartWorld();
  void OnNetworkTime(int64_t now);
  void OnSecondUpdate() { hangUp.OnSecondUpdate(); }
  void OnSceneChangeAfter(std::string scene) { mainPlayer.OnSceneChangeAfter(scene); }
  ClubInputs ClubSweepInputs();

  ItemContext ctx_;
  Hooks hooks_;

 public:
  StatisticsModel statistics;
  RunTimeModel runTime;
  SceneModel scene;
  MainPlayerModel mainPlayer;
  BagModel bag;
  StationModel station;
  SkillModel skills;
  RoleModel role;
  DynamicModel dynamic;
  ClubModel club;
  TaskModel tasks;
  AchievementModel achievements;
  HangUpModel hangUp;
  SettingModel setting;
  GuideModel guide;
  MinefieldModel minefield;
  RankModel rank;

 private:
  Scope listeners_;
  bool subscribed_ = false;
};

}  // namespace kestrune
