#pragma once
// The two resource modes. Their level's waves play once through like a story level's, kills
// pay more, and the run ends, won or lost, in the mode's own settlement. In the mine field the
// enemies take the role's level, treasure enemies hold items and holding a finger on the
// battle aims the station's guns; an oil field won marks its mine field explored.
#include "battle/objects/worlds/mode_records.h"
#include "battle/objects/worlds/world_battle_base.h"
#include "platform/host/input.h"

namespace kestrune::battle {

// What the two resource modes share: a level played once through, settled either way.
class WorldFieldBase : public WorldBattleBase {
 public:
  void OnWorldEnter() override;
  void ObjectManagerInit() override;
  void BeginWorld() override;
  void KillDrop(glm::vec3 pos, int configid, float defence) override;

 protected:
  int StartSpawnNum() override;
  void OnLatches() override;
  // The metal and energy rule of an enemy type, or none.
  virtual const DropRule* Rule(int enemyType) const = 0;
  virtual void Settle(bool victory) = 0;
};

// The mine field's waves take the role's level as their enemies' level.
class SpawnMineFieldMgr : public SpawnManager {
 public:
  SpawnMineFieldMgr() { SceneType = 4; }
  void Begin(int startid) override;
};

class WorldMineField : public WorldFieldBase {
 public:
  static constexpr int SceneType = 4;
  static constexpr int AimSkill = 300;
  static constexpr int TopCamera = 5;

  std::unique_ptr<IBattleHelper> m_ReticleManager;
  MineSettInfo m_MineSettInfo;

  void BeginWorld() override;
  void ResetReticle();
  void OnWorldEnter() override;
  void OnWorldExit() override;
  void Destroy() override;
  // A press on the battle aims until it is released; it never selects battle objects.
  void CheckMouseClick(int selskillid) override;
  void HandlePointer(const host::InputEvent& e);
  void KillDrop(glm::vec3 pos, int configid, float defence) override;

 protected:
  void Init() override;
  Task<> WaitForRestart() override;
  const DropRule* Rule(int enemyType) const override;
  void Settle(bool victory) override;
};

class WorldOilField : public WorldFieldBase {
 public:
  static constexpr int SceneType = 6;
  // The mine field whose oil level is being played: level 30001 + 100 × field + field level.
  static int MineFieldOf(int levelId) { return (levelId - 30000) / 100; }

 protected:
  void Init() override;
  const DropRule* Rule(int enemyType) const override;
  void Settle(bool victory) override;
};

}  // namespace kestrune::battle
