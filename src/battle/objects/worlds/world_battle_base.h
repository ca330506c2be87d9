#pragma once
// The common base of the wave battles: the station and ships, the live counters, kills, lives,
// the station's force shield, the victory and failure latches, the restart and the recovery
// of lingli. Each mode supplies its spawner, its kill drops and what a latch does.
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "battle/objects/entities/space_ship.h"
#include "battle/objects/entities/station_platform.h"
#include "battle/objects/worlds/battle_field_info.h"
#include "battle/objects/worlds/mode_records.h"
#include "battle/objects/worlds/spawn_manager.h"
#include "battle/objects/worlds/world_base.h"
#include "core/events/game_types.h"
#include "core/registry/service_members.h"

namespace kestrune {
class UIBase;
}

namespace kestrune::battle {

// The helpers a wave battle uses besides its own; the launcher fills the makers.
struct BattleHelpers {
  std::function<std::unique_ptr<IBattleHelper>()> damageNums, dropItems, skills;
  // The mine field's aiming reticle, which answers the selection of the aiming skill.
  std::function<std::unique_ptr<IBattleHelper>()> reticle;
  // The skills' helper also answers the world's taps.
  static BattleHelpers& Makers();

  static void Members(auto visit) {
    visit("damageNums", &BattleHelpers::damageNums);
    visit("dropItems", &BattleHelpers::dropItems);
    visit("skills", &BattleHelpers::skills);
    visit("reticle", &BattleHelpers::reticle);
  }
};

class WorldBattleBase : public WorldBase {
 public:
  static constexpr const char* PanelWin = "BattleFloating";
  static constexpr const char* HudWin = "BattlefieldHud";

  BattleFieldRealInfo m_BattleInfo;
  SiteManager m_SiteManager;
  SpaceShipsManager m_SpaceShipsManager;
  std::unique_ptr<SpawnManager> m_SqawnManager;
  std::unique_ptr<IBattleHelper> m_DamageNumManager, m_DropItemManager, m_Skills;
  // The two heads-up windows once open; none after they have closed.
  IBattlePanel* BattleFloating() const;
  IBattleHud* BattlefieldHud() const;
  bool bUI_Victory = false;
  bool bUI_Fail = false;
  bool bCheckVictory = false;

  void OnWorldEnter() override;
  void ObjectManagerInit() override;
  void BeginWorld() override;
  void OnWorldExit() override;
  void Destroy() override;
  void OnUI_RestartWorld() override;
  void UseSkill(int skillid, glm::vec3 fromPos, glm::vec3 toPos) override;
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  virtual void OnKillNumChange(EntityRef target, bool bkill, glm::vec3 pos, int configid, float defence);
  virtual void KillDrop(glm::vec3 pos, int configid, float defence) = 0;
  virtual void ChangeForceShield(uint64_t id, float attackHp, bool bflicker);
  virtual void OnSubLife();
  virtual void OnLevelVictory();
  virtual void OnLevelSpawnEnemy(int spawnNum);
  virtual void RecoverLingqi(float dt);
  void OnSigilSkill_384(int location, glm::vec3 position, float value);

  // Metal and energy of a kill: a random factor in [lo, hi] times the defence over `divisor`,
  // rounded half to even, capped.
  static int DropAmount(float r, float defence, float divisor, int cap);
  // An uncapped drop rule of the side modes: metal, energy or both of the same amount, each
  // scaled by the station's percentage.
  struct DropRule {
    float lo, hi, divisor;
    bool metal, energy;
  };
  void GainDrop(const DropRule& rule, float defence);

 protected:
  void Init() override;
  void AddListener() override;
  // The mode's start value of SpawnNum, and its first wave row.
  virtual int StartSpawnNum() = 0;
  virtual int StartRow() { return 0; }
  // The mode's victory and failure handling, once a frame while playing.
  virtual void OnLatches() = 0;
  virtual Task<> WaitForRestart();
  Task<> OpenWindows();
  void ShowTopCamera();
  // The end of a run: the mask, statistics saved, play paused, music stopped, normal speed;
  // then on the wall clock (the battle is paused by then) the confetti with `note` and, 4 s after
  // the end, the settlement window `win` with `record`.
  void OpenSettlement(std::string win, std::any record, ConfettiNote note, double confettiDelay);
  // The confetti's words with the run's kills, energy and metal as its figures.
  ConfettiNote Note(bool win, std::string title, std::string line = {}) const;
  // The run's kills for the tasks and achievements.
  void ReportKills();

 private:
  std::unique_ptr<Scope> battleListen_;
  std::weak_ptr<UIBase> ui_BattleFloating, ui_BattlefieldHud;
};

}  // namespace kestrune::battle
