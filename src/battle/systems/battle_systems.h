#pragma once
// Every simulation system of a battle, added to a frame in its fixed order.
#include "battle/bridge/simulation_frame.h"
#include "battle/systems/results/result_services.h"
#include "battle/systems/world/flagship_systems.h"
#include "battle/systems/world/world_systems.h"
#include "core/registry/service_members.h"

namespace kestrune::battle {

struct BattleServices {
  ResultServices results;
  std::function<DestroyEntitySystem::Station()> station;
  FlagshipPoseFn flagship_pose;

  static void Members(auto visit) {
    visit("results", &BattleServices::results);
    visit("station", &BattleServices::station);
    visit("flagship_pose", &BattleServices::flagship_pose);
  }
};

void AddBattleSystems(SimulationFrame& frame, BattleServices services = {});

}  // namespace kestrune::battle
