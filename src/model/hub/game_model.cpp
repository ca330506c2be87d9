/*
 * Builds the models around one shared item context and connects them by references, hooks and
 * callbacks. Init subscribes the hub's listeners on its first call, then hands the same document
 * to each model in turn. After that, control arrives through events, which the handlers forward in
 * a fixed order.
 */
#include "model/hub/game_model.h"

#include "core/events/event_define.h"
#include "core/events/event_mgr.h"

namespace kestrune {

// Members are built in declaration order, not in the order they are used. ctx_ takes the address
// of bag, and runTime that of tasks, before those objects exist, so a constructor may store such
// an address but not call through it.
GameModel::GameModel(const cfg::Tables& tables, ModelHooks& host, uint32_t seed)
    : ctx_{&tables, &bag, {}, std::mt19937(seed)},
      hooks_(*this, host),
      statistics(host),
      runTime(host, &tables, &tasks),
      scene(tables),
      mainPlayer(tables, host, scene, bag),
      bag(ctx_, hooks_),
      station(ctx_, bag),
      skills(tables, hooks_),
      role(tables, hooks_, bag, skills),
      dynamic(ctx_, skills, station, role),
      club(ctx_, hooks_, runTime, ClubSweepInputs()),
      tasks(tables),
      achievements(tables, tasks),
      hangUp(ctx_, hooks_, runTime, role, skills, bag),
      setting(host),
      guide(tables, hooks_),
      minefield(ctx_, hooks_, runTime, bag),
      rank(host) {
  station.PowerComputed = [this](int32_t power) { rank.UpdateStatisticsPower(power); };
}

// The lambdas read the models when the club asks, so they give current values rather than those at
// construction. They capture the hub, which therefore has to stay at its address.
ClubInputs GameModel::ClubSweepInputs() {
  return {
      [this] {
        auto m = mainPlayer.GetMopUP();
        return std::array<int32_t, 3>{m.energy, m.metal, m.lingqi};
      },
      [this] { return role.ArchRole().level(); },
      [this] { return static_cast<int32_t>(runTime.RelicDiffcult); },
  };
}

void GameModel::Init(GArch::ArchivesData& doc) {
  if (!subscribed_) {
    subscribed_ = true;
    Listen(listeners_, EventDefine::SceneChange, this, &GameModel::OnSceneChange);
    Listen(listeners_, EventDefine::UI_RestartWorld, this, &GameModel::OnRestartWorld);
    Listen(listeners_, EventDefine::SceneChangeAfter, this, &GameModel::OnSceneChangeAfter);
    // One listener for the network time, so the clock is set before the idle income counts.
    Listen(listeners_, EventDefine::GetNetworkTime, this, &GameModel::OnNetworkTime);
    Listen(listeners_, EventDefine::SecondUpdate, this, &GameModel::OnSecondUpdate);
  }
  statistics.Init();
  // The range leaves out 0, a state an xorshift generator can't leave. The draw also advances the
  // shared ctx_.rng, so each Init shifts the models' later draws.
  runTime.Init(doc, std::uniform_int_distribution<uint32_t>(1, 99'999'998)(ctx_.rng));
  scene.Init();
  mainPlayer.Init(doc);
  bag.Init(doc);
  station.Init(doc);
  skills.Init(doc);
  role.Init(doc);
  setting.Init(doc);
  dynamic.Init(doc);
  club.Init(doc);
  guide.Init(doc);
  tasks.Init(doc);
  achievements.Init(doc);
  hangUp.Init(doc);
  minefield.Init(doc);
  rank.Init(doc);
}

// The arguments go unused because the scene model has already stored them. runTime goes first, so
// the other models prepare against cleared battle selections.
void GameModel::OnSceneChange(int32_t /*sceneType*/, int32_t /*levelId*/) {
  runTime.OnChangeScene();
  bag.ResetBagSpaceShipProp();
  role.OnChangeScene();
  station.OnChangeScene();
  dynamic.OnChangeScene();
  skills.OnChangeScene();
}

void GameModel::OnRestartWorld() {
  runTime.OnRestartWorld();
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
