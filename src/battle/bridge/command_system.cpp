/*
 * Runs queued battle commands against the entity world. OnCreate makes the global and tag entities
 * and fills the table of handlers, so it has to come before the first OnUpdate, which looks up
 * each pending command by name, runs its handler and hands the command back to the pool. The play
 * and exit commands act on the tag entity, and the exit command also clears the battle through
 * ClearWorld.
 */
#include "battle/bridge/command_system.h"

#include "battle/bridge/components/records.h"
#include "battle/bridge/components/requests.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"
#include "platform/host/log.h"

namespace kestrune::battle {

using ecs::Entity;
using ecs::World;

namespace {

void Act_ctoe_TagWorldPlayComp(World& w, ctoe_TagWorldPlayComp& c, Entity tag) {
  if (c.IsOn)
    w.Add(tag, TagWorldStartComp{});
  else
    w.Remove<TagWorldStartComp>(tag);
}

// The globals are reset by hand because ClearWorld spares their entity; otherwise the old enemy
// count and time scale would carry over into the next battle.
void Act_ctoe_TagWorldExitComp(World& w, Entity tag) {
  auto& g = w.Singleton<GlobalValueComponent>();
  g.SpawnEnemyNum = 0;
  g.TimeScale = 1.f;
  w.Remove<TagWorldStartComp>(tag);
  ClearWorld(w);
}

void Act_ctoe_CheckVictory(World& w, ctoe_CheckVictory&) {
  log::Warn("Act_ctoe_CheckVictory--------------");
  w.Create(CheckVectotyComp{0.2f});
}

template <class T>
void DestroyAllWith(World& w) {
  // Matches are gathered first and destroyed afterwards, so the world does not change while the
  // query walks it.
  std::vector<Entity> doomed;
  // Built fresh, so templates and disabled entities are never matched.
  ecs::Query<>(w).With<T>().ForEachEntity([&](Entity e) { doomed.push_back(e); });
  for (Entity e : doomed) w.Destroy(e);
}

}  // namespace

void ClearWorld(World& w) {
  DestroyAllWith<ecs::LocalTransform>(w);
  DestroyAllWith<EnemyComp>(w);
  DestroyAllWith<Single_TurretLockComp>(w);
  DestroyAllWith<Multi_TurretLockComp>(w);
  DestroyAllWith<SpawnWaveComp>(w);
  DestroyAllWith<BulletExplosionComp>(w);
  DestroyAllWith<CheckVectotyComp>(w);
  DestroyAllWith<DestroyEntityComp>(w);
  DestroyAllWith<GravityFiledComp>(w);
  DestroyAllWith<ElectricFiledComp>(w);
  DestroyAllWith<EntityElectricFiledComp>(w);
  DestroyAllWith<ReticleComp>(w);
  DestroyAllWith<ForceFieldHurtComp>(w);
  DestroyAllWith<EntityHurtComp>(w);
  DestroyAllWith<BulletHitPositionComp>(w);
  // An enemy blast or a skill landing made just before the battle ended must not reach the next.
  DestroyAllWith<EnBulletExplosionComp>(w);
  DestroyAllWith<SkillEffectComp>(w);
  DestroyAllWith<CToEComponent>(w);
}

CToECommandSystem::CToECommandSystem(CommandHelp& queue) : ecs::System("CToECommandSystem"), queue_(queue) {}

void CToECommandSystem::OnCreate(World& w) {
  log::Info("CToECommandSystem OnCreate");
  RequireForUpdate<RandomSingleton>();
  GlobalEntity = w.Create(GlobalValueComponent{});
  TagEntity = w.Create(CleanupComponent{});

  RegisterCommand("ctoe_InitEntityPrefab", [this](World& world, CommandBase& base) {
    auto& c = static_cast<ctoe_InitEntityPrefab&>(base);
    // Without a template object or a reader the conversion is skipped, but the event below still
    // goes out.
    if (c.gameObject && read_templates) ConvertTemplates(world, read_templates(*c.gameObject));
    EventMgr::Dispatch(EventDefine::BeginWorldCondition, eBeginWorldCondition::LoadEntity);
    c.gameObject = nullptr;
  });
  RegisterCommand("ctoe_TagWorldPlayComp", [this](World& world, CommandBase& c) {
    Act_ctoe_TagWorldPlayComp(world, static_cast<ctoe_TagWorldPlayComp&>(c), TagEntity);
  });
  RegisterCommand("ctoe_TagWorldExitComp",
                  [this](World& world, CommandBase&) { Act_ctoe_TagWorldExitComp(world, TagEntity); });
  RegisterCommand(&Act_ctoe_CheckVictory);
}

void CToECommandSystem::RegisterCommand(const std::string& name, Handler handler) {
  if (!DicCommand.emplace(name, std::move(handler)).second) log::Warn("{} already exists!", name);
}

void CToECommandSystem::OnUpdate(World& w) {
  auto& pending = queue_.Pending();
  if (pending.empty()) return;
  // By index: a command posted while the pass runs (from an event a handler raises) runs in
  // this same pass, once.
  for (size_t i = 0; i < pending.size(); ++i) {
    // Copied out before the handler runs, since a command posted by the handler may reallocate the
    // vector.
    CommandBase* c = pending[i];
    auto it = DicCommand.find(c->CommandName);
    if (it != DicCommand.end()) {
      try {
        it->second(w, *c);
      } catch (const std::exception& e) {
        log::Error("{}: {}", c->CommandName, e.what());
      }
    }
    // Also reached for an unknown name or after a logged exception, so the command returns to the
    // pool in those cases too. A later handler in this pass may acquire and post the same object
    // again; that appends a new entry, and the index never comes back to this one.
    queue_.Release(*c);
  }
  pending.clear();
}

}  // namespace kestrune::battle
