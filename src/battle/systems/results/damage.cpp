// Hits on enemies and on the player's shields: damage, sigil marks and sigil skills, deaths with
// their dying phase, sparks, shield breaks and the release of a broken shield's attackers.
#include <cmath>
#include <unordered_set>

#include "battle/bridge/components/requests.h"
#include "battle/systems/results/result_system.h"
#include "battle/systems/skills/sigil_skills.h"
#include "battle/systems/world/world_systems.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/registry/effect_tally.h"
#include "core/utils/mark_trigger_util.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"
#include "platform/host/log.h"
#include "platform/physics/bodies.h"
#include "services/sound/sound_def.h"

namespace kestrune::battle {

namespace {

constexpr int kFirstSkillId = 301;  // owns the first skill slot, which others share

// The first slot holding the function wins and slots are not added up: (22, 5) and (22, 8) give 5
// for AddHurt. A function in no slot gives 0, which leaves the damage formulas unchanged.
float GetGemValue(const GemPropComp& g, eGemFunction f) {
  for (glm::vec2 slot : {g.Gem1, g.Gem2, g.Gem3})
    if (slot.x == float(int(f))) return slot.y;
  return 0;
}

// Bosses, treasures and fortresses have no dying phase and show their hit points.
bool IsBossKind(uint8_t type) {
  return type == uint8_t(eEnemyType::Boss) || type == uint8_t(eEnemyType::Treasure) ||
         type == uint8_t(eEnemyType::Fortress);
}

const char* SigilName(int k) {
  static const char* names[] = {"none", "Blade", "Burst", "Chrono", "Ignite", "Nexus"};
  return k >= 0 && k <= 5 ? names[k] : "?";
}

SceneEffect DeathBlast(glm::vec3 at, float scale) {
  return {"Assets/Res/HotRes/Weapons/Bullet/Explosion/Explosion_003",
          "Explosion_003",
          2.f,
          at,
          scale,
          0,
          SoundDef::eExplode1};
}

}  // namespace

// Works out one hit in order: critical roll, defence, sigil extras, then gem percentages. It only
// reads E, a copy made by ProcessHurt, and leaves subtracting the result to that caller.
EToCCommandSystem::Damage EToCCommandSystem::ProcessDamage(ecs::World& w, const EntityHurtComp& R,
                                                           const GemPropComp& G, ecs::Entity enemy,
                                                           const EnemyComp& E) {
  const float roll = 100.f * random_->Uniform();
  const bool crit = roll <= R.CriticalStrike;
  const float m = crit ? random_->Uniform(1.2f, 2.0f) : 1.f;
  Damage d;
  // The style is more than a display choice: ProcessSigil grants Burst its extra only at style 1,
  // so a critical hit of type 308, 1000 or 1100 is multiplied by m yet earns no Burst extra.
  if (R.bulletType == 1000 || R.bulletType == 1100)
    d.style = 3;
  else if (R.bulletType == 308)
    d.style = 2;
  else
    d.style = crit ? 1 : 0;
  const float A = m * float(R.Attack);
  const float def = E.Defence * E.DefScale;
  // Defence takes away the share def / (CurDefence + def): with A = 100, CurDefence = 500 and def
  // = 500, half is lost and 50 remains. PureDamage is added afterwards, untouched by defence.
  float H = A - A * def / (CurDefence + def) + R.PureDamage;
  H = std::max(H, 0.002f * A);
  // d.style must be set before this call, which reads it and fills d.sigil.
  const float D = H + ProcessSigil(w, R, G, E, enemy, A, H, d);
  float f = GetGemValue(G, eGemFunction::AddHurt);
  if (E.EnemyType == uint8_t(eEnemyType::Normal)) f += GetGemValue(G, eGemFunction::NormalAddHurt);
  if (E.EnemyType == uint8_t(eEnemyType::Elite)) f += GetGemValue(G, eGemFunction::EliteAddHurt);
  const float p = E.EnemyType == uint8_t(eEnemyType::Boss)
                      ? 0.f
                      : GetGemValue(G, eGemFunction::PercentHurt) * E.HP * 0.01f;
  // The hit-point share p is added outside the gem bonus. With E.HP = 200, PercentHurt 5, f = 20
  // and D = 50, a non-boss takes 10 + 60 = 70; fractions are cut off.
  d.amount = std::trunc(p + (1.f + 0.01f * f) * D);
  // Scaled like D, so that each part stays comparable with d.amount when CreditHit divides the
  // two.
  for (float& part : d.sigil) part *= 1.f + 0.01f * f;
  return d;
}

void EToCCommandSystem::AddSkillSigil(ecs::Buffer<EnemySigilBuff>& buffer, int k) {
  const SigilRule* rule = services_.sigil ? services_.sigil(k) : nullptr;
  const float life = rule ? rule->life_time : 0.f;
  for (EnemySigilBuff& b : buffer)
    if (b.SigilType == k) {
      // A kind already on the enemy only has its time renewed; its hit count, cooldown and stored
      // value carry on.
      b.TimeLeft = life;
      return;
    }
  if (buffer.size() >= 5) {
    log::Error("AddSkillSigil error={}", SigilName(k));
    return;
  }
  buffer.push_back({uint8_t(k), life, rule ? rule->trigger_num : 0.f, 0.f, 0.f, 0.f});
}

// Returns the extra damage before gem percentages and records each kind's part in d.sigil. A new
// mark from the hit goes in first, then the kinds shared by turret and enemy are worked through.
float EToCCommandSystem::ProcessSigil(ecs::World& w, const EntityHurtComp& R, const GemPropComp& G,
                                      const EnemyComp& E, ecs::Entity enemy, float A, float H, Damage& d) {
  const int style = d.style;
  // Looked up afresh after every event: a listener may change the world.
  auto marks = [&] { return w.Exists(enemy) ? w.TryGet<ecs::Buffer<EnemySigilBuff>>(enemy) : nullptr; };
  auto* buffer = marks();
  const int s = R.SkillSigil;
  if (s >= 1 && buffer) {
    // Only the lowest set bit enters the buffer: a SkillSigil of 6, the bits of kinds 2 and 3,
    // adds kind 2 and stops.
    for (int k = 1; k <= 5; ++k)
      if (s & (1 << (k - 1))) {
        AddSkillSigil(*buffer, k);
        break;
      }
    if (w.Has<HasSigilTag>(enemy)) cb_.SetEnabled<HasSigilTag>(enemy, !buffer->empty());
    // E.Sigils already includes this hit's SkillSigil, because ProcessHurt merges it before
    // calling ProcessDamage.
    if (E.EnemyType == uint8_t(eEnemyType::Boss))
      EventMgr::Dispatch(EventDefine::BossAddSigil, Ref(enemy), int32_t(E.Sigils));
  }
  float extra = GetGemValue(G, eGemFunction::PureDamage);
  // Bit k - 1 stands for kind k, and a kind works only when both sides carry it: turret 5 and
  // enemy 6 leave 4, which is kind 3, Chrono.
  const int T = R.TurretSigil & E.Sigils;
  if (T == 0) return extra;
  // One roll serves all kinds in the loop, so a 4 passes the thresholds of Burst, Chrono and Nexus
  // together but not the 3 of Blade and Ignite.
  const float roll = 100.f * random_->Uniform();
  for (int k = 1; k <= 5; ++k) {
    if (!(T & (1 << (k - 1)))) continue;
    const SigilRule* S = services_.sigil ? services_.sigil(k) : nullptr;
    if (!S) continue;
    // Relies on eGemFunction listing Blade to Nexus in the same order as the kinds: k = 3 gives
    // 12, Chrono.
    const float g = GetGemValue(G, eGemFunction(int(eGemFunction::Blade) + k - 1));
    const float pct = S->attack_final + g * S->attack_prime * 0.01f;
    const float A2 = A + g * A * 0.01f;
    float x = 0, value = 0, skill_value = 0;
    bool rolled = false;
    switch (eSigil(k)) {
      case eSigil::Blade:
        x = pct * H * 0.01f, rolled = roll < 3, value = skill_value = A2;
        break;
      case eSigil::Burst:
        x = style == 1 ? pct * H * 0.01f : 0.f, rolled = roll < 6, value = skill_value = A2;
        break;
      case eSigil::Chrono:
        x = pct * (R.PureDamage + H) * 0.01f, rolled = roll < 6, skill_value = 0;
        break;
      case eSigil::Ignite:
        x = pct * H * 0.01f, rolled = roll < 3, value = x, skill_value = A * (1.f + 0.01f * g);
        break;
      case eSigil::Nexus: {
        // Skips the rest of this kind's pass, not just the switch, so its mark keeps its count.
        if (H <= 0) continue;
        x = pct * H * 0.01f;
        // Estimates what the hit takes together with its Nexus share; when that covers the enemy's
        // hit points, the skill is triggered whatever the roll.
        const float c = (1.f + 0.01f * g) * (x + H + R.PureDamage);
        rolled = roll < 5 || c >= E.HP;
        value = A;
        // An enemy already below zero (overkill, a burn while dying) gives nothing to drain.
        skill_value = std::max(0.f, std::min(c, E.HP));
        break;
      }
      default:
        continue;
    }
    extra += x;
    d.sigil[size_t(k - 1)] += x;
    buffer = marks();
    // The extra x counts even without a skill or a mark; only the trigger logic below needs both.
    if (!S->has_skill || !buffer || buffer->empty()) continue;
    size_t index = 0;
    for (size_t i = 0; i < buffer->size(); ++i)
      if ((*buffer)[i].SigilType == k) {
        index = i;
        break;
      }
    EnemySigilBuff entry = (*buffer)[index];
    bool fired = false;
    // Counts down to a sure trigger: from a HitCount of 3, two hits without a lucky roll lower it
    // to 1 and the third triggers.
    if (rolled || entry.HitCount - 1 <= 0) {
      const bool nexus = eSigil(k) == eSigil::Nexus;
      // Nexus cools down across all enemies through the member NexusCoolTime, the other kinds per
      // mark. A trigger during the cooldown fires nothing, yet the count below still starts over.
      if ((nexus ? NexusCoolTime : entry.CoolTime) <= 0) {
        entry.CoolTime = S->cool_time;
        if (nexus) NexusCoolTime = S->cool_time;
        EventMgr::Dispatch(EventDefine::SigilSkill, int32_t(S->trigger_skill), int32_t(R.LocationIndex),
                           R.position, skill_value);
        if (E.EnemyType == uint8_t(eEnemyType::Boss))
          EventMgr::Dispatch(EventDefine::UI_BossSigilSkill, Ref(enemy), kestrune::eSigil(k));
        fired = true;
      }
      entry.HitCount = S->trigger_num;
    } else {
      entry.HitCount -= 1;
    }
    // Chrono saves its extra in the mark and pays on it when the skill fires: 40 stored plus x =
    // 10 at 200 percent adds 100, and the store returns to 0.
    if (eSigil(k) == eSigil::Chrono) {
      const float gathered = entry.Value + x;
      if (fired) {
        const float burst = gathered * (services_.chrono_percent ? services_.chrono_percent() : 0.f) * 0.01f;
        extra += burst;
        d.sigil[size_t(k - 1)] += burst;
      }
      value = fired ? 0.f : gathered;
    }
    entry.Value = value;
    // Written back only where the entry still is.
    if (auto* now = marks(); now && index < now->size()) (*now)[index] = entry;
  }
  return extra;
}

// Returns a random push strength, not a yes or no; callers take 0 as not explosive. Each call for
// an exploding type draws from random_, so an added call shifts the rolls that follow.
float EToCCommandSystem::IsExplosion(int t) {
  switch (t) {
    case 2:
      return random_->Uniform(5.f, 10.f);
    case 5:
      return random_->Uniform(30.f, 80.f);
    case 6:
    case 7:
    case 307:
      return random_->Uniform(10.f, 20.f);
    case 9:
      return random_->Uniform(20.f, 30.f);
    default:
      return 0;
  }
}

int EToCCommandSystem::GetMaterialID(int t) const {
  switch (t) {
    case 7:
    case 9:
    case 301:
    case 302:
    case 303:
    case 309:
    case 1000:
      return materials_.ElectricMaterial;
    case 306:
    case 307:
      return materials_.SpaceRiftMaterial;
    case 310:
      return materials_.SwordAOEMaterial;
    default:
      return materials_.deadMaterial;
  }
}

void EToCCommandSystem::Spark(SparkKind kind, glm::vec3 at, float min_scale, float max_scale, float life) {
  if (!templates_ || size_t(kind.index) >= templates_->size()) return;
  effect_tally::Count(kind.name);
  const glm::quat rotation = random_->Rotation();
  const float scale = random_->Uniform(min_scale, max_scale);
  ecs::Entity e = cb_.Instantiate((*templates_)[kind.index].Entity);
  cb_.Add(e, ecs::LocalTransform{at, scale, rotation});
  cb_.Add(e, LifeTimeComp{life});
}

// Sigils and formations have no statistics slot of their own: a formation's hits, a sigil's
// blasts and burns land in the first skill's slot, and a sigil's extra rides on the hit that
// set it off. Each is credited to its weapon here; the hits' damage itself is untouched. A blast
// or burn can set off other sigils in turn (a burn on a nexus-marked enemy): their extra is
// theirs, and the blast's sigil keeps the rest.
void EToCCommandSystem::CreditHit(const EntityHurtComp& R, const Damage& d, float effective) const {
  if (effective <= 0 || d.amount <= 0) return;
  auto trigger = [&](eSigil k) {
    const SigilRule* S = services_.sigil ? services_.sigil(int(k)) : nullptr;
    return S ? S->trigger_skill : 0;
  };
  const bool sharedSlot =
      R.LocationIndex == GameDef::m_StatisticsSkillOffset && R.bulletType != kFirstSkillId;
  const int slot = sharedSlot ? int(R.LocationIndex) : -1;
  float extras = 0;
  for (int k = 1; k <= 5; ++k)
    if (const float part = d.sigil[size_t(k - 1)]; part > 0) {
      // Splits the damage that really landed: if 20 of an amount of 100 came from the sigil and
      // the enemy had 60 left, the sigil is credited with 12.
      const float share = effective * std::min(part / d.amount, 1.f);
      EventMgr::Dispatch(EventDefine::Ecs_StatisticsCredit, int32_t(trigger(eSigil(k))), share,
                         int32_t(slot));
      extras += share;
    }
  // A hit with a slot of its own needs only its sigil parts credited. In the shared slot the rest
  // is credited as well, 60 - 12 = 48 in the example above.
  if (!sharedSlot) return;
  const int id = R.bulletType == kBurnHitType ? trigger(eSigil::Ignite) : R.bulletType;
  if (const float rest = effective - extras; rest > 0)
    EventMgr::Dispatch(EventDefine::Ecs_StatisticsCredit, int32_t(id), rest, int32_t(slot));
}

// Runs in two passes: the first applies all damage, the second handles sparks and deaths. An enemy
// is thus judged on its hit points after the frame's last hit, and the first of its records
// reached decides how it dies.
void EToCCommandSystem::ProcessHurt(ecs::World& w) {
  struct Hit {
    ecs::Entity record;
    EntityHurtComp R;
    GemPropComp G;
  };
  std::vector<Hit> hits;
  w.Query<EntityHurtComp, GemPropComp>().ForEach([&](ecs::Entity e, EntityHurtComp& R, GemPropComp& G) {
    hits.push_back({e, R, G});
  });
  if (hits.empty()) return;
  const bool hp_tip = Shown(services_.show_hp_tip);

  for (const Hit& hit : hits) {
    const EntityHurtComp& R = hit.R;
    ecs::Entity enemy = R.hurtEntity;
    if (!w.Exists(enemy) || !w.Has<EnemyComp>(enemy)) continue;
    EnemyComp E = w.Get<EnemyComp>(enemy);
    E.Sigils |= R.SkillSigil;
    const Damage d = ProcessDamage(w, R, hit.G, enemy, E);
    // Seeds the running hit points from the component on the enemy's first hit of the update;
    // later hits go on from the map.
    float& entry = hurtEntityHp.try_emplace(enemy, E.HP).first->second;
    if (hp_tip && d.amount >= 1)
      EventMgr::Dispatch(EventDefine::EntityDamageNum, R.position, d.amount, int32_t(d.style));
    const float h = entry;
    // Counts only what the enemy still had: 100 damage on 30 hit points is 30 effective, and it is
    // 0 once the enemy is at or below zero.
    const float effective = h <= 0 ? 0.f : (h >= d.amount ? d.amount : h);
    EventMgr::Dispatch(EventDefine::Ecs_Statistics, int32_t(R.LocationIndex), d.amount, effective);
    CreditHit(R, d, effective);
    const float left = h - d.amount;
    hurtEntityHp[enemy] = left;
    if (d.amount > 0 && IsBossKind(E.EnemyType))
      EventMgr::Dispatch(EventDefine::BossDamageNum, Ref(enemy), left, d.amount, int32_t(d.style));
    E.HP = left;
    // Written at once and not through cb_, so the next hit on the same enemy sees the lowered hit
    // points and the merged sigils.
    if (EnemyComp* now = w.Exists(enemy) ? w.TryGet<EnemyComp>(enemy) : nullptr) *now = E;
  }

  std::unordered_set<ecs::Entity, EntityHash> sparked;
  const bool show_hit = Shown(services_.show_hit);
  const bool show_explode = Shown(services_.show_explode);
  for (const Hit& hit : hits) {
    const EntityHurtComp& R = hit.R;
    // A beam whose target died this frame ends with it.
    if (auto t = hurtEntityHp.find(R.targetEntity);
        t != hurtEntityHp.end() && t->second <= 0 && R.bulletType == int(eBulletType::Laser))
      cb_.Destroy(R.bulletEntity);
    // The record goes whether or not its target still exists; left in the world, it would be
    // applied again on the next update.
    cb_.Destroy(hit.record);
    ecs::Entity enemy = R.hurtEntity;
    if (!w.Exists(enemy) || !w.Has<EnemyComp>(enemy) || w.Has<EnemyDeadComp>(enemy)) continue;
    auto it = hurtEntityHp.find(enemy);
    if (it == hurtEntityHp.end()) continue;
    if (it->second > 0) {
      if (R.Attack >= 1 && !sparked.count(enemy) && IsExplosion(R.bulletType) <= 0 &&
          R.bulletType != int(eBulletType::Laser) && R.bulletType != 308) {
        sparked.insert(enemy);
        if (show_hit) Spark(kHitSpark, R.position, 0.8f, 1.5f, 0.5f);
      }
      continue;
    }
    // Several records may name the same dead enemy. deadEntity lets only the first of them raise
    // the death, and later tells PrecessTurretLock which targets to leave out.
    if (std::find(deadEntity.begin(), deadEntity.end(), enemy) != deadEntity.end()) continue;
    deadEntity.push_back(enemy);
    const float I = IsExplosion(R.bulletType);
    const ecs::LocalToWorld* pose = w.TryGet<ecs::LocalToWorld>(enemy);
    const glm::vec3 p = pose ? pose->position : glm::vec3(0.f);
    const ecs::LocalTransform* local = w.TryGet<ecs::LocalTransform>(enemy);
    const float scale = local ? local->scale : 1.f;
    const EnemyComp E = w.Get<EnemyComp>(enemy);
    if (IsBossKind(E.EnemyType)) {
      if (E.EnemyType != uint8_t(eEnemyType::Fortress) && show_explode)
        Effect(DeathBlast(p, scale * random_->Uniform(0.8f, 1.4f)));
      cb_.Destroy(enemy);
    } else if (I > 0) {
      // An exploding bullet type gives the body a push along the surface normal and takes its
      // EnemyMoveComp away; a death by other types has no push and keeps that component.
      cb_.Add(enemy,
              EnemyDeadComp{1.2f, false, R.position, R.surfaceNormal * I, GetMaterialID(R.bulletType)});
      cb_.Remove<physics::PhysicsCollider>(enemy);
      if (w.Has<EnemyMoveComp>(enemy)) cb_.Remove<EnemyMoveComp>(enemy);
    } else {
      if (show_explode) Effect(DeathBlast(p, scale * random_->Uniform(0.8f, 1.4f)));
      cb_.Add(enemy, EnemyDeadComp{1.2f, false, R.position, glm::vec3(0.f), GetMaterialID(R.bulletType)});
      cb_.Remove<physics::PhysicsCollider>(enemy);
    }
    EventMgr::Dispatch(EventDefine::EntityDead, Ref(enemy), true, p, int32_t(E.ConfigId), E.Defence);
  }
}

// The same defence curve as for enemies, but with no critical roll and a floor of 1 percent of the
// attack: a = 100, d = 500, s = 1 and CurDefence = 500 give 50.
float EToCCommandSystem::ProcessForceFieldDamage(const ForceFieldHurtComp& R, const ForceFieldComp& C) const {
  const float a = float(R.Attack), d = float(C.Defense), s = C.DefScale;
  return std::max(a - s * (a * d) / (CurDefence + s * d), 0.01f * a);
}

void EToCCommandSystem::ProcessForceFieldHurt(ecs::World& w) {
  auto hits = [&] {
    std::vector<std::pair<ecs::Entity, ForceFieldHurtComp>> out;
    w.Query<ForceFieldHurtComp>().ForEach(
        [&](ecs::Entity e, ForceFieldHurtComp& r) { out.emplace_back(e, r); });
    return out;
  }();
  if (hits.empty()) return;
  const bool hp_tip = Shown(services_.show_hp_tip);
  for (auto& [record, R] : hits) {
    ecs::Entity shield = R.hurtEntity;
    if (!w.Exists(shield) || !w.Has<ForceFieldComp>(shield)) continue;
    ForceFieldComp C = w.Get<ForceFieldComp>(shield);
    const float d = ProcessForceFieldDamage(R, C);
    float& entry = hurtForceFieldHp.try_emplace(shield, C.Shield).first->second;
    if (C.iType == 1 && hp_tip && int(d) >= 1)
      EventMgr::Dispatch(EventDefine::EntityDamageNum, R.position, d, int32_t(100));
    // C is read from the world again for each hit while the change waits in cb_, so the running
    // total lives in hurtForceFieldHp, and the last Set carries the final value.
    entry -= d;
    C.Shield = entry;
    cb_.Set(shield, C);
    EventMgr::Dispatch(EventDefine::Ecs_ForceFieldFlicker, C.Id, -d,
                       R.bulletType == uint8_t(eBulletType::ForceFieldHurt));
  }

  std::unordered_set<ecs::Entity, EntityHash> sparked;
  const bool show_hit = Shown(services_.show_hit);
  for (auto& [record, R] : hits) {
    cb_.Destroy(record);
    ecs::Entity shield = R.hurtEntity;
    if (!w.Exists(shield) || !w.Has<ForceFieldComp>(shield)) continue;
    auto it = hurtForceFieldHp.find(shield);
    if (it == hurtForceFieldHp.end()) continue;
    if (it->second <= 0) {
      if (std::find(deadEntity.begin(), deadEntity.end(), shield) != deadEntity.end()) continue;
      const ForceFieldComp C = w.Get<ForceFieldComp>(shield);
      EventMgr::Dispatch(EventDefine::EcS_ForceFieldDestroy, C.Id);
      deadEntity.push_back(shield);
      // The enemies attacking a broken station or ship shield fly on toward the station.
      if (C.StatisticsIndex >= 1 && w.Exists(shield))
        if (auto* contacts = w.TryGet<physics::TriggerEvents>(shield))
          for (const physics::TriggerEvent& contact : *contacts) {
            ecs::Entity o = contact.Other(shield);
            if (!w.Exists(o)) continue;
            const ecs::LocalToWorld* pose = w.TryGet<ecs::LocalToWorld>(o);
            if (!pose) continue;
            cb_.Remove<EnemyEnterForceFieldComp>(o);
            cb_.Remove<EnemyAttackForceFiledComp>(o);
            if (EnemyMoveComp* move = w.TryGet<EnemyMoveComp>(o)) {
              // An enemy at (0, 20, 80) gets the offset (0, 0, -100) and so the direction (0, 0,
              // -1).
              const glm::vec3 to = glm::vec3(0.f, 20.f, -20.f) - pose->position;
              const float sq = glm::dot(to, to);
              move->MoveType = uint8_t(eMoveType::Line);
              move->Velocity = 20;
              move->OriginPosition = pose->position;
              // An enemy already at the goal gets a zero direction, which avoids dividing by a
              // zero length.
              move->DirNormalize = sq > 1.17549435e-38f ? to / std::sqrt(sq) : glm::vec3(0.f);
            }
          }
      cb_.Destroy(shield);
      continue;
    }
    const uint8_t t = R.bulletType;
    if (R.Attack >= 1 && t != uint8_t(eBulletType::ForceFieldHurt) && t != uint8_t(eBulletType::Crash) &&
        t != uint8_t(eBulletType::EnMission) && !sparked.count(shield)) {
      // Allows one spark per shield and update; the shield is marked even when sparks are hidden.
      sparked.insert(shield);
      if (!show_hit) continue;
      if (t == uint8_t(eBulletType::Bolt_202))
        Effect({"Assets/Res/HotRes/Weapons/Bullet/Boss_Bolt/laser_impulse_flare_001",
                "laser_impulse_flare_001",
                0.3f,
                R.position,
                1.5f,
                -1,
                {}});
      else
        Spark(kShieldSpark, R.position, 1.f, 1.5f, 0.3f);
    }
  }
}

}  // namespace kestrune::battle
