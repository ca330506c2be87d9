#pragma once
// The endless mode: the fifty waves of its table repeat, ever stronger and later, starting some
// waves below the player's best. The run never ends in defeat: when the shield falls, when the
// player asks to settle or when the last wave is passed, the wave reached is weighed against
// the best and the run is settled.
#include "battle/objects/worlds/world_battle_base.h"

namespace kestrune::battle {

// Walks the endless table through the player's wave index, which repeats and strengthens it.
class SpawnInfiniteMgr : public SpawnManager {
 public:
  SpawnInfiniteMgr() { SceneType = 3; }

 protected:
  const cfg::LevelData* GetStartLevelData(int startid) override;
  const cfg::LevelData* GetNextLevelData(const cfg::LevelData& row) override;
};

class WorldInfinite : public WorldBattleBase {
 public:
  static constexpr int SceneType = 3;
  bool bUI_Settlement = false;

  void OnWorldEnter() override;
  void ObjectManagerInit() override;
  void BeginWorld() override;
  void KillDrop(glm::vec3 pos, int configid, float defence) override;
  void ChangeForceShield(uint64_t id, float attackHp, bool bflicker) override;
  // Appearing enemies are not counted here: the waves never run out.
  void OnLevelSpawnEnemy(int) override {}

 protected:
  void Init() override;
  void AddListener() override;
  int StartSpawnNum() override;
  int StartRow() override;
  void OnLatches() override;

 private:
  void Settle();
  std::unique_ptr<Scope> ownListen_;
};

}  // namespace kestrune::battle
