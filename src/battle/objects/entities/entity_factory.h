#pragma once
// Turns a numeric id into a battle object of the right class, taken from the reference pool.
// Each family serves a fixed set of ids; the classes of a family register their makers with
// the entity registry (Register fills the families this folder holds), so a family whose
// classes are not there yet simply gives nothing.
#include <cstdint>
#include <memory>

#include "core/entity/entity_base.h"

namespace kestrune::battle {

class EntityFactory {
 public:
  static std::unique_ptr<EntityBase> GetTurret(int type);      // 100 to 108
  static std::unique_ptr<EntityBase> GetEnTurret(int type);    // 150, 151
  static std::unique_ptr<EntityBase> GetBullet(int type);      // 3 to 9, 201, 202
  static std::unique_ptr<EntityBase> GetSkill(int type);       // 300 to 310
  static std::unique_ptr<EntityBase> GetSigilSkill(int type);  // 380 to 384
  static std::unique_ptr<EntityBase> GetZhenfa(int type);      // 1000, 1100
  static std::unique_ptr<EntityBase> GetSpaceShip(uint64_t shipId);
  static std::unique_ptr<EntityBase> GetForceField(int type);  // Normal (1)
  static std::unique_ptr<EntityBase> GetBoss(int configId);
  static std::unique_ptr<EntityBase> GetTreasure(int configId);
  static std::unique_ptr<EntityBase> GetFortress(int configId);

  // Registers the ship and force-field families.
  static void Register();
};

}  // namespace kestrune::battle
