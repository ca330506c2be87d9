#include "model/hub/game_model.h"

#include "core/events/event_define.h"
#include "core/events/event_mgr.h"

namespace kestrune {

GameModel::GameModel(const cfg::Tables& tables, ModelHooks& host, uint32_t seed)
    : ctx_{&tables, &bag, {}, std::mt19937(seed)},
      hooks_(*this, host),
      runTime(host),
      bag(ctx_, hooks_),
      station(ctx_, bag),
      skills(tables, hooks_),
      role(tables, hooks_, bag, skills),
      dynamic(ctx_, skills, station, role),
      club(ctx_, hooks_, runTime, ClubSweepInputs()),
      tasks(tables),
      achievements(tables, tasks),
      hangUp(ctx_, hooks_, runTime, role, skills, bag) {}

ClubInputs GameModel::ClubSweepInputs() {
  return {
      // The first sweep's pay until the campaign's level results are at hand.
      [] {
        return std::array<int32_t, 3>{1000, 1000, 100};
      },
      [this] { return role.ArchRole().level(); },
      [] { return 1; },
  };
}

void GameModel::Init(GArch::ArchivesData& doc) {
  if (!subscribed_) {
    subscribed_ = true;
    Listen(listeners_, EventDefine::SceneChange, this, &GameModel::OnSceneChange);
    Listen(listeners_, EventDefine::UI_RestartWorld, this, &GameModel::OnRestartWorld);
    // One listener for the network time, so the clock is set before the idle income counts.
    Listen(listeners_, EventDefine::GetNetworkTime, this, &GameModel::OnNetworkTime);
    Listen(listeners_, EventDefine::SecondUpdate, this, &GameModel::OnSecondUpdate);
  }
  runTime.Init();
  bag.Init(doc);
  station.Init(doc);
  skills.Init(doc);
  role.Init(doc);
  dynamic.Init(doc);
  club.Init(doc);
  tasks.Init(doc);
  achievements.Init(doc);
  hangUp.Init(doc);
}

void GameModel::OnSceneChange(int32_t /*sceneType*/, int32_t /*levelId*/) {
  runTime.Reset();
  bag.ResetBagSpaceShipProp();
  role.OnChangeScene();
  station.OnChangeScene();
  dynamic.OnChangeScene();
  skills.OnChangeScene();
}

void GameModel::OnRestartWorld() {
  runTime.Reset();
  bag.ResetBagSpaceShipProp();
  role.OnRestartWorld();
  station.OnRestartWorld();
  dynamic.OnRestartWorld();
  skills.OnRestartWorld();
}

void GameModel::OnNetworkTime(int64_t now) {
  runTime.OnNetworkTime(now);
  hangUp.OnNetworkTime(now);
}

}  // namespace kestrune
