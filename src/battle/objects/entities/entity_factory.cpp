/*
 * Checks an id against the set its family serves, then asks the entity pool for an object of that
 * kind and type. An id outside the set ends as a null pointer, so callers must test the result.
 * Ships and the force field are taken by class instead, and the enemy families pass their config
 * id straight on.
 */
#include "battle/objects/entities/entity_factory.h"

#include <algorithm>
#include <initializer_list>

#include "battle/objects/enemies/enemy_objects.h"
#include "battle/objects/entities/force_field.h"
#include "battle/objects/entities/space_ship.h"
#include "core/entity/entity_extension.h"

namespace kestrune::battle {

namespace {

// Both ends count: 100 and 108 are turrets, 99 and 109 are not.
bool Within(int id, int lo, int hi) { return id >= lo && id <= hi; }
bool OneOf(int id, std::initializer_list<int> ids) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The pool is not touched for an id that is not served. For bullets, 9 and 201 get through, while
// 10 fails both tests and gives null.
std::unique_ptr<EntityBase> From(eEntityKind kind, int64_t type, bool served) {
  return served ? EntityExtension::Take(kind, type) : nullptr;
}

}  // namespace

std::unique_ptr<EntityBase> EntityFactory::GetTurret(int type) {
  return From(eEntityKind::Turret, type, Within(type, 100, 108));
}
std::unique_ptr<EntityBase> EntityFactory::GetEnTurret(int type) {
  return From(eEntityKind::EnTurret, type, OneOf(type, {150, 151}));
}
std::unique_ptr<EntityBase> EntityFactory::GetBullet(int type) {
  return From(eEntityKind::Bullet, type, Within(type, 3, 9) || OneOf(type, {201, 202}));
}
std::unique_ptr<EntityBase> EntityFactory::GetSkill(int type) {
  return From(eEntityKind::Skill, type, Within(type, 300, 310));
}
std::unique_ptr<EntityBase> EntityFactory::GetSigilSkill(int type) {
  return From(eEntityKind::SigilSkill, type, Within(type, 380, 384));
}
std::unique_ptr<EntityBase> EntityFactory::GetZhenfa(int type) {
  return From(eEntityKind::Zhenfa, type, OneOf(type, {1000, 1100}));
}
// The id is ignored because ships share one class; SpaceShipBase::CreateFromRow makes them differ.
std::unique_ptr<EntityBase> EntityFactory::GetSpaceShip(uint64_t) {
  return EntityExtension::Take<SS_PlanetKiller>();
}
std::unique_ptr<EntityBase> EntityFactory::GetForceField(int type) {
  if (type != static_cast<int>(eForceFieldType::Normal)) return nullptr;
  return EntityExtension::Take<ForceField>();
}
// The enemy families choose their template by config id.
std::unique_ptr<EntityBase> EntityFactory::GetBoss(int configId) { return TakeBoss(configId); }
std::unique_ptr<EntityBase> EntityFactory::GetTreasure(int configId) { return TakeTreasure(configId); }
std::unique_ptr<EntityBase> EntityFactory::GetFortress(int configId) { return TakeFortress(configId); }

// The maker calls GetForceField, so objects made through the registry pass the same type check as
// direct calls.
void EntityFactory::Register() {
  EntityExtension::RegisterKind(eEntityKind::ForceField, static_cast<int>(eForceFieldType::Normal),
                                [](int64_t type) { return GetForceField(static_cast<int>(type)); });
}

}  // namespace kestrune::battle
