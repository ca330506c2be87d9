/*
 * Turns what the simulation left in the world during a frame into damage, scene effects and game
 * events. OnUpdate first prepares the state its steps share: the defence base, the random source,
 * the spark templates, the running hit points and the list of the dead. The steps then run in a
 * fixed order: the damage steps fill deadEntity, and the turret lock step after them uses it to
 * hold back targets that have just died. Records are copied out before events go out, since a
 * listener may change the world, and their removal is queued in the command buffer.
 */
#include "battle/systems/results/result_system.h"

#include <algorithm>

#include "battle/bridge/components/drops.h"
#include "battle/bridge/components/requests.h"
#include "battle/bridge/skill_lock_answer.h"
#include "battle/systems/world/world_systems.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"
#include "services/sound/sound_def.h"

namespace kestrune::battle {

namespace {

// Every record of one kind with its entity, copied out so that listeners may change the world.
template <class C>
std::vector<std::pair<ecs::Entity, C>> Collect(ecs::World& w) {
  std::vector<std::pair<ecs::Entity, C>> out;
  w.Query<C>().ForEach([&](ecs::Entity e, C& c) { out.emplace_back(e, c); });
  return out;
}

bool Contains(const std::vector<ecs::Entity>& list, ecs::Entity e) {
  return std::find(list.begin(), list.end(), e) != list.end();
}

const char* kBoltFlare = "Assets/Res/HotRes/Weapons/Bullet/Boss_Bolt/laser_impulse_flare_001";

}  // namespace

EToCCommandSystem::EToCCommandSystem(ecs::CommandBuffer& begin_init, ResultServices services)
    : System("EToCCommandSystem"), cb_(begin_init), services_(std::move(services)) {}

void EToCCommandSystem::OnCreate(ecs::World&) {
  log::Info("EToCCommandSystem OnCreate");
  RequireForUpdate<RandomSingleton, TagWorldStartComp>();
  NexusCoolTime = 0.6f;
}

void EToCCommandSystem::OnUpdate(ecs::World& w) {
  NexusCoolTime -= w.time.delta;
  // At role level 20 this is 560. The damage formulas have it in their divisor, so it must be set
  // before they run, and a higher level weakens the target's defence.
  CurDefence = 500.f + 3.f * float(services_.role_level ? services_.role_level() : 0);
  ecs::Entity holder = w.SingletonEntity<RandomSingleton>();
  // Fetched anew on each update and not kept from the last one, because component storage can move
  // in between.
  random_ = &w.Get<RandomSingleton>(holder).random;
  templates_ = &w.GetBuffer<SpawnEntityPrefab>(holder);
  // With no such component in the world, the materials of an earlier update stay in use.
  w.Query<MaterialChangerComp>().ForEach([&](MaterialChangerComp& m) { materials_ = m; });
  hurtEntityHp.clear();
  hurtForceFieldHp.clear();
  deadEntity.clear();

  PrecessBulletExplosion(w);
  PrecessBulletHitPosition(w);
  // Runs before ProcessHurt so that a DefScale lowered here already counts for this frame's hits.
  PrecessElectricFiled(w);
  ProcessHurt(w);
  ProcessForceFieldHurt(w);
  PrecessTurretLock(w);
  PrecessSkillLock(w);
  PrecessRcticle(w);
  PrecessUseSkill(w);
  PrecessEnemyNum(w);
  PrecessDropItem(w);
  PrecessSeaching(w);
  PrecessSigil(w);
}

void EToCCommandSystem::PrecessBulletExplosion(ecs::World& w) {
  if (!Shown(services_.show_explode)) return;
  const std::string root = "Assets/Res/HotRes/Weapons/Bullet/";
  for (auto& [e, x] : Collect<BulletExplosionComp>(w)) {
    SceneEffect fx;
    fx.position = x.Position;
    fx.sound_type = 1;
    fx.sound = SoundDef::eExplode2;
    switch (x.BulletType) {
      case 5:
        fx.path = root + "Rocket/Explosion_Rocket", fx.group = "Explosion_Rocket", fx.life = 5;
        // Drawn from effect_random_, so the size of this effect does not advance random_, which
        // the damage rolls use.
        fx.scale = effect_random_.Uniform(2.f, 4.f);
        break;
      case 2:
        fx.path = root + "Missile/MissileExplosion", fx.group = "MissileExplosion", fx.life = 2;
        break;
      case 6:
        fx.path = root + "SoloGun/Explosion_002", fx.group = "Explosion_002", fx.life = 4;
        break;
      case 7:
        fx.path = root + "ElectricField/ElectriExplosion", fx.group = "ElectriExplosion", fx.life = 5;
        break;
      case 9:
        fx.path = root + "Gravitaitional/GravityFiledExplosion", fx.group = "GravityFiledExplosion";
        fx.life = 5;
        break;
      default:
        continue;
    }
    Effect(fx);
  }
  for (auto& [e, x] : Collect<EnBulletExplosionComp>(w)) {
    if (x.BulletType != uint8_t(eBulletType::EnMission)) continue;
    SceneEffect fx{kBoltFlare, "laser_impulse_flare_001", 1.f, x.Position, random_->Uniform(1.5f, 2.5f),
                   1,          SoundDef::eExplode2};
    Effect(fx);
  }
}

void EToCCommandSystem::PrecessBulletHitPosition(ecs::World& w) {
  for (auto& [e, h] : Collect<BulletHitPositionComp>(w)) {
    EventMgr::Dispatch(EventDefine::EntityHitPosition, h.attackerId, h.Position, h.Destroy);
    cb_.Destroy(e);
  }
}

void EToCCommandSystem::PrecessElectricFiled(ecs::World& w) {
  for (auto& [e, r] : Collect<EntityElectricFiledComp>(w)) {
    EnemyComp* enemy = w.Exists(r.hurtEntity) ? w.TryGet<EnemyComp>(r.hurtEntity) : nullptr;
    // The strongest debuff wins, whichever request comes first.
    if (enemy && enemy->DefScale > r.DefScale) {
      // Written directly so that the next request in the loop compares with it: starting from 1,
      // requests of 0.7 and 0.5 end at 0.5, and in the reverse order the 0.7 is ignored.
      enemy->DefScale = r.DefScale;
      cb_.Add(r.hurtEntity, ElectricFiledComp{r.DefScale, r.LifeTime});
    }
    cb_.Destroy(e);
  }
}

void EToCCommandSystem::PrecessTurretLock(ecs::World& w) {
  std::vector<ecs::Entity> multi = w.Query<Multi_TurretLockComp>().Entities();
  for (ecs::Entity e : multi) {
    if (!w.Has<ecs::Buffer<LockEntityBuffer>>(e)) continue;
    auto& found = w.GetBuffer<LockEntityBuffer>(e);
    // Nothing was written, as happens when LockNum is below 1 or there were no candidates; the
    // request is dropped without an event. A list of nulls is not empty and goes on to the check
    // below.
    if (found.empty()) {
      cb_.Destroy(e);
      continue;
    }
    EventDefine::EntityList LockEntity;
    for (const LockEntityBuffer& l : found)
      if (l.Entity && !Contains(deadEntity, l.Entity) && w.Exists(l.Entity))
        LockEntity.push_back(Ref(l.Entity));
    if (LockEntity.empty()) {
      found.clear();  // asked again by the lock system next frame
      continue;
    }
    const uint64_t turret = w.Get<Multi_TurretLockComp>(e).TurretID;
    cb_.Destroy(e);
    EventMgr::Dispatch(EventDefine::TurretLock_Multi, turret, LockEntity);
  }
  // A null answer ends the request without an event, and a living target ends it with one. A
  // target that has died or vanished does neither: the request stays in the world and the lock
  // system answers it afresh.
  auto single = [&](auto requests) {
    for (auto& [e, r] : requests) {
      if (!r.Entity) {
        cb_.Destroy(e);
      } else if (!Contains(deadEntity, r.Entity) && w.Exists(r.Entity)) {
        cb_.Destroy(e);
        EventMgr::Dispatch(EventDefine::TurretLock_Single, r.TurretID, Ref(r.Entity));
      }
    }
  };
  single(Collect<Single_TurretLockComp>(w));
  single(Collect<Single_EnemyEliteLockComp>(w));
}

void EToCCommandSystem::PrecessSkillLock(ecs::World& w) {
  for (auto& [e, r] : Collect<Single_SkillLockComp>(w)) {
    EcsSkillLock answer{r.SkillID, r.Position0, r.Num0, r.Position1, r.Num1, r.Position2, r.Num2};
    // Listeners get a pointer to a local variable, so one that needs the answer after the event
    // must copy it.
    EventMgr::Dispatch(EventDefine::SkillLock_Single, static_cast<const EcsSkillLock*>(&answer));
    cb_.Destroy(e);
  }
}

void EToCCommandSystem::PrecessRcticle(ecs::World& w) {
  for (auto& [e, r] : Collect<ReticleComp>(w)) {
    EventMgr::Dispatch(EventDefine::RecticleTargetPosition, Ref(r.TargetEntity), r.TargetPosition);
    cb_.Destroy(e);
  }
}

void EToCCommandSystem::PrecessUseSkill(ecs::World& w) {
  for (auto& [e, s] : Collect<SkillEffectComp>(w)) {
    EventMgr::Dispatch(EventDefine::Ecs_UseSkill, s.SkillId, s.Position);
    cb_.Destroy(e);
  }
}

void EToCCommandSystem::PrecessEnemyNum(ecs::World& w) {
  GlobalValueComponent& gvc = w.Singleton<GlobalValueComponent>();
  if (gvc.SpawnEnemyNum <= 0) return;
  const int n = gvc.SpawnEnemyNum;
  // Zeroed before the event, so each count is reported once and whatever a listener adds meanwhile
  // is kept for the next update.
  gvc.SpawnEnemyNum = 0;
  EventMgr::Dispatch(EventDefine::LevelSpawnEnemy, n);
}

void EToCCommandSystem::PrecessDropItem(ecs::World& w) {
  std::vector<std::pair<ecs::Entity, DropItemComp>> picked;
  // Only items that carry DropItemDestroyComp count as picked up; the others stay in the world
  // untouched.
  w.Query<DropItemComp>().With<DropItemDestroyComp>().ForEach(
      [&](ecs::Entity e, DropItemComp& d) { picked.emplace_back(e, d); });
  for (auto& [e, d] : picked) {
    EventMgr::Dispatch(EventDefine::PickUpItem, d.itemType, d.num);
    cb_.Destroy(e);
  }
}

void EToCCommandSystem::PrecessSeaching(ecs::World& w) {
  for (auto& [e, s] : Collect<SeachResultComp>(w)) {
    EventMgr::Dispatch(EventDefine::Ecs_SeachResult, s.num);
    cb_.Destroy(e);
  }
}

void EToCCommandSystem::PrecessSigil(ecs::World& w) {
  for (auto& [e, s] : Collect<RefreshSigil>(w)) {
    EventMgr::Dispatch(EventDefine::BossAddSigil, Ref(s.Entity), int32_t(s.Sigils));
    cb_.Destroy(e);
  }
}

}  // namespace kestrune::battle
