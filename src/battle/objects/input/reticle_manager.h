#pragma once
// Aiming by hand in the mine field: while the player holds a finger on the battlefield, the
// aiming skill follows it with a reticle and the station's turrets (or a selected ship or
// turret) aim at whatever lies under it.
#include "battle/objects/skills/skills.h"
#include "battle/objects/worlds/battle_field_info.h"
#include "core/events/game_types.h"
#include "platform/async/scope.h"

namespace kestrune::battle {

class SpaceShipBase;
class TurretBase;

enum class eReticleControllType : int { None = 0, SpaceShip = 1, Turret = 2, Station = 3 };

class ReticleManager : public IBattleHelper {
 public:
  static constexpr int AimSkill = static_cast<int>(eSkillType::Energize);

  ReticleManager() = default;
  ~ReticleManager() override { Destroy(); }
  ReticleManager(const ReticleManager&) = delete;
  ReticleManager& operator=(const ReticleManager&) = delete;

  eReticleControllType eRCType = eReticleControllType::Station;
  SpaceShipBase* CurSelSpaceShip = nullptr;
  TurretBase* CurSelTurret = nullptr;
  int CurSkillId = -1;
  // The reticle stays where it was last aimed once the finger lifts, until CloseReticle.
  bool KeepReticle = false;

  // The manager of the battle being played, for the aiming skill; null when none.
  static ReticleManager* Current() { return current_; }

  void Init() override;
  void Destroy() override;
  void OnBackLookShip();
  void OnSelSkill(int skillid);
  void OnUnSelSkill(int skillid);
  void UseEnergizeSkill();
  void EndEnergizeSkill();
  // The aiming object while it lives.
  SkillBase* EnergizeSkill() const;
  static void CloseReticle();

 private:
  uint64_t aimId_ = 0;
  std::unique_ptr<Scope> listen_;
  static inline ReticleManager* current_ = nullptr;
};

// Skill 300: shows the reticle window, follows the finger and passes the aim point on.
class EnergizeSkill : public SkillBase {
 public:
  static constexpr float ReticleRaise = 0.08f;  // of the screen height, above the finger
  static constexpr const char* ReticleWin = "ReticleHud";
  ReticleManager* reticleManager = nullptr;
  glm::vec2 _mousePosition{0};

  void OnInit(const std::any& userData) override;
  void OnUpdate(float elapsed, float realElapsed) override;
  void AddListener() override;
  void Clear() override;
  void OnRecticleTargetPosition(EntityRef entity, glm::vec3 position);

 protected:
  void Init() override;
};

}  // namespace kestrune::battle
