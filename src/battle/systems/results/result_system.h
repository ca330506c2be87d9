#pragma once
// The one road from the simulation to the battle code. Once a frame, after every simulation
// system, it walks the frame's records in a fixed order of passes: explosion effects, beam hit
// points, defence debuffs, hits on enemies, hits on shields, lock answers, skill answers,
// reticle answers, skill landings, the spawn count, picked-up drops, search counts and boss
// sigil changes. It applies each record, raises its events and removes it; its own changes
// land at the start of the next frame. It stops while the battle is paused.
#include <array>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "battle/bridge/components/bullets.h"
#include "battle/bridge/components/enemies.h"
#include "battle/bridge/components/records.h"
#include "battle/bridge/components/requests.h"
#include "battle/bridge/components/world.h"
#include "battle/systems/results/result_services.h"
#include "platform/ecs/command_buffer.h"
#include "platform/ecs/random.h"
#include "platform/ecs/system.h"

namespace kestrune::battle {

struct EntityHash {
  size_t operator()(ecs::Entity e) const {
    return std::hash<uint64_t>()((uint64_t(e.version) << 32) | e.index);
  }
};

class EToCCommandSystem : public ecs::System {
 public:
  EToCCommandSystem(ecs::CommandBuffer& begin_init, ResultServices services);
  void OnCreate(ecs::World& w) override;
  void OnUpdate(ecs::World& w) override;

  // The damage of one hit and its style, with the sigil marks and skills it sets off.
  struct Damage {
    float amount = 0;
    int style = 0;
    std::array<float, 5> sigil{};  // the part of the amount each sigil kind added, for the statistics
  };
  Damage ProcessDamage(ecs::World& w, const EntityHurtComp& R, const GemPropComp& G, ecs::Entity enemy,
                       const EnemyComp& E);
  float ProcessForceFieldDamage(const ForceFieldHurtComp& R, const ForceFieldComp& C) const;

  float CurDefence = 500.f;
  float NexusCoolTime = 0.6f;

 private:
  float ProcessSigil(ecs::World& w, const EntityHurtComp& R, const GemPropComp& G, const EnemyComp& E,
                     ecs::Entity enemy, float attack, float hurt, Damage& d);
  void AddSkillSigil(ecs::Buffer<EnemySigilBuff>& buffer, int sigil);
  void CreditHit(const EntityHurtComp& R, const Damage& d, float effective) const;
  float IsExplosion(int bullet_type);
  int GetMaterialID(int bullet_type) const;
  // A spark template of the spawn list, by its place and name.
  struct SparkKind {
    int index;
    const char* name;
  };
  static constexpr SparkKind kShieldSpark{10, "ShieldSpark"}, kHitSpark{11, "HitSpark"};
  void Spark(SparkKind kind, glm::vec3 at, float min_scale, float max_scale, float life);

  void PrecessBulletExplosion(ecs::World& w);
  void PrecessBulletHitPosition(ecs::World& w);
  void PrecessElectricFiled(ecs::World& w);
  void ProcessHurt(ecs::World& w);
  void ProcessForceFieldHurt(ecs::World& w);
  void PrecessTurretLock(ecs::World& w);
  void PrecessSkillLock(ecs::World& w);
  void PrecessRcticle(ecs::World& w);
  void PrecessUseSkill(ecs::World& w);
  void PrecessEnemyNum(ecs::World& w);
  void PrecessDropItem(ecs::World& w);
  void PrecessSeaching(ecs::World& w);
  void PrecessSigil(ecs::World& w);

  bool Shown(const std::function<bool()>& setting) const { return setting && setting(); }
  void Effect(const SceneEffect& e) const {
    if (services_.effect) services_.effect(e);
  }

  ecs::CommandBuffer& cb_;
  ResultServices services_;
  std::vector<ecs::Entity> deadEntity;
  std::unordered_map<ecs::Entity, float, EntityHash> hurtEntityHp;
  std::unordered_map<ecs::Entity, float, EntityHash> hurtForceFieldHp;
  MaterialChangerComp materials_;
  ecs::Xorshift32* random_ = nullptr;
  const ecs::Buffer<SpawnEntityPrefab>* templates_ = nullptr;
  // Sizes of rocket blasts, which do not draw from the battle's generator.
  ecs::Xorshift32 effect_random_{0x2545F491u};
};

}  // namespace kestrune::battle
