#pragma once
// The craft the player flies in a relic run: steered by the joystick, armed with the fixed
// turrets of its ship record and up to six card turrets, shielded in the simulation, with a
// radar that reveals hidden items and a gate that takes it out of the level.
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/objects/relic/craft_flight.h"
#include "battle/objects/relic/craft_property.h"
#include "battle/objects/relic/craft_radar.h"
#include "battle/objects/worlds/rand_card.h"
#include "core/entity/entity_base.h"
#include "platform/ecs/entity.h"

namespace kestrune::cfg {
struct SpaceShipData;
}

namespace kestrune::battle {

class TurretBase;
class BossDeadMono;

class MainSpaceCraftMove : public ComponentBase {
 public:
  static constexpr float AimDistance = 200;

  glm::vec3 m_MoveDir{0.f};
  float YawVelocity = 0;
  float MoveSpeed = 0;
  bool bSeaching = false;
  bool bRotation = false;
  glm::vec3 LockPos{0.f};
  scene::NodeRef FrostSpikeTrans;
  glm::vec2 Collision2D{0.f};

  void Init() override;
  void OnEntityInit() override;
  void AddListener() override;
  void Update(float dt) override;
  void Clear() override;
  void HideCharge();
};

// The fixed turrets on the craft's "Platform" points.
class CraftWeaponComp : public ComponentBase {
 public:
  std::vector<scene::NodeRef> m_AttachTrans;
  std::vector<TurretBase*> m_Turrets;

  void OnEntityInit() override;
  void AddListener() override;
  void Clear() override;
  void SetTurretEnable(bool enable);
};

class MainCraftSite;

// The card turrets, one mount a turret card in order of purchase.
class CraftAttachWeaponComp : public ComponentBase {
 public:
  std::vector<scene::NodeRef> m_AttachTrans;
  std::vector<MainCraftSite*> m_MainCraftSites;
  std::vector<RandCardData> m_RandCardDatas;

  void OnEntityInit() override;
  void AddListener() override;
  void Clear() override;
  void SetTurretEnable(bool enable);
  void OnUseCard(const RandCardData& card);
};

class CraftSeacher : public EntityBase {
 public:
  scene::NodeRef TraSeacher;
  CraftSeacher();
  void OnInit(const std::any& user_data) override;
  void Init() override;
  void SetActive(bool on);
  void SetSeachRadius(float r);
};

class CraftSeachComp : public ComponentBase {
 public:
  CraftSeacher* m_Seacher = nullptr;
  RadarSweep sweep;

  void OnEntityInit() override;
  void AddListener() override;
  void Update(float dt) override;
  void Clear() override;
  void OnSeach();
  void OnSeachResult(int hits);
  void SeachHide();

 private:
  std::mt19937 rng_{std::random_device{}()};
};

class SpaceCraftBase : public EntityBase {
 public:
  CraftWeaponComp* craftWeaponComp = nullptr;
  const cfg::SpaceShipData* shipData = nullptr;
  ecs::Entity m_ecsEntity = ecs::Entity::Null();

  // Group and template from the ship row of `configId`.
  void CreateFromRow(int configId);
  void Init() override;
};

class MainSpaceCraft : public SpaceCraftBase {
 public:
  static constexpr int RelicShipId = 204;

  scene::NodeRef TransLookAt;
  MainSpaceCraftMove* mainSpaceCraftMove = nullptr;
  CraftSeachComp* craftSeachComp = nullptr;
  CraftAttachWeaponComp* attachWeaponComp = nullptr;
  SpaceCraftPropertyComp* Property = nullptr;
  glm::quat LookRootQuat{1, 0, 0, 0};
  BossDeadMono* m_BossDeadMono = nullptr;
  bool bDead = false;

  void Init() override;
  void OnInit(const std::any& user_data) override;
  void OnUpdate(float elapsed, float real_elapsed) override;
  void Clear() override;
  void SetDead();
};

// A card turret's mount: follows its point on the craft, smoothly.
class MainCraftSite : public EntityBase {
 public:
  RandCardData m_cardData;
  TurretBase* m_Turret = nullptr;
  int m_TurretLv = 1;
  scene::NodeRef m_PosTransform;
  glm::vec3 Velocity{0.f};

  MainCraftSite();
  void SetCardData(const RandCardData& card, int turretLevel, scene::Node* mount);
  void OnInit(const std::any& user_data) override;
  void OnUpdate(float elapsed, float real_elapsed) override;
  void Clear() override;
  void RefreshUseCard();
  void ChangeTurret(const RandCardData& card);
  void UseCardChange(const RandCardData& card);
};

class JumpGateBase : public EntityBase {
 public:
  GateDoor door;
  scene::NodeRef WarpJump;

  JumpGateBase();
  void OnInit(const std::any& user_data) override;
  void Init() override;
  void AddListener() override;
  void CheckEnter(const glm::vec3& position);
  bool bEnter() const { return door.Inside(); }
};

// Quality goes Purple 3, Orange 4, Red 5, Gold 6 with card levels 0 to 3.
inline int CardTurretQuality(int cardLevel) { return cardLevel + 3; }

TurretBase* CreateTurretByDataId(int configId, int level, int quality);
MainSpaceCraft* CreateMainSpaceCraft(std::shared_ptr<kestrune::SpaceShipItemInfo> record);
CraftSeacher* CreateCraftSeach();
JumpGateBase* CreateJumpGate();
MainCraftSite* CreateMainCraftSite(const RandCardData& card, int turretLevel, scene::Node* mount);

// Lets the turrets, enemy guns and boss attacks find the run's craft, and the simulation place
// its entity. Once, before the battle simulation is made.
void RegisterCraftServices();

}  // namespace kestrune::battle
