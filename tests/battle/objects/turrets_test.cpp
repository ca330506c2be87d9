#include "battle/objects/turrets/turrets.h"

#include <fstream>
#include <sstream>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "battle/bridge/collision_def.h"
#include "battle/bridge/components/bullets.h"
#include "battle/bridge/components/enemies.h"
#include "battle/bridge/templates.h"
#include "battle/objects/bullets/bullets.h"
#include "battle/objects/entities/battle_objects.h"
#include "battle/objects/entities/entity_factory.h"
#include "battle/objects/entities/station_platform.h"
#include "battle/objects/entities/turret_site.h"
#include "battle/objects/turrets/enemy_turrets.h"
#include "battle/objects/worlds/entity_templates.h"
#include "battle/objects/worlds/simulation_view.h"
#include "battle_fixture.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/items/item_property.h"
#include "model/items/small_items.h"
#include "model/items/turret_item_info.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"
#include "platform/framework/reference_pool.h"
#include "platform/math/random.h"
#include "platform/physics/bodies.h"
#include "platform/render/components/model_view.h"
#include "platform/render/components/scene_drawer.h"
#include "platform/render/gl_window.h"
#include "platform/render/renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/template.h"
#include "services/camera/camera_manager.h"

namespace kestrune::battle {
namespace {

using testing_support::BattleFixture;

constexpr int kSwarmWasp = 12;  // a spawn-list enemy with a collider and a look

// A running battle with every system and command handler, turrets standing in open space.
struct TurretBattle : BattleFixture {
  Scope scope;
  int kills = 0;
  std::vector<ctoe_Fire> fired;

  std::shared_ptr<scene::Node> templates;

  TurretBattle() : BattleFixture(true) {
    EntityExtension::WorldRun = [] { return true; };
    // The run-time templates the fields come from.
    frame->commands().read_templates = ReadEntityTemplates;
    std::ifstream in(Content() / "templates/simulation/entity_templates.xml");
    std::stringstream text;
    text << in.rdbuf();
    templates =
        scene::Template::Parse("entity_templates.xml", text.str(), [](const std::string&) -> std::string {
          throw std::runtime_error("no includes");
        })->Instantiate();
    auto& init = CommandHelp::Instance().Acquire<ctoe_InitEntityPrefab>();
    init.gameObject = templates.get();
    CommandHelp::Instance().CToECommand(init);
    Listen(scope, EventDefine::RemoveEntity, [](uint64_t id) { EntityExtension::RemoveEntity(id); });
    Listen(scope, EventDefine::EntityDead,
           [this](EntityRef, bool killed, glm::vec3, int32_t, float) { kills += killed; });
    auto& play = CommandHelp::Instance().Acquire<ctoe_TagWorldPlayComp>();
    play.IsOn = true;
    CommandHelp::Instance().CToECommand(play);
    Step();
  }
  void Step(float dt = 0.02f) {
    Frame(dt);
    EntityExtension::LateRemoveEntity();
  }
  template <class F>
  bool StepUntil(F&& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) Step();
    return done();
  }

  PlayerTurret* Turret(int kind, int quality = 0, glm::vec3 at = {0, 0, 0}) {
    uint64_t id = game->bag.CreateTurret(kind, 1, 1, quality).id();
    game->Init(Save());
    auto* turret = dynamic_cast<PlayerTurret*>(CreateTurret(id));
    EXPECT_NE(turret, nullptr) << kind;
    if (!turret) return nullptr;
    turret->SetSite(0, {0, 0, 0});
    turret->SetPosition(at);
    EXPECT_TRUE(StepUntil([&] { return turret->SceneNode() != nullptr; }, 20)) << kind;
    return turret;
  }
  // A still enemy of the game's swarm template.
  ecs::Entity Enemy(glm::vec3 at, float hp = 60) {
    ecs::Entity e = InstantiatePrefab(sim, kSwarmWasp);
    sim.Get<ecs::LocalTransform>(e).position = at;
    auto& pose = sim.Get<ecs::LocalToWorld>(e);
    pose.position = at;
    sim.Add(e, EnemyComp{7, 0, hp, 0, 1.f, 5});
    sim.AddBuffer<EnemySigilBuff>(e);
    sim.Add(e, HasSigilTag{});
    sim.SetEnabled<HasSigilTag>(e, false);
    return e;
  }
};

// Every kind locks on, turns, fires through the simulation and kills what is in its reach.
TEST_F(TurretBattle, EachKindKillsEnemiesInItsReach) {
  for (int kind = 100; kind <= 108; ++kind) {
    SCOPED_TRACE(kind);
    PlayerTurret* turret = Turret(kind, 2, {0, 0, -18});
    ASSERT_NE(turret, nullptr);
    ASSERT_NE(turret->CompTurret, nullptr);
    ASSERT_TRUE(turret->CompTurret->Emitter());
    int before = kills;
    for (glm::vec3 at : {glm::vec3(15, 5, 15), glm::vec3(-10, 0, 20)}) Enemy(at);
    EXPECT_TRUE(StepUntil([&] { return kills >= before + 2; }, 1500));
    // The next kind starts in a field its shots have left.
    EventMgr::Dispatch(EventDefine::RemoveEntity, turret->Id);
    for (int i = 0; i < 400; ++i) Step();
  }
}

TEST_F(TurretBattle, KindsMakeTheirControllerAndOthersNothing) {
  PlayerTurret* silo = Turret(104);
  ASSERT_NE(dynamic_cast<TurretSilo*>(silo), nullptr);
  EXPECT_NE(dynamic_cast<CD_Silo*>(silo->CompTurret), nullptr);
  EXPECT_EQ(EntityFactory::GetTurret(99), nullptr);
  EXPECT_EQ(EntityFactory::GetTurret(109), nullptr);
}

// A control the pool hands out again starts like a new one, with none of the timers, aim
// limits or locks of the turret it served before: else a turret's first shot in a battle
// depends on the battles before it.
TEST(TurretControls, APooledControlStartsLikeANewOne) {
  framework::ReferencePool pool;
  auto same = [](const auto& a, const auto& b) {
    EXPECT_EQ(a.LockTime, b.LockTime);
    EXPECT_EQ(a.IntervalTime, b.IntervalTime);
    EXPECT_EQ(a.FireTime, b.FireTime);
    EXPECT_EQ(a.Limits.yawSpeed, b.Limits.yawSpeed);
    EXPECT_EQ(a.Limits.pitch, b.Limits.pitch);
    EXPECT_EQ(a.YawStartRotation, b.YawStartRotation);
    EXPECT_EQ(a.isFiring, b.isFiring);
  };
  auto wear = [](auto& c) {
    c.LockTime = 3, c.IntervalTime = 2, c.FireTime = 1, c.isFiring = true;
    c.Limits.yawSpeed = 9, c.Limits.pitch = {-1, 1};
    c.YawStartRotation = glm::angleAxis(1.f, glm::vec3(0, 1, 0));
  };
  auto used = pool.Acquire<CD_SoloGun>();
  wear(*used);
  used->IsRelicControlled = true;
  used->LockKind = eTurretLock::EliteFirst;
  pool.Release(std::move(used));
  auto gun = pool.Acquire<CD_SoloGun>();
  const CD_SoloGun new_gun;
  same(*gun, new_gun);
  EXPECT_FALSE(gun->IsRelicControlled);
  EXPECT_EQ(gun->LockKind, new_gun.LockKind);

  auto enemy_used = pool.Acquire<CD_EnTurretGun>();
  wear(*enemy_used);
  enemy_used->TargetId = 7;
  pool.Release(std::move(enemy_used));
  auto enemy = pool.Acquire<CD_EnTurretGun>();
  same(*enemy, CD_EnTurretGun{});
  EXPECT_EQ(enemy->TargetId, 0u);
}

// The aim turns at its tracking speed and never beyond its limit from rest.
TEST(TurretAim, TurnsAtTrackingSpeedWithinLimits) {
  auto root = scene::Node::Create("Root");
  scene::Node* yaw = root->NewChild("Yaw");
  scene::Node* pitch = yaw->NewChild("Pitch");
  AimLimits limits;  // 50 °/s, pitch −45..90
  glm::quat rest{1, 0, 0, 0};
  TurnParts(yaw, pitch, rest, rest, limits, {100, 0, 0}, 0.02f);
  EXPECT_NEAR(AngleBetween(yaw->Forward(), {0, 0, 1}), 1.f, 1e-3f);

  limits.yawSpeed = limits.pitchSpeed = 100000;
  auto down = [](float degrees) {
    return glm::vec3(0, -std::sin(glm::radians(degrees)), std::cos(glm::radians(degrees))) * 100.f;
  };
  yaw->rotation = pitch->rotation = rest;
  TurnParts(yaw, pitch, rest, rest, limits, down(60), 1);
  EXPECT_NEAR(AngleBetween(pitch->Forward(), {0, 0, 1}), 45.f, 0.05f);
  TurnParts(yaw, pitch, rest, rest, limits, down(-80), 1);
  EXPECT_NEAR(AngleBetween(pitch->Forward(), down(-80)), 0.f, 0.05f);

  // An enemy gun's pitch is free both ways: a point above reaches the barrel.
  limits.pitch = {-180, 180};
  pitch->rotation = rest;
  TurnParts(yaw, pitch, rest, rest, limits, down(-30), 1);
  EXPECT_NEAR(AngleBetween(pitch->Forward(), down(-30)), 0.f, 0.05f);
}

// A station turret knows its site and the station that carries it, and turns the turret
// camera on itself with its own offset.
TEST_F(TurretBattle, AStationTurretKnowsItsCarrier) {
  uint64_t gun = game->bag.CreateOneTurret(100, 1);
  game->station.SetStationTurretID(2, 1, gun);
  SiteManager sites;
  sites.Init();
  ASSERT_NE(sites.stationPlatfrom, nullptr);
  ASSERT_TRUE(StepUntil([&] { return sites.stationPlatfrom->SceneNode() != nullptr; }, 50));
  ASSERT_NE(sites.stationPlatfrom->arrSite[2][1], nullptr);
  auto* turret = dynamic_cast<PlayerTurret*>(sites.stationPlatfrom->arrSite[2][1]->Turret);
  ASSERT_NE(turret, nullptr);
  ASSERT_TRUE(StepUntil([&] { return turret->SceneNode() != nullptr; }, 50));
  EXPECT_EQ(turret->Location, glm::ivec3(0, 2, 1));
  EXPECT_EQ(turret->GetTurretSiteType(), eTurretSiteType::Station);
  EXPECT_EQ(turret->GetTurretParrent(), sites.stationPlatfrom);
  glm::vec3 offset{0};
  Listen(scope, EventDefine::ChangeVirtualCamera,
         [&](eCameraType, uint64_t, scene::Node*, scene::Node*, glm::vec3 o) { offset = o; });
  turret->Dispatch(EntityEvent::LookAtTurret);
  EXPECT_EQ(offset, glm::vec3(0, 30, -40));
}

// A salvo's launches and missiles by kind and quality.
TEST_F(TurretBattle, SalvoesLaunchByQuality) {
  struct Case {
    int kind, quality, launches, bullets;
  };
  for (Case c : {Case{101, 0, 1, 2}, Case{101, 5, 6, 12}, Case{104, 2, 1, 5}, Case{106, 4, 5, 5}}) {
    SCOPED_TRACE(testing::Message() << c.kind << " q" << c.quality);
    PlayerTurret* turret = Turret(c.kind, c.quality, {0, 0, -18});
    ASSERT_NE(turret, nullptr);
    Enemy({0, 0, 30}, 1e9f);
    // The turrets post after the simulation's step, so a frame's shots wait in the queue.
    int launches = 0, bullets = 0;
    auto count = [&] {
      int n = 0;
      for (auto* fire : Pending<ctoe_Fire>()) n += fire->AttackerId == turret->Id;
      launches += n > 0;
      bullets += n;
    };
    for (int i = 0; i < 400 && launches == 0; ++i) Step(), count();
    for (int i = 0; i < 40; ++i) Step(), count();
    EXPECT_EQ(launches, c.launches);
    EXPECT_EQ(bullets, c.bullets);
    EventMgr::Dispatch(EventDefine::RemoveEntity, turret->Id);
    for (int i = 0; i < 300; ++i) Step();
  }
}

// A gun killing one enemy a shot keeps its cadence: the next target is asked for at once,
// and a shot never comes before the cool time since the last.
TEST_F(TurretBattle, AGunKeepsItsCadenceFromKillToKill) {
  PlayerTurret* turret = Turret(100, 0, {0, 0, -18});
  ASSERT_NE(turret, nullptr);
  for (int i = 0; i < 80; ++i) Enemy({float(i % 10) * 6 - 27, 0, 30 + float(i / 10) * 6}, 1);
  std::vector<int> shotFrames;
  auto count = [&](int frame) {
    for (auto* fire : Pending<ctoe_Fire>())
      if (fire->AttackerId == turret->Id) return shotFrames.push_back(frame);
  };
  for (int i = 0; i < 400 && shotFrames.empty(); ++i) Step(), count(0);
  const int frames = 500;  // ten seconds
  for (int i = 1; i <= frames; ++i) Step(), count(i);
  const float cool = turret->CompTurret->CoolTime();
  const int expected = int(float(frames) * 0.02f / cool);
  EXPECT_GE(int(shotFrames.size()) - 1, expected * 9 / 10) << "cool " << cool;
  EXPECT_LE(int(shotFrames.size()) - 1, expected + 1);
  for (size_t k = 1; k < shotFrames.size(); ++k)
    EXPECT_GE(float(shotFrames[k] - shotFrames[k - 1]) * 0.02f, cool - 0.021f) << k;
}

// Relic cards replace their addition; the craft's ultimate adds and then takes away its part.
TEST_F(TurretBattle, CardsReplaceTheirBuffAndTheUltimateLeavesThemAlone) {
  PlayerTurret* turret = Turret(105, 0);
  ASSERT_NE(turret, nullptr);
  TurretItemInfo& item = *turret->Property->Info();
  float attack = item.m_Attack.PrimeVal(), cool = item.m_CoolTime.PrimeVal();
  turret->CardChange(200, 1, 1);  // attack +20 %
  turret->CardChange(200, 0, 1);  // attack +10 %, in place of the first
  EXPECT_FLOAT_EQ(item.m_Attack.AddVal(), TruncateTwoDecimals(attack * 0.1f));
  turret->CardChange(201, 3, 2);  // cool time −22 %
  EXPECT_FLOAT_EQ(item.m_CoolTime.AddVal(), TruncateTwoDecimals(cool * -0.22f));
  turret->OnSpaceCraftUltimateFire(true);
  EXPECT_FLOAT_EQ(item.m_Attack.DynamicVal(), attack);
  EXPECT_LT(item.m_CoolTime.FinalVal(), item.m_CoolTime.PrimeVal() * 0.2f);
  turret->OnSpaceCraftUltimateFire(false);
  EXPECT_EQ(item.m_Attack.DynamicVal(), 0);
  EXPECT_EQ(item.m_CoolTime.DynamicVal(), 0);
  EXPECT_FLOAT_EQ(item.m_Attack.AddVal(), TruncateTwoDecimals(attack * 0.1f));
}

// A turret's bullets carry its gems: (function, value) a socket, zeros for an empty one.
TEST_F(TurretBattle, BulletsCarryTheTurretsGems) {
  uint64_t gemId = game->bag.CreateGem(450, 1, 2).marchitem().id();
  PlayerTurret* turret = Turret(100);
  ASSERT_NE(turret, nullptr);
  auto gem = game->bag.GetGem(gemId);
  ASSERT_NE(gem, nullptr);
  TurretItemInfo& item = *turret->Property->Info();
  item.SetGemInfo(1, gem);
  GemPropComp slots = GemSlots(item);
  EXPECT_EQ(slots.Gem1, glm::vec2(0));
  EXPECT_EQ(slots.Gem2, glm::vec2(1, gem->m_PropValue()));
  EXPECT_GT(gem->m_PropValue(), 0);
  EXPECT_EQ(slots.Gem3, glm::vec2(0));
}

// Range counts on the ground only, with 10 to spare; aim starts within 2° and holds within 3°.
TEST_F(TurretBattle, RangeAndAimChecks) {
  PlayerTurret* turret = Turret(100, 0);
  ASSERT_NE(turret, nullptr);
  CD_TurretBase& c = *turret->CompTurret;
  float range = c.Range();
  c.TargetPosition = {range + 10, 80, 0};
  EXPECT_TRUE(c.CheckDistance());
  c.TargetPosition = {range + 10.5f, 0, 0};
  EXPECT_FALSE(c.CheckDistance());

  glm::vec3 muzzle = c.Emitter()->WorldPosition();
  float a = glm::radians(2.5f);
  c.TargetPosition = muzzle + glm::vec3(std::sin(a), 0, std::cos(a)) * 100.f;
  EXPECT_FALSE(c.CheckAngle(1));
  c.isFiring = true;
  EXPECT_TRUE(c.CheckAngle(1));
}

// A shell's scene object flies with its simulation bullet and goes when the bullet ends.
TEST_F(TurretBattle, AShellsObjectFollowsItsBulletAndEndsWithIt) {
  ASSERT_NE(Turret(105, 0), nullptr);
  Enemy({0, 0, 40}, 1e9f);
  auto shell = [] {
    for (auto& [id, e] : EntityExtension::DicEntity())
      if (auto* s = dynamic_cast<SoloGunBullet*>(e.get())) return s;
    return static_cast<SoloGunBullet*>(nullptr);
  };
  ASSERT_TRUE(StepUntil([&] { return shell() && shell()->SceneNode(); }, 300));
  uint64_t id = shell()->Id;
  glm::vec3 from = shell()->Position();
  for (int i = 0; i < 3; ++i) Step();
  ASSERT_NE(EntityExtension::GetEntity(id), nullptr);
  EXPECT_GT(glm::distance(EntityExtension::GetEntity(id)->Position(), from), 1.f);
  EXPECT_TRUE(StepUntil([&] { return EntityExtension::GetEntity(id) == nullptr; }, 100));
}

// A shot's line is asked for before its scene object exists; it is drawn once it does.
TEST_F(TurretBattle, ARayKeepsItsLastEndPointsUntilShown) {
  auto* ray = dynamic_cast<RayBullet*>(EntityExtension::CreateBullet(3));
  ASSERT_NE(ray, nullptr);
  ray->SetTarget({0, 0, 0}, {0, 0, -500});
  ray->SetTarget({0, 1, 0}, {0, 1, -80});
  ASSERT_TRUE(StepUntil([&] { return ray->SceneNode() != nullptr; }, 20));
  EXPECT_TRUE(ray->HasLine());
  EXPECT_EQ(ray->EndPos(), glm::vec3(0, 1, -80));
  for (int type : {1, 2, 150, 151, 253}) EXPECT_EQ(EntityFactory::GetBullet(type), nullptr) << type;
}

// A laser holds one beam on its target; when the simulation ends the beam, the visuals go.
TEST_F(TurretBattle, ALaserDropsItsVisualsWhenTheBeamEnds) {
  PlayerTurret* turret = Turret(103, 0, {0, 0, -18});
  ASSERT_NE(turret, nullptr);
  Enemy({0, 0, 60}, 1e9f);
  auto* laser = dynamic_cast<CD_Laser*>(turret->CompTurret);
  ASSERT_TRUE(StepUntil([&] { return laser->isFiring && laser->EcsEntity; }, 300));
  EXPECT_NE(Live<LaserBullet>(laser->laserBullet), nullptr);
  EventMgr::Dispatch(EventDefine::EntityHitPosition, turret->Id, glm::vec3(0), uint8_t(1));
  Step();
  EXPECT_FALSE(laser->isFiring);
  EXPECT_EQ(laser->laserBullet, 0u);
}

// Under the reticle a laser holds its own kind of beam on the aim point, re-aimed every frame;
// let go, the beam ends.
TEST_F(TurretBattle, AReticleLaserHoldsItsBeamOnTheAimPoint) {
  PlayerTurret* turret = Turret(103, 0, {0, 0, -18});
  ASSERT_NE(turret, nullptr);
  auto* laser = dynamic_cast<CD_Laser*>(turret->CompTurret);
  turret->Dispatch(EntityEvent::RecticleTurret, true);
  for (glm::vec3 aim : {glm::vec3(0, 10, 60), glm::vec3(30, 10, 80)}) {
    turret->Dispatch(EntityEvent::RecticlePosition, EntityRef{}, aim);
    for (int i = 0; i < 5; ++i) Step();
    ASSERT_TRUE(laser->EcsEntity);
    auto* beam = sim.TryGet<Bullet253Comp>(laser->EcsEntity);
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->EndPos, aim);
    auto* visual = Live<LaserBullet>(laser->laserBullet);
    ASSERT_NE(visual, nullptr);
    EXPECT_EQ(visual->EndPos(), aim);
  }
  turret->Dispatch(EntityEvent::RecticleTurret, false);
  Step();
  EXPECT_EQ(sim.Query<Bullet253Comp>().Count(), 0u);
  EXPECT_EQ(laser->laserBullet, 0u);
}

// A beam turret removed while it fires (its ship wrecked) takes its visuals along.
TEST_F(TurretBattle, ARemovedBeamTurretTakesItsVisualsAlong) {
  for (int kind : {103, 107}) {
    SCOPED_TRACE(kind);
    PlayerTurret* turret = Turret(kind, 0, {0, 0, -18});
    ASSERT_NE(turret, nullptr);
    Enemy({0, 0, 30}, 1e9f);
    size_t alone = EntityExtension::DicEntity().size();
    ASSERT_TRUE(StepUntil([&] { return EntityExtension::DicEntity().size() >= alone + 2; }, 300));
    EventMgr::Dispatch(EventDefine::RemoveEntity, turret->Id);
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(EntityExtension::DicEntity().size(), alone - 1);
  }
}

// An enemy gun aims at the nearest enabled force field; with none, at the station; in the
// relic mode at the craft when it is within reach.
TEST_F(TurretBattle, AnEnemyGunChoosesTheNearestShieldOrTheCraftInReach) {
  auto& states = game->runTime.ForceFieldStates;
  states[2] = {true, {0, 0, 100}, 77};
  states[5] = {true, {0, 0, -100}, 78};
  states[8] = {true, {0, 5, -100}, 99};
  EnTurretBase* gun = CreateEnemyTurret(1, 3);
  ASSERT_NE(gun, nullptr);
  gun->SetPosition({0, 0, 50});
  ASSERT_TRUE(StepUntil([&] { return gun->SceneNode() != nullptr; }, 20));
  gun->CompTurret->StartLockTarget({0, 0, 50}, 0);
  EXPECT_EQ(gun->CompTurret->TargetId, 77u);
  states[2].IsEnable = states[5].IsEnable = false;
  gun->CompTurret->StartLockTarget({0, 0, 50}, 0);
  EXPECT_EQ(gun->CompTurret->TargetId, 99u);
  EXPECT_EQ(gun->CompTurret->TargetPosition, glm::vec3(0, 5, -100));

  // Aimed at the craft, only within range in all three dimensions.
  glm::vec3 craft{0, 0, 50};
  CD_EnTurretBase::CraftTarget = [&] { return CD_EnTurretBase::Craft{555, craft, {}}; };
  float range = gun->CompTurret->Range();
  craft = {0, range * 0.6f, 50 + range * 0.6f};
  gun->CompTurret->StartLockTarget({0, 0, 50}, 1);
  EXPECT_EQ(gun->CompTurret->TargetId, 555u);
  craft = {0, range * 0.75f, 50 + range * 0.75f};
  gun->CompTurret->StartLockTarget({0, 0, 50}, 1);
  EXPECT_EQ(gun->CompTurret->TargetId, 0u);
  CD_EnTurretBase::CraftTarget = nullptr;
}

}  // namespace
}  // namespace kestrune::battle

namespace kestrune::battle {
namespace {

// Close-ups of each kind firing at a small group, drawn with the software renderer.
using TurretPicture = TurretBattle;

TEST_F(TurretPicture, EachKindFiring) {
  constexpr glm::ivec2 size{360, 640};
  render::testing::GlWindow window{size.x, size.y};
  render::Renderer renderer;
  models.Upload(renderer);
  stage.NewRoot("SimulationView")->Add<SimulationView>();
  scene::Node* cameraNode = stage.NewRoot("Camera");
  cameraNode->tag = "MainCamera";
  auto& camera = cameraNode->Add<scene::Camera>();
  camera.screen = size;
  camera.fov_y = 55;
  cameraNode->position = {0, 34, -62};
  cameraNode->rotation =
      glm::quatLookAtLH(glm::normalize(glm::vec3(0, 0, 12) - cameraNode->position), {0, 1, 0});
  for (int kind = 100; kind <= 108; ++kind) {
    SCOPED_TRACE(kind);
    PlayerTurret* turret = Turret(kind, 3, {0, 0, -18});
    ASSERT_NE(turret, nullptr);
    for (glm::vec3 at : {glm::vec3(8, 4, 25), glm::vec3(-14, 2, 35), glm::vec3(4, 6, 48)}) Enemy(at, 1e7f);
    size_t shown = EntityExtension::DicEntity().size();
    // Until something of the shot is on screen, and a moment more.
    StepUntil(
        [&] {
          return EntityExtension::DicEntity().size() > shown || sim.Query<Bullet1Comp>().Count() ||
                 sim.Query<Bullet2Comp>().Count();
        },
        400);
    // Rockets climb out of their pods, electric balls drift; the gravity shell is drawn where
    // it has opened.
    int extra = kind == 104 || kind == 106 ? 40 : kind == 108 ? 120 : 6;
    for (int i = 0; i < extra; ++i) Step();
    render::SceneDrawer drawer;
    drawer.Draw(stage, &renderer, size);
    auto png = std::filesystem::temp_directory_path() / ("kestrune_turret_" + std::to_string(kind) + ".png");
    EXPECT_TRUE(renderer.SaveScreenshot(png, size));
    EventMgr::Dispatch(EventDefine::RemoveEntity, turret->Id);
    std::vector<ecs::Entity> enemies;
    sim.Query<EnemyComp>().ForEach([&](ecs::Entity e, EnemyComp&) { enemies.push_back(e); });
    for (ecs::Entity e : enemies) sim.Destroy(e);
    for (int i = 0; i < 300; ++i) Step();
  }
  // The enemy guns on a hull, shooting at the station's shield.
  game->runTime.ForceFieldStates[8] = {true, {0, 5, -100}, 99};
  for (auto [config, x] : {std::pair{1, -8.f}, {2, 8.f}}) {
    EnTurretBase* gun = CreateEnemyTurret(config, 3);
    ASSERT_NE(gun, nullptr);
    gun->SetPosition({x, 0, 20});
    gun->SetRotationY(180);
  }
  for (int i = 0; i < 200; ++i) Step();
  render::SceneDrawer drawer;
  drawer.Draw(stage, &renderer, size);
  EXPECT_TRUE(
      renderer.SaveScreenshot(std::filesystem::temp_directory_path() / "kestrune_turret_enemy.png", size));
}

}  // namespace
}  // namespace kestrune::battle

namespace kestrune::battle {
namespace {

// The station from the battle camera, its front row of turrets firing up the approach.
TEST_F(TurretPicture, TheStationsTurretsFromTheBattleCamera) {
  constexpr glm::ivec2 size{540, 960};
  render::testing::GlWindow window{size.x, size.y};
  render::Renderer renderer;
  models.Upload(renderer);
  Save().mutable_mguide()->set_topcameraid(2);
  int column = 0;
  for (int kind : {100, 103, 107, 105, 102, 101}) {
    game->station.SetStationTurretID(0, column, game->bag.CreateOneTurret(kind, 1));
    ++column;
  }
  std::ifstream in(Content() / "scenes" / "SceneLevel_1.xml");
  std::stringstream text;
  text << in.rdbuf();
  scene::Node* level = stage.Add(
      scene::Template::Parse("scenes/SceneLevel_1.xml", text.str(), [](const std::string&) -> std::string {
        throw std::runtime_error("the scene includes nothing");
      })->Instantiate());
  level->FindDeep("Main Camera")->Get<scene::Camera>()->screen = size;
  stage.NewRoot("SimulationView")->Add<SimulationView>();
  SiteManager sites;
  sites.Init();
  math::Random r(5);
  for (int i = 0; i < 14; ++i) Enemy({r.Range(-50.f, 50.f), r.Range(2.f, 12.f), r.Range(30.f, 110.f)}, 120);
  for (int i = 0; i < 160; ++i) Step();
  render::SceneDrawer drawer;
  drawer.Draw(stage, &renderer, size);
  EXPECT_TRUE(
      renderer.SaveScreenshot(std::filesystem::temp_directory_path() / "kestrune_turret_station.png", size));
  EXPECT_GT(kills, 0);
}

}  // namespace
}  // namespace kestrune::battle
