#pragma once
// What every world shares: the start gate that a battle waits on (resources idle, entity
// templates converted, managers initialised, every battle object shown), the play and pause
// switch with its frame rate, leaving and restarting, tapping battle objects to select them,
// and removing battle objects at the end of the frame. Listeners, timers and routines belong
// to the world's scope, so none of them outlives the world.
#include <cstdint>
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "battle/objects/worlds/begin_world_condition.h"
#include "core/app/world.h"
#include "core/entity/entity_base.h"
#include "core/registry/hook.h"
#include "platform/async/scope.h"
#include "platform/async/task.h"

namespace kestrune::battle {

// What the tap handling asks of the skills; the battle worlds hand in their skill manager.
class ISkillTaps {
 public:
  virtual ~ISkillTaps() = default;
  virtual int CurSkillId() const = 0;
  virtual bool IsEnableSkill(int skillId) const = 0;
  virtual void OnUseImpregnableSkill(EntityBase& target) = 0;
  virtual void UseSkill(int skillId, glm::vec3 fromPos, glm::vec3 toPos) = 0;
};

class WorldBase : public World {
 public:
  static constexpr const char* PreLoadEntityPrefab =
      "Assets/Res/HotRes/PreLoadEntity/LoadPrefab/PreLoadEntity";
  static constexpr int ImpregnableSkill = 304;

  ~WorldBase() override;

  bool IsWorldExit = false;
  bool IsPlay = false;
  ISkillTaps* m_SkillManager = nullptr;
  EntityBase* SelObj = nullptr;
  BeginWorldCondition m_BeginWorldCondition;
  int LoadingTurretCount = 0;

  bool IsRun() const override { return !IsWorldExit && IsPlay; }
  void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

  virtual void OnWorldEnter();
  virtual void OnWorldExit();
  virtual void OnUI_ExitWorld();
  virtual void OnUI_PlayWorld(bool ison);
  virtual void OnUI_RestartWorld();
  void Destroy() override;
  // Taps on the battle this frame, with the skill selected on the heads-up display.
  virtual void CheckMouseClick(int selskillid);
  virtual void UseSkill(int skillid, glm::vec3 fromPos, glm::vec3 toPos) {}
  virtual void ObjectManagerInit();
  virtual void BeginWorld();

  void OnBeginWorld(eBeginWorldCondition ec);
  void OnTurretInitOK(bool bLoad, uint64_t id);
  void RemoveEntity(uint64_t id);
  void SelectEntity(EntityBase* obj);
  // Picks the battle object under a screen point; a tap in empty space deselects.
  void TapAt(glm::vec2 screenPoint, int selskillid);
  static void SetFrameRate(bool bhigh);
  // Whether a screen point lies on a window that takes taps; the launcher fills it.
  static inline Hook<bool(glm::vec2)> OverWindow{"WorldBase::OverWindow"};

  // The entity templates stay for the whole run, once converted.
  static void ForgetEntityTemplates();

 protected:
  void Init() override {}
  void AddListener() override;
  virtual void RemoveListener();
  Scope& scope() { return *scope_; }
  // Starts a routine owned by the world.
  void Run(Task<> routine) { scope_->Run(std::move(routine)); }

  virtual Task<> WaitForInitTurret();
  virtual Task<> WaitForPreLoadAsset();
  Task<> LoadEntityPrefab();
  Task<> NextObjectManagerInit();
  Task<> NextBeginWorld();

 private:
  std::unique_ptr<Scope> scope_ = std::make_unique<Scope>();
  std::unique_ptr<Scope> listeners_;
  std::unique_ptr<Scope> turretListen_;
};

// The hub's world: shows the main window and plays the menu music; it never plays a battle.
class WorldMain : public WorldBase {
 public:
  bool IsMain() const override { return true; }
  void OnWorldEnter() override;
  void OnWorldExit() override;
};

// The explore scene's world adds nothing to the base.
class WorldExplore : public WorldBase {};

}  // namespace kestrune::battle
