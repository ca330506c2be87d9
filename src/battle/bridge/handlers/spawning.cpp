/*
 * Creates enemies, the flagship, the fortress parts and dropped items from spawn commands. Bosses
 * and treasures are built here at once, while wave data is also left on a request entity for
 * ordinary spawning. The host is told of a new boss, treasure or fortress part through a service
 * that receives the entity before its components are added. Two sources of chance are kept apart:
 * boss spin draws from the battle's generator, while loot and treasure avoid it.
 */
#include "battle/bridge/handlers/spawning.h"

#include <array>
#include <memory>

#include "battle/bridge/components/drops.h"
#include "battle/bridge/components/world.h"
#include "battle/bridge/templates.h"
#include "platform/ecs/transform.h"
#include "platform/host/log.h"
#include "platform/math/random.h"
#include "platform/physics/bodies.h"

namespace kestrune::battle {

using ecs::Entity;
using ecs::World;

namespace {

constexpr float kDegToRad = 0.017453292f;

// The battle's own sequence; each extra draw shifts all later ones.
ecs::Xorshift32& Random(World& w) { return w.Singleton<RandomSingleton>().random; }

void Place(World& w, Entity e, glm::vec3 position, float scale) {
  auto& t = w.Get<ecs::LocalTransform>(e);  // rotation kept
  t.position = position;
  t.scale = scale;
}

// A boss's collider is rebuilt at its size, except for the templates sized already.
void ColliderScale(World& w, Entity e, int prefab, float scale, uint8_t collider) {
  // At scale 1 the collider already fits, so there is nothing to rebuild.
  if (scale == 1.f || prefab == 1004 || prefab == 1013 || prefab == 1014 || prefab == 1029) return;
  w.Add(e, EnemyColliderScaleComp{collider, scale});
}

// The tag is added switched off: the enemy starts with an empty buffer and no sigil in effect.
void SigilBuffer(World& w, Entity e) {
  w.AddBuffer<EnemySigilBuff>(e);
  w.Add(e, HasSigilTag{});
  w.SetEnabled<HasSigilTag>(e, false);
}

// Spin by rotation kind, drawn as the wave spawner draws it for its enemies.
template <class Move>
void Spin(Move& m, uint8_t rotate_type, glm::ivec2 av, glm::vec3 axis, ecs::Xorshift32& r, bool shake) {
  // Kinds not listed, and Shake when it is not asked for, draw nothing and so leave the generator
  // where it was.
  switch (eRotateType(rotate_type)) {
    case eRotateType::Random: {
      const glm::vec3 dir = ecs::Xorshift32::InUnitBall(r.Seed());
      // The drawn speed is in degrees and stored in radians. The vector lies inside the unit ball,
      // so the actual spin can be slower than the draw.
      m.AngularVelocity = dir * kDegToRad * float(r.Integer(av.x, av.y));
      break;
    }
    case eRotateType::MoveDir:
    case eRotateType::LookDir:
      // Sets x alone; y and z keep what the command brought.
      m.AngularVelocity.x = float(r.Integer(av.x, av.y)) * kDegToRad;
      break;
    case eRotateType::RotateAxis:
      // With axis (0, 1, 0) and a draw of 90, y becomes about 1.57.
      m.AngularVelocity = axis * kDegToRad * float(r.Integer(av.x, av.y));
      break;
    case eRotateType::Shake:
      // Lets move components without a Param2 use this template too: for them the block is not
      // compiled.
      if constexpr (requires { m.Param2; }) {
        if (!shake) break;
        m.Param2.y = r.Uniform(1.8f, 2.2f);
        m.Param2.z = r.Uniform(0.04f, 0.08f);
      }
      break;
    default:
      break;
  }
}

glm::vec3 Normalize(glm::vec3 v) {
  const float sq = glm::dot(v, v);
  // Start and destination may coincide; a zero direction then stands in for a division by zero.
  return sq > 0 ? v / std::sqrt(sq) : glm::vec3(0.f);
}

// True for 2 to 99. The subtraction wraps in a byte, so 0 and 1 become 254 and 255 and fail the
// one comparison, while 99 becomes 97 and passes.
bool Attacks(uint8_t attack_type) { return uint8_t(attack_type - 2) <= 97; }

void CreateBoss(World& w, const SpawnServices& s, const ctoe_SpawnWave& c) {
  const SpawnWaveComp& W = c.SpawnWaveComp;
  Entity e = InstantiatePrefab(w, W.PrefabIndex);
  // The service sees the entity as the template made it; placement and components follow. Without
  // the service the boss component below holds null.
  EntityBase* boss =
      s.boss ? s.boss(W.EnemyComp.ConfigId, W.EnemyLevel, 0, W.StartPosition, W.PrefabScale, e, c) : nullptr;
  ColliderScale(w, e, W.PrefabIndex, W.PrefabScale, W.ColliderType);
  Place(w, e, W.StartPosition, W.PrefabScale);
  w.Add(e, W.EnemyComp);
  if (Attacks(W.AttackComp.AttackType)) w.Add(e, W.AttackComp);
  w.Add(e, EnemyEliteComp{});
  w.Add(e, EnemyBossComp{boss});
  SigilBuffer(w, e);
  // Works on a copy, since the command is read-only here and its wave data is still needed
  // afterwards.
  EnemyMoveComp m = W.MoveComp;
  m.OriginPosition = W.StartPosition;
  m.DirNormalize = Normalize(W.DestPosition - W.StartPosition);
  Spin(m, W.MoveComp.RotateType, W.AngularVelocity, W.RotateAxis, Random(w), true);
  w.Add(e, m);
}

void CreateTreasure(World& w, const SpawnServices& s, const ctoe_SpawnWave& c) {
  const SpawnWaveComp& W = c.SpawnWaveComp;
  Entity e = InstantiatePrefab(w, W.PrefabIndex);
  EntityBase* treasure =
      s.treasure ? s.treasure(W.EnemyComp.ConfigId, W.StartPosition, W.PrefabScale, e, c) : nullptr;
  // The offset comes from the run's generator and the spin from the host's, so a treasure row
  // leaves the battle's own sequence as it found it.
  ecs::Xorshift32* run = s.treasure_random ? &s.treasure_random() : nullptr;
  // Without a run generator each draw is 0.5, which puts the treasure in the middle of its area.
  auto u = [run] { return run ? run->Uniform() : 0.5f; };
  const glm::vec3 P1 = W.SpawnParam1, P2 = W.SpawnParam2;
  glm::vec3 o;
  // An offset within the box centred on the start: a width of 100 and a draw of 0.25 give -25.
  // Separate statements fix the order of the draws as x, y, z.
  o.x = -P1.x / 2 + P1.x * u();
  o.y = -P1.y / 2 + P1.y * u();
  o.z = -P1.z / 2 + P1.z * u();
  const glm::vec3 pos = W.StartPosition + o;
  Place(w, e, pos, W.PrefabScale);
  w.Add(e, W.EnemyComp);
  // A treasure not taken goes after five minutes.
  w.Add(e, LifeTimeComp{300.f});
  w.Add(e, EnemyTreasureComp{treasure});
  SigilBuffer(w, e);
  EnemyMoveComp m = W.MoveComp;
  const float lo = float(W.AngularVelocity.x), hi = float(W.AngularVelocity.y);
  m.AngularVelocity = W.RotateAxis * kDegToRad * math::SharedRandom().Range(lo, hi);
  m.OriginPosition = pos;
  // The same offset scaled into the destination area, axis by axis; a flat spawn area keeps
  // the treasure's path parallel on that axis.
  auto ratio = [](float a, float b) { return b != 0 ? a / b : 0.f; };
  // With spawn width 100 and destination width 300, an offset of -25 becomes -75, so treasures
  // keep their relative places on the way.
  const glm::vec3 dest =
      W.DestPosition + glm::vec3(o.x * ratio(P2.x, P1.x), o.y * ratio(P2.y, P1.y), o.z * ratio(P2.z, P1.z));
  m.DirNormalize = Normalize(dest - pos);
  w.Add(e, m);
}

void Act_ctoe_SpawnWave(World& w, const SpawnServices& s, ctoe_SpawnWave& c) {
  const SpawnWaveComp& W = c.SpawnWaveComp;
  if (W.SpawnType == uint8_t(eSpawnType::Boss)) CreateBoss(w, s, c);
  if (W.EnemyType == uint8_t(eEnemyType::Treasure)) CreateTreasure(w, s, c);
  if (W.EnemyType == uint8_t(eEnemyType::Instance_Boss)) CreateBoss(w, s, c);
  // Reached for bosses and treasures as well. The relic handler differs: it makes either a boss or
  // a request.
  w.Create(W, CToEComponent{});
}

// Differs from the ordinary boss in its movement: neither origin nor direction is derived here, it
// carries flocking data, and the shake values are not drawn.
void CreateRelicBoss(World& w, const SpawnServices& s, const ctoe_RelicSpawnWave& c) {
  const SpawnRelicComp& R = c.SpawnRelicComp;
  Entity e = InstantiatePrefab(w, R.PrefabIndex);
  EntityBase* boss =
      s.boss ? s.boss(R.EnemyComp.ConfigId, R.EnemyLevel, 1, R.StartPosition, R.PrefabScale, e, c) : nullptr;
  log::Warn("{}-- EnemyBossComp-------", R.PrefabScale);
  ColliderScale(w, e, R.PrefabIndex, R.PrefabScale, R.ColliderType);
  Place(w, e, R.StartPosition, R.PrefabScale);
  w.Add(e, R.EnemyComp);
  if (Attacks(R.AttackComp.AttackType)) w.Add(e, R.AttackComp);
  w.Add(e, EnemyEliteComp{});
  w.Add(e, EnemyBossComp{boss});
  RelicEnemyMoveComp m = R.MoveComp;
  Spin(m, R.MoveComp.RotateType, R.AngularVelocity, R.RotateAxis, Random(w), false);
  w.Add(e, m);
  w.Add(e, ForceFielcdEnterComp{});
  w.Add(e, R.BoidComp);
  SigilBuffer(w, e);
}

void Act_ctoe_RelicSpawnWave(World& w, const SpawnServices& s, ctoe_RelicSpawnWave& c) {
  if (c.SpawnRelicComp.EnemyType == uint8_t(eEnemyType::Boss))
    CreateRelicBoss(w, s, c);
  else
    w.Create(c.SpawnRelicComp, CToEComponent{});
}

void Act_ctoe_CreateMainSpaceCraft(World& w, const SpawnServices& s, ctoe_CreateMainSpaceCraft& c) {
  Entity e = InstantiatePrefab(w, c.PrefabIndex);
  // The entity gets its own copy, so later changes to the command's object do not reach it.
  MainSpaceCraftComp craft = c.spaceCraftComp ? *c.spaceCraftComp : MainSpaceCraftComp{};
  w.Add(e, craft);
  w.Add(e, c.forceFieldComp);
  w.Add(e, c.pickUpComp);
  w.AddBuffer<physics::TriggerEvent>(e);
  // Announced last, when the force field and pick-up components that the card handlers look up on
  // the flagship are in place.
  if (s.flagship) s.flagship(e);
}

void Act_ctoe_CreateFortress(World& w, const SpawnServices& s, ctoe_CreateFortress& c) {
  Entity e = InstantiatePrefab(w, c.PrefabIndex);
  // The service decides which part this is, and the pose depends on the answer, so it must be
  // asked first. Without it, -1 selects the fallback pose.
  const int index = s.fortress ? s.fortress(c.enemyFortress, e, c.EnemyComp.HP) : -1;
  const FortressPlace place = FortressPart(index);
  Place(w, e, place.position, place.scale);
  w.Add(e, c.EnemyComp);
  w.Add(e, EnemyEliteComp{});
  w.Add(e, ForceFielcdEnterComp{});
  SigilBuffer(w, e);
}

// Drops take their turn and scatter from the host's source, like a treasure's spin, so a kill's
// loot leaves the battle's own sequence alone.
void CreateDropItem(World& w, int pindex, int num, int itype, glm::vec3 pos) {
  Entity e = InstantiatePrefab(w, pindex);
  // The components of a unit vector serve as angles: each lies between -1 and 1, so no single turn
  // exceeds about 57 degrees.
  const glm::vec3 v = math::SharedRandom().OnUnitSphere();
  // Angles in radians, turned about z first, then x, then y.
  const glm::quat rotation = glm::angleAxis(v.y, glm::vec3(0, 1, 0)) *
                             glm::angleAxis(v.x, glm::vec3(1, 0, 0)) *
                             glm::angleAxis(v.z, glm::vec3(0, 0, 1));
  // The template's scale is left as it is.
  auto& t = w.Get<ecs::LocalTransform>(e);
  t.position = pos;
  t.rotation = rotation;
  w.Add(e, DropItemComp{num, itype});
}

glm::vec3 Scatter(glm::vec3 pos) {
  auto& r = math::SharedRandom();
  const glm::vec2 c = r.InsideUnitCircle();
  const float radius = float(r.Range(150, 200));
  // The point in the circle already has a length of up to 1, so drops fill a disc and not a ring:
  // (0.6, 0) with radius 150 lands 90 away. Height stays the same.
  return pos + glm::vec3(c.x * radius, 0.f, c.y * radius);
}

void Act_ctoe_CreateDropItem(World& w, ctoe_CreateDropItem& c) {
  // An ordinary drop is a single item at the exact position. The mixed drop below ignores the
  // command's template and uses three fixed ones.
  if (c.itemType != int(eDropItemType::MixDrop)) {
    CreateDropItem(w, c.PrefabIndex, c.num, c.itemType, c.pos);
    return;
  }
  CreateDropItem(w, 1027, 200, int(eDropItemType::GoldGem), c.pos + glm::vec3(0, 0, -100));
  // Grows by two for each step of num: 2000 gives one gem and 2010 gives 21. At 1999 or less the
  // count is negative and the loop does not run.
  for (int i = 0, n = 2 * c.num - 3999; i < n; ++i)
    CreateDropItem(w, 1026, 1, int(eDropItemType::PurpleGem), Scatter(c.pos));
  for (int i = 0; i < 50; ++i) CreateDropItem(w, 1025, 1, int(eDropItemType::BlueGem), Scatter(c.pos));
}

// This handler and the next two just hand their data over on a request entity.
void Act_ctoe_CreateSpaceBg(World& w, ctoe_CreateSpaceBg& c) {
  w.Create(c.createSpaceBgComp, CToEComponent{});
}
void Act_ctoe_CreateTreasureBg(World& w, ctoe_CreateTreasureBg& c) {
  w.Create(c.createTreasureBgComp, CToEComponent{});
}
void Act_ctoe_ShowTreasure(World& w, ctoe_ShowTreasure& c) { w.Create(c.showTreasureComp, CToEComponent{}); }

}  // namespace

FortressPlace FortressPart(int index) {
  // Laid out round the centre (1000, 1000): four parts 800 out along the axes, four larger ones
  // 400 out on both axes, and the largest in the middle, lower down. The order matters, since the
  // index picks the part.
  static const std::array<FortressPlace, 9> parts{{{{200, 8, 1000}, 50},
                                                   {{1000, 8, 1800}, 50},
                                                   {{1800, 8, 1000}, 50},
                                                   {{1000, 8, 200}, 50},
                                                   {{600, -3, 600}, 80},
                                                   {{600, -3, 1400}, 80},
                                                   {{1400, -3, 1400}, 80},
                                                   {{1400, -3, 600}, 80},
                                                   {{1000, -33, 1000}, 130}}};
  // Catches the -1 of a missing service and any index past the ninth part.
  if (index < 0 || index >= int(parts.size())) return {glm::vec3(0.f), 50.f};
  return parts[size_t(index)];
}

void RegisterSpawnHandlers(CToECommandSystem& commands, SpawnServices services) {
  // The four handlers that need services share this copy; the rest are registered directly by
  // function.
  auto s = std::make_shared<const SpawnServices>(std::move(services));
  commands.RegisterCommand("ctoe_SpawnWave", [s](World& w, CommandBase& c) {
    Act_ctoe_SpawnWave(w, *s, static_cast<ctoe_SpawnWave&>(c));
  });
  commands.RegisterCommand("ctoe_RelicSpawnWave", [s](World& w, CommandBase& c) {
    Act_ctoe_RelicSpawnWave(w, *s, static_cast<ctoe_RelicSpawnWave&>(c));
  });
  commands.RegisterCommand("ctoe_CreateMainSpaceCraft", [s](World& w, CommandBase& c) {
    Act_ctoe_CreateMainSpaceCraft(w, *s, static_cast<ctoe_CreateMainSpaceCraft&>(c));
  });
  commands.RegisterCommand("ctoe_CreateFortress", [s](World& w, CommandBase& c) {
    Act_ctoe_CreateFortress(w, *s, static_cast<ctoe_CreateFortress&>(c));
  });
  commands.RegisterCommand(&Act_ctoe_CreateDropItem);
  commands.RegisterCommand(&Act_ctoe_CreateSpaceBg);
  commands.RegisterCommand(&Act_ctoe_CreateTreasureBg);
  commands.RegisterCommand(&Act_ctoe_ShowTreasure);
}

}  // namespace kestrune::battle
