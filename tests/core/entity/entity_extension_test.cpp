/*
 * Takes entities from creation through asynchronous showing, frame updates and deferred removal to
 * reuse from the pool. The fixture points the static entity registry at its own loop, asset store
 * and stage; a test creates an entity, runs frames until its scene node exists and then inspects
 * it. The registry, the pool and the event manager outlive a fixture, so its destructor has to
 * empty them or one test's entities and listeners would reach the next.
 */
#include "core/entity/entity_extension.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/assets/store.h"
#include "platform/async/loop.h"
#include "platform/scene/template_assets.h"

namespace kestrune {
namespace {

struct Engine : ComponentBase {
  int entity_inits = 0, updates = 0;
  void OnEntityInit() override { ++entity_inits; }
  void Update(float) override { ++updates; }
};

// Releases the turret it carries when its platform is released, as carriers do.
struct Carrier : ComponentBase {
  uint64_t turret = 0;
  void Clear() override {
    // std::exchange zeroes the field before RemoveEntity runs, so a second Clear asks for nothing.
    // Zero means that no turret is carried.
    if (turret) EntityExtension::RemoveEntity(std::exchange(turret, 0));
    ComponentBase::Clear();
  }
};

struct Ship : EntityBase {
  int uses = 0;  // kept across uses: Clear does not reset it
  Ship() {
    EntityGroup = "Ships";
    PrefabPath = "Things/Ship";
  }
  // Init runs again when a pooled object is taken for a new entity, which is how uses reaches 2 in
  // the removal test.
  void Init() override {
    EntityBase::Init();
    ++uses;
    AddComponent<Engine>();
  }
};

struct Enemy : Ship {
  bool IsEnemy() const override { return true; }
};

struct Listener {
  std::vector<std::string>* out;
  std::string name;
  void OnHurt(int32_t) { out->push_back(name); }
};

struct EntityFrame : testing::Test {
  // The fixture's address keeps the directories of fixtures alive together in one process apart.
  std::filesystem::path root = std::filesystem::temp_directory_path() /
                               ("kestrune_ent_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
  // The order of these members matters: the overrides and the entities are built from members
  // declared above them, and destruction in reverse order ends them before what they use.
  async::Loop loop;
  async::LoopOverride use_loop{loop};
  assets::Store store{root};
  assets::StoreOverride use_store{store};
  scene::Stage stage;
  CustomEntityHelper helper;
  framework::Entities entities{*stage.NewRoot("Entities"), helper};

  EntityFrame() {
    std::filesystem::create_directories(root / "Things");
    // The temporary stream closes at the end of this statement, so the template is complete on
    // disk before the store is used. Its path is Ship's PrefabPath with .xml added.
    std::ofstream(root / "Things/Ship.xml") << R"(<template><node name="Ship"/></template>)";
    scene::UseTemplates(store);
    EntityExtension::Use(&entities);
    // Clearing the world does not restart the serial, so each test sets it here to be able to
    // expect exact ids.
    EntityExtension::SetSerialId(10000);
    EntityExtension::RegisterKind(eEntityKind::Bullet, 1, [](int64_t) { return EntityExtension::Take<Ship>(); });
    EntityExtension::RegisterKind(eEntityKind::Boss, 7, [](int64_t) { return EntityExtension::Take<Enemy>(); });
  }
  ~EntityFrame() override {
    // This body runs before any member is destroyed, so the world is cleared while the entities
    // and the stage still exist. Use(nullptr) then drops the registry's pointer to entities before
    // that member goes.
    EntityExtension::ClearWorld();
    EntityExtension::Use(nullptr);
    EntityExtension::ClearKinds();
    EntityExtension::WorldRun = nullptr;
    EntityBase::Pool().ClearAll();
    EventMgr::Clear();
    std::filesystem::remove_all(root);
  }
  // Runs one frame by hand: posted work, then time, entities, stage and end-of-frame work. It does
  // not call LateRemoveEntity itself; tests of removal do so where they need the pass.
  void Frame(float dt = 0.1f) {
    loop.RunPosted();
    loop.Advance(dt, dt);
    entities.Update(dt, dt);
    stage.Update(dt);
    loop.RunFrameEnd();
  }
  // Showing takes several steps of the loop, so this tries up to ten frames. A failed ASSERT
  // leaves only this helper, and the calling test goes on after it.
  void FrameUntilShown(EntityBase& e) {
    for (int i = 0; i < 10 && !e.SceneNode(); ++i) Frame();
    ASSERT_NE(e.SceneNode(), nullptr);
  }
  EntityBase* NewShip(bool ready = false) {
    return EntityExtension::Create(eEntityKind::Bullet, 1, 1, ready);
  }
};

TEST_F(EntityFrame, IdsStartAt10000AndAreNotResetByClearingTheWorld) {
  EXPECT_EQ(NewShip()->Id, 10000u);
  EXPECT_EQ(NewShip()->Id, 10001u);
  EntityExtension::ClearWorld();
  EXPECT_TRUE(EntityExtension::DicEntity().empty());
  EXPECT_EQ(NewShip()->Id, 10002u);
}

TEST_F(EntityFrame, ReadyIsRaisedBeforeTheShowRequestAndOnlyWhenAsked) {
  std::vector<std::pair<uint64_t, bool>> raised;
  Scope scope;
  Listen(scope, EventDefine::TurretInitOK, [&](bool created, uint64_t id) {
    // IsLoading has to be read inside the callback: by the time Create returns, the show request
    // has been made and the answer is already true.
    raised.emplace_back(id, entities.IsLoading(id));
    EXPECT_TRUE(created);
  });
  auto* turret = NewShip(true);
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0], std::make_pair(turret->Id, false));
  EXPECT_TRUE(entities.IsLoading(turret->Id));
  // Without the ready argument nothing is raised, so the count stays at 1.
  EntityExtension::Create(eEntityKind::Boss, 7, 7);
  EXPECT_EQ(raised.size(), 1u);
}

TEST_F(EntityFrame, AnUnknownKindMakesNothing) {
  EXPECT_EQ(EntityExtension::Create(eEntityKind::Skill, 999, 999), nullptr);
  EXPECT_TRUE(EntityExtension::DicEntity().empty());
}

TEST_F(EntityFrame, PendingTransformsApplyWhenShown) {
  auto* ship = NewShip();
  ship->SetPosition({5, 6, 7});
  ship->SetLocalScale(2);
  // The position reads back before a scene node exists, so callers need not wait for the show to
  // use it.
  EXPECT_EQ(ship->Position(), glm::vec3(5, 6, 7));
  FrameUntilShown(*ship);
  EXPECT_EQ(ship->SceneNode()->WorldPosition(), glm::vec3(5, 6, 7));
  EXPECT_EQ(ship->SceneNode()->scale, glm::vec3(2));
  EXPECT_EQ(ship->GetComponent<Engine>()->entity_inits, 1);
  // Only x and z are taken: the 100 is ignored and the height of 6 stays, which gives (1, 6, 2).
  ship->SetPosition_XZ({1, 100, 2});
  EXPECT_EQ(ship->Position(), glm::vec3(1, 6, 2));
}

TEST_F(EntityFrame, OwnEventsCallTheLastSubscribedFirst) {
  auto* ship = NewShip();
  std::vector<std::string> out;
  Listener a{&out, "A"}, b{&out, "B"}, c{&out, "C"};
  ship->AddEventListener(EntityEvent::Hurt, &a, &Listener::OnHurt);
  ship->AddEventListener(EntityEvent::Hurt, &b, &Listener::OnHurt);
  ship->AddEventListener(EntityEvent::Hurt, &c, &Listener::OnHurt);
  ship->Dispatch(EntityEvent::Hurt, 1);
  EXPECT_EQ(out, (std::vector<std::string>{"C", "B", "A"}));
  // Taking out the middle listener must leave the order of the others as it was, C before A.
  ship->RemoveEventListener(EntityEvent::Hurt, &b, &Listener::OnHurt);
  out.clear();
  ship->Dispatch(EntityEvent::Hurt, 1);
  EXPECT_EQ(out, (std::vector<std::string>{"C", "A"}));
}

TEST_F(EntityFrame, OneComponentAClass) {
  auto* ship = NewShip();
  auto* engine = ship->GetComponent<Engine>();
  ASSERT_NE(engine, nullptr);
  // A second add of the same class returns the component already there, so pointers to it stay
  // good and the count stays at 1.
  EXPECT_EQ(ship->AddComponent<Engine>(), engine);  // warns
  EXPECT_EQ(ship->Components.size(), 1u);
  // The lookup goes by exact class: asking for the base finds nothing, although Engine derives
  // from it.
  EXPECT_EQ(ship->GetComponent<ComponentBase>(), nullptr);
  ship->RemoveComponent<Engine>();
  EXPECT_EQ(ship->GetComponent<Engine>(), nullptr);
  EXPECT_EQ(EntityBase::Pool().FreeCount<Engine>(), 1u);
}

TEST_F(EntityFrame, RemovalWaitsForThePassAndReleasesToThePool) {
  auto* enemy = EntityExtension::Create(eEntityKind::Boss, 7, 7);
  uint64_t id = enemy->Id;
  FrameUntilShown(*enemy);
  EXPECT_EQ(EntityExtension::DicEnemy().count(id), 1u);
  EntityExtension::RemoveEntity(id);
  EntityExtension::RemoveEntity(id);  // the second one warns in the pass
  // RemoveEntity only queues the id. Until the pass runs, the entity can still be looked up and
  // used.
  EXPECT_EQ(EntityExtension::GetEntity(id), enemy);
  EntityExtension::LateRemoveEntity();
  EXPECT_EQ(EntityExtension::GetEntity(id), nullptr);
  EXPECT_EQ(EntityExtension::DicEnemy().count(id), 0u);
  EXPECT_FALSE(entities.Has(id));
  EXPECT_TRUE(EntityExtension::PendingRemovals().empty());
  EXPECT_EQ(EntityBase::Pool().FreeCount<Enemy>(), 1u);
  // The old pointer can still be read because the pool keeps the released object instead of
  // deleting it.
  EXPECT_TRUE(enemy->IsDestroyed);
  EXPECT_EQ(enemy->SceneNode(), nullptr);

  // The next creation reuses it, with a new id; what Clear leaves stays.
  auto* again = EntityExtension::Create(eEntityKind::Boss, 7, 7);
  // The address is the same but the entity is a new one, so a pointer kept across a removal can't
  // tell them apart; the id can.
  EXPECT_EQ(again, enemy);
  EXPECT_NE(again->Id, id);
  EXPECT_EQ(static_cast<Enemy*>(again)->uses, 2);
  FrameUntilShown(*again);
}

TEST_F(EntityFrame, RemovingACarrierHidesItsTurretsWhichStayRegisteredUntilTheWorldIsCleared) {
  auto* ship = NewShip();
  auto* turret = NewShip();
  FrameUntilShown(*ship);
  FrameUntilShown(*turret);
  entities.Attach(turret->Id, ship->Id);
  ship->AddComponent<Carrier>()->turret = turret->Id;
  EntityExtension::RemoveEntity(ship->Id);
  EntityExtension::LateRemoveEntity();
  EXPECT_FALSE(entities.Has(turret->Id));
  // Carrier::Clear asks for the turret's removal while the ship is being released, yet after the
  // pass the turret is still registered and nothing is pending. The request does not carry over to
  // a later pass; ClearWorld drops the turret.
  EXPECT_EQ(EntityExtension::GetEntity(turret->Id), turret);
  EXPECT_TRUE(EntityExtension::PendingRemovals().empty());
  EntityExtension::ClearWorld();
  EXPECT_EQ(EntityExtension::GetEntity(turret->Id), nullptr);
}

TEST_F(EntityFrame, ComponentsUpdateOnlyWhileABattleRunsOrWhenForced) {
  auto* ship = NewShip();
  FrameUntilShown(*ship);
  auto* engine = ship->GetComponent<Engine>();
  Frame();
  // WorldRun is unset here, which counts as no battle running, so neither this frame nor those
  // spent on showing the ship reached the component.
  EXPECT_EQ(engine->updates, 0);
  ship->bForceRun = true;
  Frame();
  EXPECT_EQ(engine->updates, 1);
  ship->bForceRun = false;
  EntityExtension::WorldRun = [] { return true; };
  Frame();
  EXPECT_EQ(engine->updates, 2);
}

TEST_F(EntityFrame, ShowAsyncCompletesWithTheObjectOnceShown) {
  auto object = EntityExtension::Take<Ship>();
  // The object is moved into the registry, so from here on the returned pointer is the one to use.
  auto* ship = EntityExtension::SetEntity(std::move(object), 3);
  ASSERT_NE(ship, nullptr);
  EXPECT_EQ(ship->ConfigId, 3);
  auto shown = EntityExtension::ShowAsync(*ship);
  // The second request fails at once and leaves the first one intact, which still completes below.
  EXPECT_TRUE(EntityExtension::ShowAsync(*ship).Failed());  // awaited already
  for (int i = 0; i < 10 && !shown.Done(); ++i) Frame();
  ASSERT_TRUE(shown.Done());
  EXPECT_EQ(shown.Value(), ship);
}

TEST_F(EntityFrame, AnglesInTheGroundPlane) {
  auto* a = NewShip();
  auto* b = NewShip();
  a->SetPosition({0, 0, 0});
  struct Case {
    glm::vec3 other;
    float a180, a360;
  };
  // Angles start at +z and grow towards +x, with height ignored, so (0, 5, 10) gives 0. For (-3,
  // 0, 0) the unsigned angle is 90, while the full turn goes the long way round to 270.
  for (auto c : {Case{{0, 5, 10}, 0, 0}, Case{{1, 0, 1}, 45, 45}, Case{{-3, 0, 0}, 90, 270},
                 Case{{0, 0, -2}, 180, 180}}) {
    b->SetPosition(c.other);
    EXPECT_NEAR(a->AngleXZ180(b), c.a180, 1e-3f) << c.other.x << " " << c.other.z;
    EXPECT_NEAR(a->AngleXZ360(b), c.a360, 1e-3f) << c.other.x << " " << c.other.z;
  }
  // A null target gives 0, the same value as a target straight ahead.
  EXPECT_EQ(a->AngleXZ180(nullptr), 0);
}

}  // namespace
}  // namespace kestrune
