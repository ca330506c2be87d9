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
#include "platform/math/random.h"

namespace kestrune {

class TaskModel;
class TurretItemInfo;
class SpaceShipItemInfo;
class MainSpaceCraft;
class RandCard;

enum class eRelicDifficulty : int32_t { Easy = 1, Hard = 2, Nightmare = 3 };

struct ForceFieldState {
  bool IsEnable = false;
  glm::vec3 Pos{0};
  uint64_t ForceFieldId = 0;  // entity id of the force field's owner
};

class RunTimeModel {
 public:
  RunTimeModel(const cfg::Tables& tables, ModelHooks& hooks, const TaskModel& tasks)
      : tables_(tables), hooks_(hooks), tasks_(tasks) {}

  // Binds the document the resource offer reads and seeds the treasure draws; listeners are
  // subscribed only once.
  void Init(GArch::ArchivesData& doc, uint32_t randomIndex);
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

  math::Random gmRandom;
  int64_t NetWorkTime = -1;
  float StartTime = 0;
  float BattleTime = 0;
  int32_t SaveRecover = 0;
  int32_t EnergyBurnSkillNum = 0;
  std::map<uint64_t, int32_t> DicImpregnableSkillNUm;
  // 0 to 7: the ships' force fields; 8: the station's.
  std::array<ForceFieldState, 9> ForceFieldStates{};
  bool bPreLoadEntity = false;
  const GArch::ShipAddProperty* shipAddProperty = nullptr;
  std::shared_ptr<SpaceShipItemInfo> spaceShipItemInfo;
  std::shared_ptr<TurretItemInfo> turretItemInfo;
  int32_t turretGemIndex = -1;
  MainSpaceCraft* mainSpaceCraft = nullptr;
  eRelicDifficulty RelicDiffcult = eRelicDifficulty::Easy;
  bool bRelicAddProp = false;
  int32_t OpenMainUI = 0;
  // Offers shown today and battles lost in a row; they live with the process.
  int32_t ShowRewardNum = 0;
  int32_t FailNum = 0;
  int32_t AllbuffSel = 0;
  std::shared_ptr<RandCard> m_RandCard;
  float DropProbability = 0;

 private:
  const cfg::Tables& tables_;
  ModelHooks& hooks_;
  const TaskModel& tasks_;
  GArch::ArchivesData* doc_ = nullptr;
  Scope listeners_;
  bool subscribed_ = false;
};

}  // namespace kestrune
