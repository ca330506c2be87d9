#pragma once
// The player's escort ships in a wave battle: up to eight, two a row in the station's ship
// slots. Each ship carries turret sites with their turrets, built-in turrets, its own shield
// (a simulation sphere and a bubble), a wreck fire and the selection outline. A ship whose
// shield is destroyed burns on with its guns silent until the battle ends.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "battle/objects/entities/battle_components.h"
#include "core/def/game_def.h"
#include "core/entity/entity_base.h"
#include "core/events/game_types.h"

namespace kestrune {
class SpaceShipItemInfo;
}

namespace kestrune::battle {

class TurretSite;
class TurretBase;
class ForceField;

class SpaceshipPropertyComp : public CompPropertyBase {
 public:
  std::shared_ptr<kestrune::SpaceShipItemInfo> SpaceShipItemInfo;
  void SetInfo(std::shared_ptr<ItemInfoBase> info) override;
  void Clear() override;
};

// Mounts the ship's turrets on its sites and switches them.
class ShipWeaponComp : public ComponentBase {
 public:
  std::vector<TurretSite*> m_AttachTrans;
  std::vector<TurretBase*> m_Turrets;

  void OnEntityInit() override;
  // Asks for the removal of the ship's sites and turrets.
  void Clear() override;
  void SetTurretEnable(bool enable);
};

class SpaceShipBase : public EntityBase {
 public:
  // Ships from this config id on have a box collider and no site plates.
  static constexpr int BoxColliderConfigId = 210;
  static constexpr glm::vec3 ShipViewOffset{0, 100, -78};

  int IndexLocation = 0;
  ShipWeaponComp* shipWeaponComp = nullptr;
  CompFlame* m_CompFlame = nullptr;
  ForceField* forceField = nullptr;
  SpaceshipPropertyComp* Property = nullptr;
  scene::NodeRef CollisionDummy, ForceFieldDummy, LookAtDummy, FollowDummy;
  bool bForceFieldDestroy = false;
  int ColliderType = 0;

  // Sets the group and template from the ship's config row.
  void CreateFromRow(int configId);
  void Init() override;
  void AddListener() override;
  void OnInit(const std::any& user_data) override;
  void OnUpdate(float elapsed, float real_elapsed) override;
  void Clear() override;
  int GetColliderType() const { return ConfigId < BoxColliderConfigId ? 0 : 2; }
  // The statistics slot of the ship's shield: after the 56 turret slots.
  int StatisticsSlot() const { return IndexLocation + GameDef::m_MaxTurreNum; }

 private:
  void OnDoubleSelect();
  void OnChangeVirtualCamera(eCameraType type, uint64_t id, scene::Node* follow, scene::Node* lookat,
                             glm::vec3 offset);
  void OnForceFieldFlicker(uint64_t id, float change, bool flicker);
  void OnForceFieldDestroy(uint64_t id);
  void OnImpregrableUsing(uint64_t id, bool busing);
  void OnBackLookShip();
};

// The one kind of ship; its template comes from the ship's config row.
class SS_PlanetKiller : public SpaceShipBase {};

// Lays the save's ships out in their slots and answers the impregnable skill cast on all.
class SpaceShipsManager {
 public:
  static constexpr std::array<float, 4> pos_z{60, 130, 205, 285};
  std::array<std::array<SpaceShipBase*, GameDef::m_MaxShipColumn>, GameDef::m_MaxShipRow> SpaceShips{};

  void Init();
  void Destroy();
  void AllImpregrableForceField(float lifetime);
  static glm::vec3 SlotPosition(int row, int column);
  static float SlotYaw(int column) { return (0.5f - static_cast<float>(column)) * 2 * 60; }

 private:
  std::unique_ptr<Scope> listen_;
};

}  // namespace kestrune::battle
