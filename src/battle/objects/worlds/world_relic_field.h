#pragma once
// The relic trial. The player flies a craft through flocks and fortresses instead of holding
// the station; kills drop crystals that the run's panel spends on cards and searches, the
// radar turns up hidden items, and the run ends through the jump gate or when its time is up
// (a success) or when the craft's shield breaks (the transmit offer). There is no station, no
// lives and no restart.
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "archive/schema.h"
#include "battle/objects/worlds/battle_field_info.h"
#include "battle/objects/worlds/mode_records.h"
#include "battle/objects/worlds/rand_drop.h"
#include "battle/objects/worlds/relic_spawn.h"
#include "battle/objects/worlds/world_base.h"

namespace kestrune {
class UIBase;
}

namespace kestrune::battle {

class MainSpaceCraft;
class JumpGateBase;
class ctoe_CreateDropItem;

class WorldRelicField : public WorldBase {
 public:
  static constexpr int SceneType = 7;
  static constexpr int CraftShipId = 204;
  static constexpr const char* PanelWin = "RelicFloating";
  static constexpr double SettlementDelay = 2.0;  // wall-clock seconds
  static constexpr float FortressDropDelay = 0.8f;

  MainSpaceCraft* mainSpaceCraft = nullptr;
  FortressManager m_fortressManager;
  std::unique_ptr<SpawnRelicMgr> m_SqawnManager;
  std::unique_ptr<IBattleHelper> m_DamageNumManager, m_DropItemManager;
  std::unique_ptr<WorldRelicInfo> m_WorldRelicInfo;
  glm::vec3 m_JumpGatePos{0.f};
  JumpGateBase* jumpGate = nullptr;
  std::unique_ptr<RandDrop> m_RandDrop;
  bool bSettled = false;

  IRelicPanel* RelicFloating() const;
  IFlicker* FlickerWin() const;

  void OnWorldEnter() override;
  void ObjectManagerInit() override;
  void BeginWorld() override;
  void OnUI_ExitWorld() override;
  void Destroy() override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  virtual void OnKillNumChange(EntityRef target, bool bkill, glm::vec3 pos, int configid, float defence);
  virtual void ChangeForceShield(uint64_t id, float attackHp, bool bflicker);
  void OnForceFieldDestroy(uint64_t id);
  void OnShowSeachItem(glm::vec3 position);
  void OnRelicSettlement(int value) { m_WorldRelicInfo->iUI_Settlement = value; }
  void KillDrop(glm::vec3 pos, int configid, float defence);
  void AddDropItem(const RewardItemInfo& item);
  void ShowTreasure(glm::vec3 pos, float radius);
  void CreatJumpGate();
  // A corner other than the craft's, with an offset of up to 499 on each axis.
  static glm::vec3 GetJumpGatePos();
  // The run's end, once: paused, crystals turned into loot, the window after two seconds.
  void Settle();

 protected:
  void Init() override;
  void AddListener() override;
  void RemoveListener() override;

 private:
  Task<> OpenWindows();
  Task<> CToEFortress(glm::vec3 pos, int configId);
  GArch::ArchSpaceShipItem craftRecord_;
  std::unique_ptr<Scope> relicListen_;
  std::weak_ptr<UIBase> panel_, flicker_;
};

}  // namespace kestrune::battle
