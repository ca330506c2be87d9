#pragma once
// The unsaved state of the current run: the game's calendar clock (the network time as it last
// arrived and the real time of its arrival), the battle clock, the losing streak behind the
// resource offer, the impregnable-skill counts, the force-field states and the selections that
// windows and battle objects hand each other. A scene change or a restarted battle resets the
// battle part; a known network time survives a second initialisation, as nothing would fetch
// it again in this run.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "archive/schema.h"
#include "config/tables.h"
#include "model/model_hooks.h"
#include "platform/async/scope.h"
#include "platform/ecs/random.h"

namespace kestrune {

class TaskModel;
class TurretItemInfo;
class SpaceShipItemInfo;
namespace battle {
class MainSpaceCraft;
}
class RandCard;

enum class eRelicDifficulty : int32_t { Easy = 1, Hard = 2, Nightmare = 3 };

// A shield that enemy guns aim at: slots 0 to 7 are the ships (row × 2 + column), 8 the station.
struct ForceFieldState {
  bool IsEnable = false;
  glm::vec3 Pos{0};
  uint64_t ForceFieldId = 0;  // entity id of the force field's owner
};

class RunTimeModel {
 public:
  // The resource offer reads the level rows and the advert exemption; without them (a clock
  // alone, as some tests want it) it offers nothing.
  explicit RunTimeModel(ModelHooks& hooks, const cfg::Tables* tables = nullptr,
                        const TaskModel* tasks = nullptr)
      : hooks_(hooks), tables_(tables), tasks_(tasks) {}

  // Binds the document the resource offer reads and seeds the treasure draws; listeners are
  // subscribed only once.
  void Init(GArch::ArchivesData& doc, uint32_t randomIndex = 1);
  // The battle part: selections, battle clock, impregnable counts and force fields.
  void Reset();
  void OnChangeScene() { Reset(); }
  void OnRestartWorld() { Reset(); }

  // Heard before any other listener of the network time.
  void OnNetworkTime(int64_t now);
  // −1 while no network time has arrived.
  int64_t GetCurTime() const;
  // "mm:ss" of the battle clock; minutes are not capped at 59.
  std::string GetBattleTime() const;

  void UseImpregnableSkill(uint64_t target);
  // True when no impregnable skill is left on the target.
  bool DeleteImpregnableSkill(uint64_t target);

  void OnDailyRefresh();
  void OnBattleResult(bool victory);
  // A low-resource upgrade attempt: after a losing streak a video offers energy, metal and keys.
  void OnShowVideoRewardDlg();

  // The run's own generator, apart from the battle's: it places treasures in their spawn area.
  ecs::Xorshift32 gmRandom;
  int64_t NetWorkTime = -1;
  float StartTime = 0;
  float BattleTime = 0;
  // The recovery file has been written in this run.
  bool SaveRecover = false;
  int32_t EnergyBurnSkillNum = 0;
  std::map<uint64_t, int32_t> DicImpregnableSkillNUm;
  // 0 to 7: the ships' force fields; 8: the station's.
  std::array<ForceFieldState, 9> ForceFieldStates{};
  // The simulation's entity templates were converted in this run.
  bool bPreLoadEntity = false;
  const GArch::ShipAddProperty* shipAddProperty = nullptr;
  std::shared_ptr<SpaceShipItemInfo> spaceShipItemInfo;
  std::shared_ptr<TurretItemInfo> turretItemInfo;
  int32_t turretGemIndex = -1;
  battle::MainSpaceCraft* mainSpaceCraft = nullptr;
  eRelicDifficulty RelicDiffcult = eRelicDifficulty::Easy;
  bool bRelicAddProp = false;
  // A mode battle's settlement asks the hub to come back on its exploration tab.
  bool OpenMainUI = false;
  // Offers shown today and battles lost in a row; they live with the process.
  int32_t ShowRewardNum = 0;
  int32_t FailNum = 0;
  int32_t AllbuffSel = 0;
  std::shared_ptr<RandCard> m_RandCard;
  // The current level's chance that an elite or boss kill drops an item.
  float DropProbability = 0;

 private:
  ModelHooks& hooks_;
  const cfg::Tables* tables_;
  const TaskModel* tasks_;
  GArch::ArchivesData* doc_ = nullptr;
  Scope listeners_;
  bool subscribed_ = false;
};

}  // namespace kestrune
