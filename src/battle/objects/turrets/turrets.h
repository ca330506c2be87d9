#pragma once
// The player's turrets: one class a kind, each with its fire control, its template from the
// turret row, the two camera dummies, and the relic mode's card buffs and the craft's ultimate.
#include "battle/bridge/components/bullets.h"
#include "battle/objects/entities/battle_objects.h"
#include "battle/objects/entities/turret_base.h"
#include "battle/objects/turrets/beam_controls.h"
#include "battle/objects/turrets/projectile_controls.h"

namespace kestrune::battle {

class PlayerTurret : public TurretBase {
 public:
  scene::NodeRef LookAtDummy, FollowDummy;
  CD_TurretBase* CompTurret = nullptr;
  TurretPropertyComp* Property = nullptr;

  // Group and template from the turret row of the config id, then the components.
  void Init() override;
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void Clear() override;
  virtual void OnLookAtTurret();

  // Of the site the turret stands on; asked only of turrets on a site.
  eTurretSiteType GetTurretSiteType() const;
  // The station or ship that carries the site, or null.
  EntityBase* GetTurretParrent() const;

  void SetRelicControlled(bool on);
  // The relic card's buff: attack or cool time by the card row's Param1 at the card's level.
  void CardChange(int cardId, int level, int type);
  void OnSpaceCraftUltimateFire(bool on);

 protected:
  virtual CD_TurretBase* AddControl() = 0;
};

template <class Control>
class TurretOf : public PlayerTurret {
 protected:
  CD_TurretBase* AddControl() override { return AddComponent<Control>(); }
};

class TurretGun : public TurretOf<CD_TurretGun> {};
class TurretMissile : public TurretOf<CD_TurretMissile> {};
class TurretRay : public TurretOf<CD_Ray> {};
class TurretLaser : public TurretOf<CD_Laser> {};
class TurretSilo : public TurretOf<CD_Silo> {};
class TurretSoloGun : public TurretOf<CD_SoloGun> {};
class TurretElectricField : public TurretOf<CD_ElectricField> {};
class TurretPhalanx : public TurretOf<CD_Phalanx> {};
class TurretGravitationalField : public TurretOf<CD_GravitationalField> {};

// A turret's three gem sockets as its bullets carry them: (function, value), zeros when empty.
GemPropComp GemSlots(const TurretItemInfo& turret);

// Registers the turret, enemy turret and bullet kinds, and with the simulation the shells'
// scene objects, the gem sockets and the muzzle-flash setting.
void RegisterTurrets();

}  // namespace kestrune::battle
