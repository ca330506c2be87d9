#pragma once
// The enemies that have a scene object of their own besides their simulation entity: bosses,
// treasures and relic fortresses. Each is bound to its entity, shows a hit-point bar, may carry
// enemy turrets on its hull and breaks up in explosions when its entity dies. Ordinary enemies
// live only in the simulation.
#include <cstdint>
#include <functional>
#include <memory>

#include "battle/bridge/commands.h"
#include "battle/bridge/handlers/spawning.h"
#include "core/entity/entity_base.h"

namespace kestrune::battle {

class BossComp;
class TreasureComp;
class FortressComp;
class PlatfromComp;
class BossAttackComp;
class RelicBossAttackComp;

class EnemyBase : public EntityBase {
 public:
  int Level = 0;
  bool IsEnemy() const override { return true; }
};

class EnemyBoss : public EnemyBase {
 public:
  EnemyBoss() { Defaults(); }
  BossComp* m_bossComp = nullptr;
  BossAttackComp* m_attackComp = nullptr;
  RelicBossAttackComp* m_RelicattackComp = nullptr;
  PlatfromComp* m_PlatfromComp = nullptr;

  void Init() override;
  void RemoveListener() override;
  void SetLockType(int lctype);
  void SetECSEntity(ecs::Entity entity, const ctoe_SpawnWave& cSpawnWave);
  void SetRelicECSEntity(ecs::Entity entity, const ctoe_RelicSpawnWave& cSpawnWave);

 private:
  void Defaults();
};

class EnemyTreasure : public EnemyBase {
 public:
  EnemyTreasure() { Defaults(); }
  TreasureComp* m_TreasureComp = nullptr;

  void Init() override;
  void RemoveListener() override;
  void SetECSEntity(ecs::Entity entity, const ctoe_SpawnWave& cSpawnWave);

 private:
  void Defaults();
};

class EnemyFortress : public EnemyBase {
 public:
  EnemyFortress() { Defaults(); }
  FortressComp* m_FortressComp = nullptr;
  PlatfromComp* m_PlatfromComp = nullptr;
  int FortressIndex = 0;

  void Init() override;
  void RemoveListener() override;
  void OnInit(const std::any& user_data) override;
  void SetLockType(int lctype);
  void SetECSEntity(ecs::Entity entity, float maxhp);

 private:
  void Defaults();
};

// The template of each enemy family by configuration id; unknown ids keep the empty hull.
inline constexpr const char* kBossEmptyPrefab = "Assets/Res/HotRes/Enemy/BossBase/BossEmpty";
void ChooseBossTemplate(EntityBase& boss, int configId);
void ChooseTreasureTemplate(EntityBase& treasure, int configId);
void ChooseFortressTemplate(EntityBase& fortress, int configId);

// Creation as the simulation's handlers and the relic mode ask for it.
EnemyBoss* CreateBoss(int configId, int level, int lockType);
EnemyTreasure* CreateTreasure(int configId);
EnemyFortress* CreateFortress(int configId, int level, int fortressIndex);

// The enemy turrets a hull carries come from the turret family: a maker of an enemy turret
// of that EnTurretData row at that level (raising TurretInitOK and shown), and its lock type.
class IEnemyTurret {
 public:
  virtual ~IEnemyTurret() = default;
  virtual void SetLockTargetType(int lockType) = 0;
};
using EnemyTurretMaker = std::function<EntityBase*(int configId, int level)>;
EnemyTurretMaker& EnemyTurrets();

// Sets what the simulation's spawn handlers make for bosses, treasures and fortress parts;
// the flagship's hook is left as it is.
void AddEnemySpawnServices(SpawnServices& s);

// A pooled object of each family with its template chosen.
std::unique_ptr<EntityBase> TakeBoss(int configId);
std::unique_ptr<EntityBase> TakeTreasure(int configId);
std::unique_ptr<EntityBase> TakeFortress(int configId);

}  // namespace kestrune::battle
