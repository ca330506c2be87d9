#pragma once
// A mount for one turret, on the station or on a ship. Tapping a site selects the turret on it;
// tapping it again looks at the turret, or at the empty site.
#include <cstdint>

#include "battle/objects/entities/battle_objects.h"
#include "core/entity/entity_base.h"
#include "platform/scene/node.h"

namespace kestrune::battle {

class TurretSite : public EntityBase {
 public:
  static constexpr const char* StationPrefab = "Assets/Res/HotRes/WeaponsPlatForm/Prefabs/StationSite";
  static constexpr const char* ShipPrefab =
      "Assets/Res/HotRes/Weapons/SpaceShips/Common/Prefabs/SpaceShipSite0";
  // Large ships carry their turrets on their own decks: their sites show no plate.
  static constexpr int BigShipConfigId = 210;

  uint64_t ParentId = 0;
  uint64_t TurretId = 0;
  TurretBase* Turret = nullptr;  // null on the right cell of a two-cell turret
  eTurretSiteType TurretSiteType = eTurretSiteType::Station;
  int ShipConfigID = 0;
  scene::NodeRef LookAtDummy, FollowDummy;

  void Init() override;
  void AddListener() override;
  void OnInit(const std::any& user_data) override;
  void Clear() override;

  // Owner, kind and ship config id; sets the group and template of the kind.
  void SetSiteInfo(uint64_t parentId, eTurretSiteType type, int shipConfigId);
  void SetTurret(uint64_t turretId, TurretBase* turret);
  EntityBase* GetSiteParrent() const;

 private:
  void OnSelect(bool selected);
  void OnDoubleSelect();
};

}  // namespace kestrune::battle
