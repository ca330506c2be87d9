#include "battle/bridge/handlers/skills.h"

#include <map>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "../battle_fixture.h"
#include "battle/bridge/collision_def.h"
#include "battle/bridge/components/enemies.h"
#include "battle/bridge/templates.h"
#include "battle/objects/entities/station_platform.h"
#include "battle/objects/entities/turret_site.h"
#include "battle/objects/input/custom_input_mgr.h"
#include "battle/objects/input/reticle_manager.h"
#include "battle/objects/skills/formations.h"
#include "battle/objects/skills/sigil_skills.h"
#include "battle/objects/skills/skill_manager.h"
#include "battle/objects/skills/skill_registry.h"
#include "battle/objects/skills/skill_scripts.h"
#include "battle/objects/skills/skills.h"
#include "battle/objects/worlds/entity_templates.h"
#include "battle/objects/worlds/world_battle_field.h"
#include "core/app/world.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/timer/timer_component.h"
#include "model/items/turret_item_info.h"
#include "platform/assets/store.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"
#include "platform/host/input.h"
#include "platform/physics/bodies.h"
#include "platform/render/components/effects.h"
#include "platform/scene/template.h"

namespace kestrune::battle {
namespace {

using testing_support::BattleFixture;

// A playing battle with the skill manager, every skill owned and lingli full. The simulation's
// damage reports tell which skill, sigil or formation hurt an enemy, by statistics slot.
struct SkillsTest : BattleFixture {
  int64_t clockMs = 0;
  TimerComponent timers{[this] { return clockMs; }};
  SkillManager manager;
  Scope listen;
  std::map<int, float> damage;  // statistics slot -> damage dealt
  std::vector<std::tuple<int, glm::vec3, float>> nexus;

  SkillsTest() : BattleFixture(true) {
    GameAppParts parts = GameApp::Installed();
    parts.timer = &timers;
    GameApp::Install(parts);
    EntityExtension::WorldRun = [] { return true; };
    RegisterSkillObjects();
    RegisterSkillHandlers(frame->commands(),
                          {[this](int id) { return game->skills.GetSkillItem(id).get(); }, {}});
    // The game's own skill areas.
    auto prefab = assets::Current().Get<scene::Template>(WorldBase::PreLoadEntityPrefab)->Instantiate();
    ConvertTemplates(sim, ReadEntityTemplates(*prefab));
    game->skills.AddSkill_706();
    for (int id = 301; id <= 310; ++id) game->skills.Acquire(id, false);
    game->role.RefreshLingLi();
    Listen(listen, EventDefine::Ecs_Statistics, [this](int32_t slot, float d, float) { damage[slot] += d; });
    Listen(listen, EventDefine::SigilSkill_384,
           [this](int32_t at, glm::vec3 p, float v) { nexus.emplace_back(at, p, v); });
    // As the world does: removals asked for are made at the end of the frame.
    Listen(listen, EventDefine::RemoveEntity, [](uint64_t id) { EntityExtension::RemoveEntity(id); });
    manager.Init();
    auto& play = CommandHelp::Instance().Acquire<ctoe_TagWorldPlayComp>();
    play.IsOn = true;
    CommandHelp::Instance().CToECommand(play);
    Frame();
  }
  ~SkillsTest() override { manager.Destroy(); }

  // One game frame as the battle world runs it: the wall clock, the skill manager, the
  // simulation and the objects, then the removals.
  void Step() {
    clockMs += 20;
    timers.Update();
    manager.Update(0.02f);
    Frame();
    EntityExtension::LateRemoveEntity();
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  template <class F>
  bool PlayUntil(F&& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) Step();
    return done();
  }
  void AutoSkill(bool on) { Save().mutable_msetting()->set_bautoskill(on); }
  // Puts skills on the battle bar from its first slot, done cooling: only the bar's skills cast.
  void OnBar(std::initializer_list<int> ids) {
    int32_t slot = 0;
    for (int id : ids) {
      game->skills.ChangeBattleSkill(id, slot);
      game->skills.SetCoolTime(slot++, false);
    }
  }

  ecs::Entity Enemy(glm::vec3 at, float hp = 100000) {
    ecs::LocalToWorld pose;
    pose.position = at;
    EnemyComp enemy;
    enemy.HP = hp;
    enemy.DefScale = 1;
    ecs::Entity e = sim.Create(ecs::LocalTransform{at}, pose, enemy);
    sim.Add(e,
            physics::PhysicsCollider{physics::Collider::Sphere({}, 3, CollisionDef::CollisionFilterEnemy)});
    sim.AddBuffer<EnemySigilBuff>(e);
    sim.Add(e, HasSigilTag{});
    sim.SetEnabled<HasSigilTag>(e, false);
    return e;
  }
  // A group of enemies about a point, so every kind of area finds some.
  void Crowd(glm::vec3 at) {
    for (glm::vec3 d : {glm::vec3(0), {6, 0, 0}, {-6, 0, 0}, {0, 0, 6}, {0, 0, -6}, {0, 4, 0}}) Enemy(at + d);
  }
  static int Slot(int skill) { return skill - 301 + GameDef::m_StatisticsSkillOffset; }
  template <class T>
  int Live() {
    int n = 0;
    for (auto& [id, e] : EntityExtension::DicEntity()) n += dynamic_cast<T*>(e.get()) != nullptr;
    return n;
  }
};

// Every targeted skill, cast by hand through a ray at a crowd and automatically at the same
// crowd, lands where the enemies are and hurts them through the simulation.
TEST_F(SkillsTest, EveryTargetedSkillHurtsTheCrowdByHandAndAutomatically) {
  const glm::vec3 crowd{0, 5, 120};
  Crowd(crowd);
  for (int id : {301, 302, 303, 306, 307, 309, 310}) {
    for (bool automatic : {false, true}) {
      SCOPED_TRACE(testing::Message() << "skill " << id << (automatic ? " automatically" : " by hand"));
      damage.clear();
      game->role.RefreshLingLi();
      AutoSkill(automatic);
      OnBar({id});
      if (automatic) {
        manager.OnSkill_CD(game->skills.GetSkillItem(id));
        ASSERT_EQ(manager.CurSkillId(), id);
      } else {
        ASSERT_TRUE(manager.IsEnableSkill(id));
        glm::vec3 from{0, 60, -40};
        manager.UseSkill(id, from, from + glm::normalize(crowd - from) * 800.f);
      }
      ASSERT_TRUE(PlayUntil([&] { return damage[Slot(id)] > 0; }, 300)) << "no damage";
      Steps(150);  // let the skill end
    }
  }
}

TEST_F(SkillsTest, TimeFieldAndEnergyBurnCastOnSelection) {
  uint64_t turretId = game->bag.CreateTurret(100, 1, 1, 1).id();
  Save().mutable_mstation()->mutable_m_turrets(0)->set_arrval(0, turretId);
  game->Init(Save());
  game->skills.AddSkill_706();
  for (int id = 301; id <= 310; ++id) game->skills.Acquire(id, false);
  game->role.RefreshLingLi();
  auto turret = game->bag.GetTurret(turretId);
  ASSERT_TRUE(turret);
  Crowd({0, 5, 60});
  OnBar({305, 308});
  AutoSkill(true);  // selection still casts these two at once
  EventMgr::Dispatch(EventDefine::UI_SelSkill, 305);
  EventMgr::Dispatch(EventDefine::UI_SelSkill, 308);
  Steps(3);
  auto burn = game->skills.GetSkillItem(305);
  EXPECT_FLOAT_EQ(turret->m_Attack.DynamicVal(),
                  turret->m_Attack.PrimeVal() * burn->m_Attack.FinalVal() / 100);
  EXPECT_GT(turret->m_CriticalStrike.DynamicVal(), 0) << "the burn raises critical strike";
  EXPECT_LT(turret->m_CoolTime.DynamicVal(), 0);
  EXPECT_EQ(game->runTime.EnergyBurnSkillNum, 1);
  EXPECT_TRUE(PlayUntil([&] { return damage[Slot(308)] > 0; }, 300)) << "the time field hurts";
  // The buff ends with the object.
  EXPECT_TRUE(PlayUntil([&] { return Live<EnergyBurnSkill>() == 0; }, 1000));
  EXPECT_EQ(turret->m_Attack.DynamicVal(), 0);
  EXPECT_EQ(game->runTime.EnergyBurnSkillNum, 0);
}

TEST_F(SkillsTest, TwoEnergyBurnsKeepTheBuffUntilTheLastEnds) {
  std::vector<EnergyBurnSkill*> burns;
  for (int i = 0; i < 2; ++i)
    burns.push_back(dynamic_cast<EnergyBurnSkill*>(EntityExtension::CreateSkill(305, glm::vec3(0, 0, 100))));
  Steps(2);
  EXPECT_EQ(game->runTime.EnergyBurnSkillNum, 2);
  burns[0]->m_CompLife->LifeTime = 0;
  Steps(2);
  EXPECT_EQ(game->runTime.EnergyBurnSkillNum, 1);
  burns[1]->m_CompLife->LifeTime = 0;
  Steps(2);
  EXPECT_EQ(game->runTime.EnergyBurnSkillNum, 0);
}

// The shield: cast on the station automatically when enemies close in, skipped otherwise; two
// shields on one owner end only with the second.
TEST_F(SkillsTest, ShieldAutomaticRulesAndOverlap) {
  std::vector<std::pair<uint64_t, bool>> using_;
  std::vector<uint64_t> asked;
  Listen(listen, EventDefine::ImpregrableUsing, [&](uint64_t id, bool on) { using_.emplace_back(id, on); });
  Listen(listen, EventDefine::ImpregrableForceField, [&](uint64_t id, float) { asked.push_back(id); });
  AutoSkill(true);
  OnBar({304, 301});
  manager.OnSkill_CD(game->skills.GetSkillItem(304));
  manager.OnSkill_CD(game->skills.GetSkillItem(301));
  EcsSkillLock lock{304, {}, 0, {}, 0, {0, 5, 25}, 1};
  manager.OnEcsAutoSkill(&lock);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(manager.QueueSkill.back()->m_SkillData().Id, 304) << "skipped to the back";
  EXPECT_EQ(manager.CurSkillId(), 301);
  lock.Position2.z = 20;
  manager.OnEcsAutoSkill(&lock);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], game->station.StationId);

  for (int i = 0; i < 2; ++i)
    dynamic_cast<ImpregnableSkill*>(EntityExtension::CreateSkill(304, glm::vec3(0)))->UsertSkill(77);
  Steps(2);
  std::vector<EntityBase*> shields;
  for (auto& [id, e] : EntityExtension::DicEntity())
    if (dynamic_cast<ImpregnableSkill*>(e.get())) shields.push_back(e.get());
  ASSERT_EQ(shields.size(), 2u);
  for (auto* s : shields) {
    EntityExtension::RemoveEntity(s->Id);
    EntityExtension::LateRemoveEntity();
  }
  EXPECT_EQ(using_, (std::vector<std::pair<uint64_t, bool>>{{77, true}, {77, true}, {77, false}}));
}

// A tornado sends its side tornadoes out at fixed angles; a volley of blades stands still
// while the battle is paused.
TEST_F(SkillsTest, TornadoSidesAndAPausedVolley) {
  runSimulation = false;
  auto tornado = game->skills.GetSkillItem(309);
  for (auto [k, sides] : {std::pair{2.f, 2u}, {4.f, 0u}, {5.f, 5u}}) {
    tornado->m_Param1[2].SetPrimeVal(k);
    EntityExtension::CreateSkill(309, glm::vec3(0, 0, 100));
    Steps(2);
    auto casts = Pending<ctoe_UseTornadoSkill>();
    ASSERT_EQ(casts.size(), sides + 1) << k;
    if (k == 5) {
      EXPECT_NEAR(casts[1]->MoveSpeed.x, -15 * std::sin(glm::radians(80.f)), 1e-3f);
    }
    for (auto* c : casts) CommandHelp::Instance().Release(*c);
    CommandHelp::Instance().Pending().clear();
  }

  game->skills.GetSkillItem(302)->m_Param1[1].SetPrimeVal(10);
  EntityExtension::CreateSkill(302, glm::vec3(0, 0, 100));
  Steps(11);  // 220 ms: two blades
  auto blades = [&] { return Pending<ctoe_UseSwordslashSkill>().size(); };
  EXPECT_EQ(blades(), 2u);
  auto first = Pending<ctoe_UseSwordslashSkill>()[0];
  EXPECT_NEAR(glm::length(first->velocity), SwordslashSkill::Speed, 0.1f);
  EventMgr::Dispatch(EventDefine::UI_PlayWorld, false);
  Steps(50);
  EXPECT_EQ(blades(), 2u) << "paused";
  EventMgr::Dispatch(EventDefine::UI_PlayWorld, true);
  Steps(50);
  EXPECT_EQ(blades(), 10u);
}

TEST_F(SkillsTest, AShieldCastByHandOnASiteCoversTheStation) {
  SiteManager sites;
  sites.Init();
  ASSERT_TRUE(PlayUntil([&] { return sites.stationPlatfrom && sites.stationPlatfrom->SceneNode(); }, 100));
  TurretSite* site = nullptr;
  for (auto& [id, e] : EntityExtension::DicEntity())
    if (auto* s = dynamic_cast<TurretSite*>(e.get())) site = s;
  ASSERT_TRUE(site);
  std::vector<uint64_t> asked;
  Listen(listen, EventDefine::ImpregrableForceField, [&](uint64_t id, float) { asked.push_back(id); });
  AutoSkill(false);
  manager.OnUseImpregnableSkill(*site);
  EXPECT_TRUE(asked.empty()) << "the shield is not on the bar";
  OnBar({304});
  manager.OnUseImpregnableSkill(*site);
  EXPECT_EQ(asked, std::vector<uint64_t>{sites.stationPlatfrom->Id});
}

// A skill the player lacks has no item view: its object casts nothing.
struct UnownedSkill : BattleFixture {};

TEST_F(UnownedSkill, CastsNothingAndSaysWhy) {
  RegisterSkillObjects();
  ASSERT_FALSE(game->skills.GetSkillItem(306));
  EXPECT_TRUE(EntityExtension::CreateSkill(306, glm::vec3(0, 0, 100)));
  runSimulation = false;
  Frames(3);
  EXPECT_TRUE(Pending<ctoe_UseDivisionSkill>().empty());
}

TEST(SkillAutoTarget, RulesByDistanceCrowdAndLingli) {
  struct Case {
    EcsSkillLock lock;
    float lingli;
    bool casts;
  };
  const glm::vec3 at30{0, 5, 30};
  for (const auto& c : std::vector<Case>{
           {{301, {}, 0, {}, 0, at30, 1}, 0.79f, false},         // one ship close in: not worth it
           {{301, {}, 0, {}, 0, at30, 2}, 0.79f, true},          // two are
           {{301, {}, 0, {}, 0, {0, 5, 250}, 14}, 0.5f, false},  // a far group too small
           {{301, {}, 0, {}, 0, {0, 5, 250}, 20}, 0.5f, true},
           {{301, {0, 0, 280}, 1, {}, 0, {}, 0}, 0.1f, true},   // a boss in reach
           {{301, {}, 0, {0, 5, 150}, 1, {}, 0}, 0.5f, false},  // a lone elite still far
           {{301, {}, 0, {0, 5, 150}, 1, {}, 0}, 0.8f, true},   // with lingli to spare
       }) {
    SCOPED_TRACE(testing::Message() << c.lock.Num2 << " others, lingli " << c.lingli);
    EXPECT_EQ(SkillManager::AutoTarget(c.lock, c.lingli).has_value(), c.casts);
  }
}

TEST_F(SkillsTest, AutomaticCastingWaitsAndPausesWithTheBattle) {
  AutoSkill(true);
  OnBar({301});
  manager.OnSkill_CD(game->skills.GetSkillItem(301));
  manager.OnSkill_CD(game->skills.GetSkillItem(301));
  EXPECT_EQ(manager.QueueSkill.size(), 1u);
  auto requests = [&] { return Pending<ctoe_SkillLock_Single>().size(); };
  manager.Update(0.4f);
  EXPECT_EQ(requests(), 0u) << "no cast before half a second";
  EntityExtension::WorldRun = [] { return false; };
  manager.Update(1.0f);
  EXPECT_EQ(requests(), 0u) << "a paused battle counts no time";
  EntityExtension::WorldRun = [] { return true; };
  manager.Update(0.1f);
  EXPECT_EQ(requests(), 1u);
  manager.Update(0.1f);
  EXPECT_EQ(requests(), 1u) << "requests at most every 0.2 s";
}

// A skill that is not on this battle's bar is neither queued nor cast, also when it left the bar
// after its cool-down had queued it or while it was still selected.
TEST_F(SkillsTest, OnlyTheBarsSkillsAreCast) {
  std::vector<int32_t> used;
  Listen(listen, EventDefine::UI_UseSkill, [&](int32_t id) { used.push_back(id); });
  OnBar({301});
  AutoSkill(true);
  manager.OnSkill_CD(game->skills.GetSkillItem(302));
  EXPECT_TRUE(manager.QueueSkill.empty());
  EXPECT_EQ(manager.CurSkillId(), -1);
  manager.OnSkill_CD(game->skills.GetSkillItem(301));
  EXPECT_EQ(manager.CurSkillId(), 301);

  OnBar({302});  // a buff puts another skill into the slot
  EXPECT_EQ(game->skills.GetIndex(301), -1);
  manager.Update(1.0f);
  EXPECT_TRUE(manager.QueueSkill.empty());
  EXPECT_TRUE(Pending<ctoe_SkillLock_Single>().empty());
  AutoSkill(false);
  glm::vec3 from{0, 60, -40};
  manager.UseSkill(301, from, from + glm::vec3(0, 0, 800));
  EXPECT_TRUE(used.empty());
  manager.UseSkill(302, from, from + glm::vec3(0, 0, 800));
  EXPECT_EQ(used, std::vector<int32_t>{302});
}

// Each sigil skill appears at the hit point for its life; the blasts hurt through the
// simulation, the nexus strengthens the shield of the ship that carries the weapon.
TEST_F(SkillsTest, SigilSkillsBlastShowOrShieldTheCarrier) {
  const glm::vec3 hit{0, 5, 90};
  Crowd(hit);
  for (int id : {380, 381, 383}) {
    damage.clear();
    EventMgr::Dispatch(EventDefine::SigilSkill, id, 3, hit, 500.f);
    EXPECT_TRUE(PlayUntil([&] { return damage[GameDef::m_StatisticsSkillOffset] > 0; }, 100)) << id;
  }
  size_t before = CommandHelp::Instance().Pending().size();
  SigilSkillBase* chrono = CastSigilSkill(382, 3, hit, 500);
  ASSERT_TRUE(chrono);
  EXPECT_EQ(CommandHelp::Instance().Pending().size(), before) << "382 only shows";
  // Ship 2's built-in turret 1 hits.
  int builtIn = GameDef::m_MaxStationTurreNum + 4 * (2 - 1) + 1;
  EventMgr::Dispatch(EventDefine::SigilSkill, 384, builtIn, hit, 500.f);
  EventMgr::Dispatch(EventDefine::SigilSkill, 384, 5, hit, 0.f);
  ASSERT_EQ(nexus.size(), 2u);
  float percent = game->skills.GetSigilSkillItemInfo(384)->m_AttackPercent.FinalVal();
  EXPECT_EQ(std::get<0>(nexus[0]), 2);
  EXPECT_FLOAT_EQ(std::get<2>(nexus[0]), percent * 500 * 0.01f);
  EXPECT_EQ(std::get<0>(nexus[1]), 0) << "a station weapon shields the station";
  EXPECT_EQ(std::get<2>(nexus[1]), 0);
  Steps(3);
  EXPECT_TRUE(chrono->SceneNode());
  EXPECT_EQ(chrono->Position(), hit);
}

TEST_F(SkillsTest, FormationsOfRoleAndStationFireAndClearTheirCopies) {
  // The role's formation is complete with these four weapons worn.
  for (int weapon : {402, 403, 406, 410}) game->bag.CreateItem(weapon, 1, 1, 1, false, false, 0);
  game->Init(Save());
  auto* role = Save().mutable_mrole();
  int slot = 0;
  for (auto& [id, w] : game->bag.DicMagicWeaponItem()) {
    while (role->m_magics_size() <= slot) role->add_m_magics(1);
    role->set_m_magics(slot++, id);
  }
  game->Init(Save());
  ASSERT_TRUE(game->role.ZhenFa());
  ASSERT_TRUE(ZhenfaBase::SlotFormation(0));
  EXPECT_FALSE(ZhenfaBase::SlotFormation(1)) << "one formation a side";
  Crowd({0, 8, 60});
  ecs::Entity elite = Enemy({0, 8, 100});
  sim.Add(elite, EnemyEliteComp{});
  EventMgr::Dispatch(EventDefine::Use_ZhenFa, 0);
  Steps(2);
  ASSERT_EQ(Live<ZhuXianZhen>(), 1);
  EXPECT_TRUE(PlayUntil([&] { return damage[GameDef::m_StatisticsSkillOffset] > 0; }, 400));
  // Its swords fall while it lives and leave with it.
  ZhuXianZhen* zhuXian = nullptr;
  for (auto& [id, e] : EntityExtension::DicEntity())
    if (auto* z = dynamic_cast<ZhuXianZhen*>(e.get())) zhuXian = z;
  ASSERT_TRUE(zhuXian && zhuXian->SceneNode());
  scene::Node* wheel = zhuXian->SceneNode();
  EXPECT_GT(wheel->children().size(), 3u);
  EXPECT_TRUE(PlayUntil([&] { return Live<ZhuXianZhen>() == 0; }, 1000));
  Step();  // destroyed nodes go at the end of the frame
  EXPECT_EQ(wheel->children().size(), 0u) << "a pooled formation starts empty";
  EXPECT_EQ(CreateZhenfa(GameDef::m_MaxMagicZhenFaNum), nullptr) << "the station has no formation yet";

  // Four particular ships make the station's formation, which sweeps up the approach.
  for (auto [slot, ship] : {std::pair{0, 210}, {1, 220}, {2, 230}, {3, 240}}) DeployShip(slot, ship);
  ASSERT_TRUE(game->station.ZhenFa());
  damage.clear();
  EventMgr::Dispatch(EventDefine::Use_ZhenFa, GameDef::m_MaxMagicZhenFaNum);
  Steps(2);
  ShiXiangZhen* shiXiang = nullptr;
  for (auto& [id, e] : EntityExtension::DicEntity())
    if (auto* z = dynamic_cast<ShiXiangZhen*>(e.get())) shiXiang = z;
  ASSERT_TRUE(shiXiang);
  EXPECT_TRUE(PlayUntil([&] { return damage[GameDef::m_StatisticsSkillOffset] > 0; }, 400));
  EXPECT_GT(shiXiang->Position().z, 20) << "carried up the approach by the simulation";
}

TEST(CustomInput, PressMoveAndReleaseOfTheMouse) {
  EventMgr::Clear();
  std::vector<bool> touches;
  Scope s;
  Listen(s, EventDefine::InputTouch, [&](bool on) { touches.push_back(on); });
  CustomInputMgr input;
  host::Input host;
  auto frame = [&](std::vector<host::InputEvent> events) {
    host.BeginFrame();
    for (auto& e : events) host.Push(e);
    input.Update(host);
  };
  frame({host::InputEvent::Pointer(host::InputKind::PointerDown, {100, 200})});
  EXPECT_EQ(input.MoveMouseX, 0) << "the first frame of a press moves by nothing";
  frame({});
  EXPECT_EQ(input.MoveMouseX, 0) << "held still";
  frame({host::InputEvent::Pointer(host::InputKind::PointerMove, {130, 190})});
  EXPECT_EQ(input.MoveMouseX, 30);
  EXPECT_EQ(input.MoveMouseY, -10);
  frame({host::InputEvent::Pointer(host::InputKind::PointerUp, {130, 190})});
  frame({});
  EXPECT_EQ(touches, (std::vector<bool>{true, false}));
  EXPECT_FALSE(input.IsMouseDown);
}

TEST(CustomInput, OneFingerIsTrackedUntilItLifts) {
  EventMgr::Clear();
  std::vector<bool> touches;
  Scope s;
  Listen(s, EventDefine::InputTouch, [&](bool on) { touches.push_back(on); });
  CustomInputMgr input;
  input.UseTouches = true;
  host::Input host;
  auto frame = [&](std::vector<host::InputEvent> events) {
    host.BeginFrame();
    for (auto& e : events) host.Push(e);
    input.Update(host);
  };
  using host::InputEvent;
  using host::InputKind;
  frame({InputEvent::Pointer(InputKind::PointerDown, {100, 200}, 0)});
  frame({InputEvent::Pointer(InputKind::PointerMove, {110, 200}, 0),
         InputEvent::Pointer(InputKind::PointerDown, {500, 500}, 1)});
  EXPECT_EQ(input.MoveMouseX, 10) << "the first finger leads";
  frame({InputEvent::Pointer(InputKind::PointerUp, {110, 200}, 0)});
  EXPECT_EQ(input.MoveMouseX, 0) << "the second finger takes over without a jump";
  EXPECT_EQ(input.MousePos, glm::vec2(500, 500));
  frame({InputEvent::Pointer(InputKind::PointerUp, {500, 500}, 1)});
  EXPECT_EQ(touches, (std::vector<bool>{true, false}));
}

TEST_F(SkillsTest, AimingPressesMakeAndEndOneAimingObjectEach) {
  std::vector<bool> station;
  Listen(listen, EventDefine::RecticleStation, [&](bool on) { station.push_back(on); });
  ReticleManager reticle;
  reticle.Init();
  for (int press = 0; press < 2; ++press) {
    EventMgr::Dispatch(EventDefine::UI_SelSkill, 300);
    EventMgr::Dispatch(EventDefine::UI_SelSkill, 300);
    Steps(2);
    ASSERT_TRUE(reticle.EnergizeSkill());
    EXPECT_EQ(Live<EnergizeSkill>(), 1);
    EventMgr::Dispatch(EventDefine::UI_UnSelSkill, 300);
    Steps(2);
    EntityExtension::LateRemoveEntity();
    EXPECT_EQ(Live<EnergizeSkill>(), 0);
  }
  EXPECT_EQ(station, (std::vector<bool>{true, false, true, false}));
}

// The template scripts: copies one batch a frame at most, up to their count and anew when shown
// again; the spin and the copies stand still while the battle is paused, the bob and the curve
// run on, and a curve that does not loop holds its end.
TEST_F(SkillsTest, TemplateScriptsPauseAndStartOver) {
  scene::Node* root = stage.NewRoot("Effect");
  auto& make = root->Add<MultipleObjectsMake>();
  make.m_makeObjs = {"Assets/Res/HotRes/Weapons/Skill/Meteor/Shard"};
  make.m_makeCount = 3;
  make.m_makeDelay = 0.001f;
  auto& spin = root->Add<RotateObject>();
  spin.RotateOffset = {0, 5, 0};
  auto& bob = root->Add<MoveUpDown>();
  bob.Offset = {0, 2, 0};
  bob.speed = 3;
  auto& curve = root->Add<AE_ShaderFloatCurve>();
  curve.GraphTimeMultiplier = 0.5f;
  Frame();
  EXPECT_EQ(root->children().size(), 1u) << "one batch a frame";
  Frames(5);
  EXPECT_EQ(root->children().size(), 3u);

  EntityExtension::WorldRun = [] { return false; };
  glm::quat turned = root->rotation;
  glm::vec3 at = root->position;
  Frames(5);
  EXPECT_EQ(root->rotation, turned);
  EXPECT_NE(root->position, at) << "the bob runs on";
  Frames(30);
  EXPECT_FLOAT_EQ(curve.Value(), 1) << "held at its end";
  EntityExtension::WorldRun = [] { return true; };

  root->SetActive(false);
  root->SetActive(true);
  make.DestroyCopies();
  Frames(2);
  EXPECT_EQ(root->children().size(), 2u) << "counted anew";
  make.m_makeCount = 0;
  make.DestroyCopies();
  root->SetActive(false);
  root->SetActive(true);
  Frames(3);
  EXPECT_EQ(make.Made(), 0);
}

// A spin eases toward its target by each frame's share of a second and turns by the eased spin
// once a frame, whatever the frame rate; it starts after its delay.
TEST_F(SkillsTest, SpinTurnsOnceAFrameAtAnyFrameRate) {
  for (int fps : {30, 50, 60, 144}) {
    SCOPED_TRACE(fps);
    scene::Node* root = stage.NewRoot("Spin");
    auto& spin = root->Add<RotateObject>();
    spin.RotateOffset = {0, 4, 0};
    spin.m_delay = 0.25f;
    const float dt = 1.f / float(fps);
    float time = 0, eased = 0, yaw = 0;
    for (int frame = 0; frame < fps; ++frame) {
      Frame(dt);
      time += dt;
      if (time < spin.m_delay) continue;
      eased += (4 - eased) * dt;
      yaw += eased;
    }
    EXPECT_NEAR(spin.Spin().y, eased, 1e-4f);
    const glm::quat expect = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
    EXPECT_NEAR(std::abs(glm::dot(root->rotation, expect)), 1.f, 1e-5f) << "turned " << yaw << " degrees";
    root->DestroyNow();
  }
}

// The falling stars flash where they strike a ship: impacts stand on the ships they met and go
// after their delay; with no ship about nothing strikes. An effect that is to go with its
// impacts goes half a second after them.
TEST_F(SkillsTest, StarsFlashWhereTheyStrikeAShip) {
  const glm::vec3 at(0, 0, 200);
  std::vector<glm::vec3> ships;
  for (float a = 0; a < 6.28f; a += 0.5f)
    ships.push_back(at + glm::vec3(std::cos(a), 0.2f, std::sin(a)) * 9.f);
  for (bool crowd : {false, true}) {
    SCOPED_TRACE(crowd);
    std::vector<ecs::Entity> made;
    if (crowd)
      for (glm::vec3 p : ships) made.push_back(Enemy(p));
    scene::Node* root = stage.Add(assets::Current()
                                      .Get<scene::Template>("Assets/Res/HotRes/Weapons/Skill/Skill/StarFall")
                                      ->Instantiate());
    root->SetWorldPosition(at);
    scene::Node* stars = root->FindDeep("Stars");
    ASSERT_NE(stars, nullptr);
    auto* strikes = stars->Get<ParticleCollisionInstance>();
    ASSERT_NE(strikes, nullptr);
    Frames(40);
    if (!crowd) {
      EXPECT_EQ(strikes->Impacts(), 0);
      root->DestroyNow();
      continue;
    }
    EXPECT_GT(strikes->Impacts(), 0);
    ASSERT_FALSE(stars->children().empty());
    for (const auto& hit : stars->children()) {
      float nearest = 1e9f;
      for (glm::vec3 p : ships) nearest = std::min(nearest, glm::distance(hit->WorldPosition(), p));
      EXPECT_NEAR(nearest, 3.f, 0.05f) << "on a ship's hull";
    }
    // Each goes a second after its strike; the stars keep falling while ships are near.
    for (ecs::Entity e : made) sim.Destroy(e);
    Frames(80);
    EXPECT_TRUE(stars->children().empty());
    EXPECT_FALSE(root->destroyed()) << "the skill stays";
    root->DestroyNow();
  }

  scene::Node* lone = stage.NewRoot("Lone");
  scene::NodeRef alive = lone;
  lone->position = at;
  auto& emitter = lone->Add<render::ParticleEmitter>(render::bursts::kExplosion);
  auto& strike = lone->Add<ParticleCollisionInstance>();
  strike.EffectsOnCollision = {"Assets/Res/HotRes/Weapons/Skill/StarFall/Hit"};
  strike.DestroyTimeDelay = 0.2f;
  Enemy(at + glm::vec3(0, 0, 6));
  Frames(2);
  emitter.Emit();
  ASSERT_TRUE(FramesUntil([&] { return strike.Impacts() > 0; }, 50));
  Frames(30);  // 0.6 s: the impacts are gone, the effect not yet
  EXPECT_TRUE(alive);
  Frames(10);
  EXPECT_FALSE(alive) << "gone with its impacts";
}

// Every skill, sigil and formation template can be built, with the scripts it names.
TEST_F(SkillsTest, EveryTemplateInstantiates) {
  for (int id = 300; id <= 310; ++id) {
    auto* skill = dynamic_cast<SkillBase*>(EntityExtension::CreateSkill(id, glm::vec3(0, 0, 100)));
    ASSERT_TRUE(skill) << id;
  }
  for (int id = 380; id <= 384; ++id) ASSERT_TRUE(EntityExtension::CreateSigilSkill(id, glm::vec3(0))) << id;
  Steps(3);
  for (auto& [id, e] : EntityExtension::DicEntity()) EXPECT_TRUE(e->SceneNode()) << e->PrefabPath;
  for (auto path : {SkillBase::EnergyShotPrefab, SkillBase::SideTornadoPrefab,
                    "Assets/Res/HotRes/Weapons/Skill/Skill/FourSymbols",
                    "Assets/Res/HotRes/Weapons/Skill/Skill/StarArray"})
    EXPECT_NO_THROW(assets::Current().Get<scene::Template>(path)->Instantiate()) << path;
  for (auto sound : {"Burst", "Swords", "Shield", "Wind", "Array"})
    EXPECT_TRUE(std::filesystem::exists(Data() / "sounds" / "Skills" / (std::string(sound) + ".wav")))
        << sound;
}

}  // namespace
}  // namespace kestrune::battle

namespace kestrune::battle {
namespace {

// A story level as the game plays it, with the skills registered as at start-up: the world
// owns the skill manager, updates it each frame and hands it the player's casts.
struct SkillsInALevel : BattleFixture {
  std::unique_ptr<kestrune::World> owned;
  WorldBattleField* level = nullptr;
  int64_t clockMs = 0;
  TimerComponent timers{[this] { return clockMs; }};
  std::map<int, float> damage;
  int playCalls = 0;
  Scope s;

  SkillsInALevel() : BattleFixture(true) {
    GameAppParts parts = GameApp::Installed();
    parts.timer = &timers;
    GameApp::Install(parts);
    RegisterWorldKinds();
    RegisterSkillObjects();
    RegisterSkillHandlers(frame->commands(),
                          {[this](int id) { return game->skills.GetSkillItem(id).get(); }, {}});
    Save().mutable_mguide()->set_curguideid(1000);  // past the tutorial
    frame->commands().read_templates = ReadEntityTemplates;
    game->skills.AddSkill_706();
    for (int id = 301; id <= 310; ++id) game->skills.Acquire(id, false);
    Listen(s, EventDefine::UI_BtnPlay, [this] { ++playCalls; });
    Listen(s, EventDefine::Ecs_Statistics, [this](int32_t slot, float d, float) { damage[slot] += d; });
    owned = WorldKinds::Instance().Create(WorldBattleField::SceneType);
    level = dynamic_cast<WorldBattleField*>(owned.get());
    world = level;
    GameApp::SetCurWorld(level);
    EventMgr::Dispatch(EventDefine::WorldEnter);
    EXPECT_TRUE(FramesUntil([&] { return playCalls > 0; }, 300, 0.05f));
    EventMgr::Dispatch(EventDefine::UI_PlayWorld, true);
  }
  bool Play(const std::function<bool()>& done, int limit) {
    return FramesUntil(
        [&] {
          clockMs += 20;
          timers.Update();
          game->role.RefreshLingLi();
          return done();
        },
        limit);
  }
};

TEST_F(SkillsInALevel, TheWorldCastsByHandAndAutomaticallyAtTheWaves) {
  ASSERT_TRUE(level && level->m_SkillManager);
  // Wait for the nearest enemy to come within 200 of the station.
  glm::vec3 nearest(0, 0, 1e9f);
  ASSERT_TRUE(Play(
      [&] {
        sim.Query<EnemyComp, ecs::LocalTransform>().ForEach(
            [&](ecs::Entity, EnemyComp&, ecs::LocalTransform& t) {
              if (t.position.z < nearest.z && t.position.z > 0) nearest = t.position;
            });
        return nearest.z < 200;
      },
      3000));
  const int slot = 301 - 301 + GameDef::m_StatisticsSkillOffset;
  Save().mutable_msetting()->set_bautoskill(false);
  for (int32_t slot : {0, 1}) {
    game->skills.ChangeBattleSkill(slot == 0 ? 301 : 309, slot);
    game->skills.SetCoolTime(slot, false);
  }
  glm::vec3 from{0, 100, -60};
  level->UseSkill(301, from, from + glm::normalize(nearest - from) * 800.f);
  EXPECT_TRUE(Play([&] { return damage[slot] > 0; }, 200)) << "by hand at " << nearest.z;
  damage.clear();
  Save().mutable_msetting()->set_bautoskill(true);
  EventMgr::Dispatch(EventDefine::Skill_CD, game->skills.GetSkillItem(309));
  EXPECT_TRUE(Play([&] { return damage[309 - 301 + GameDef::m_StatisticsSkillOffset] > 0; }, 1500))
      << "automatically";
}

}  // namespace
}  // namespace kestrune::battle
