#pragma once
// The story levels: the level's wave table plays once through; the battle is won when every
// scheduled enemy has appeared and none is left, and lost when the station's shield falls.
// Kills yield metal and energy; elite and boss kills can drop an item.
#include "battle/objects/worlds/world_battle_base.h"

namespace kestrune::battle {

class WorldBattleField : public WorldBattleBase {
 public:
  static constexpr int SceneType = 1;
  static constexpr int VictoryGuideStep = 503;

  void OnWorldEnter() override;
  void ObjectManagerInit() override;
  void BeginWorld() override;
  void KillDrop(glm::vec3 pos, int configid, float defence) override;
  void EliteDrop(glm::vec3 pos, int droptype);

 protected:
  void Init() override;
  int StartSpawnNum() override;
  void OnLatches() override;

 private:
  void Settle(bool victory);
};

// Registers every world kind by its scene type.
void RegisterWorldKinds();

}  // namespace kestrune::battle
