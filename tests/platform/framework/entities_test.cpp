/*
 * Follows framework entities from show request to hiding, with a helper that supplies logic
 * objects from a registry and records their callbacks. Show only queues the work: the template
 * loads, the logic is bound and OnInit and OnShow run during a later Frame. Hide takes effect
 * inside the call and leaves the instance for the next entity with the same template. Attached
 * entities form a chain that is hidden together with its carrier.
 */
#include "platform/framework/entities.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace kestrune::framework {
namespace {

struct Thing : EntityLogic {
  std::vector<std::string>* log;
  glm::vec3 pending{0};  // set by the creator after the show request, applied at OnInit
  // Each entry joins id and event, as in "10000:init", so one shared log shows the order across
  // several entities.
  void Note(const std::string& what) { log->push_back(std::to_string(entity_id()) + ":" + what); }
  void OnInit(const std::any& u) override {
    EntityLogic::OnInit(u);
    node()->position = pending;
    Note("init");
  }
  void OnShow(const std::any& u) override {
    EntityLogic::OnShow(u);
    Note("show");
  }
  void OnHide(bool s, const std::any& u) override {
    EntityLogic::OnHide(s, u);
    Note("hide");
  }
};

struct Helper : EntityHelper {
  std::vector<std::string> log;
  std::map<uint64_t, std::shared_ptr<Thing>> registry;  // the game's objects by id
  int instantiated = 0;
  std::shared_ptr<scene::Node> Instantiate(const scene::Template& t) override {
    ++instantiated;
    return t.Instantiate();
  }
  std::shared_ptr<EntityLogic> CreateEntity(uint64_t id, scene::Node&, EntityGroup&,
                                            const std::any&) override {
    // The count check keeps operator[] from adding an empty entry for an unknown id; such an id
    // gets null.
    return registry.count(id) ? registry[id] : nullptr;
  }
  Thing& Make(uint64_t id) {
    auto t = std::make_shared<Thing>();
    t->log = &log;
    // The registry shares ownership, so the returned reference stays usable after the entity has
    // been hidden.
    registry[id] = t;
    return *t;
  }
};

struct EntitiesTest : testing_support::World {
  Helper helper;
  // Declaration order matters: the entity system is constructed from both the helper and this
  // node, and is destroyed before the helper.
  scene::Node* root = stage.NewRoot("Entities");
  Entities entities{*root, helper};
  EntitiesTest() { entities.AddGroup("Ships", 60, 2000, 60, 0); }
};

TEST_F(EntitiesTest, ShownAfterTheCallWithFieldsSetMeanwhileAndPooledByTemplate) {
  Thing& a = helper.Make(10000);
  entities.Show(10000, "Things/Ship", "Ships");
  // Setting the field after Show still works because OnInit, which reads it, runs in the next
  // Frame.
  a.pending = {1, 2, 3};
  EXPECT_TRUE(entities.IsLoading(10000));
  EXPECT_TRUE(helper.log.empty());
  Frame();
  EXPECT_EQ(helper.log, (std::vector<std::string>{"10000:init", "10000:show"}));
  scene::Node* instance = a.node();
  EXPECT_EQ(instance->position, glm::vec3(1, 2, 3));
  EXPECT_EQ(instance->parent(), &entities.GetGroup("Ships")->node());

  entities.Hide(10000);
  EXPECT_FALSE(instance->active_self());
  helper.Make(10001);
  helper.Make(10002);
  entities.Show(10001, "Things/Turret", "Ships");  // another template: a new instance
  entities.Show(10002, "Things/Ship", "Ships");    // the same template: the waiting one
  Frame();
  EXPECT_EQ(entities.Get(10002)->node(), instance);
  EXPECT_TRUE(instance->ActiveInHierarchy());
  EXPECT_NE(entities.Get(10001)->node(), instance);
  // Three entities were shown with two instantiations, one for each template; the third reused the
  // hidden ship.
  EXPECT_EQ(helper.instantiated, 2);
}

TEST_F(EntitiesTest, HidingACarrierHidesWhatIsAttachedFirst) {
  for (uint64_t id : {1, 2, 3}) {
    helper.Make(id);
    entities.Show(id, id == 1 ? "Things/Ship" : "Things/Turret", "Ships");
  }
  Frame();
  // The links make a chain, 3 on 2 on 1. Hiding 1 unwinds it from the far end, so no carrier goes
  // before what it carries.
  entities.Attach(2, 1);
  entities.Attach(3, 2);
  EXPECT_EQ(entities.Get(3)->node()->parent(), entities.Get(2)->node());
  EXPECT_EQ(entities.ParentOf(2), entities.Get(1));
  helper.log.clear();
  entities.Hide(1);
  EXPECT_EQ(helper.log, (std::vector<std::string>{"3:hide", "2:hide", "1:hide"}));
  EXPECT_TRUE(entities.Shown().empty());

  int errors = log::ErrorCount();
  entities.Hide(2);  // hidden with its carrier already
  EXPECT_EQ(log::ErrorCount(), errors + 1);
}

TEST_F(EntitiesTest, HidingWhileLoadingCancelsAndDuplicatesAreRefused) {
  helper.Make(7);
  entities.Show(7, "Things/Ship", "Ships");
  int errors = log::ErrorCount();
  // A second request for an id that is still loading is reported through the log, not by an
  // exception, and leaves the first one pending.
  entities.Show(7, "Things/Ship", "Ships");
  EXPECT_EQ(log::ErrorCount(), errors + 1);
  entities.Hide(7);
  Frame();
  // The load was cancelled before binding, so not even a hide callback is recorded.
  EXPECT_TRUE(helper.log.empty());
  EXPECT_FALSE(entities.Has(7));

  // Declared before the scope, so the string outlives the connection whose handler writes to it.
  std::string failure;
  Scope scope;
  entities.on_show_failure.Connect(
      scope, [&](uint64_t, const std::string&, const std::string& e, const std::any&) { failure = e; });
  entities.Show(8, "Things/Absent", "Ships");
  Frame();
  EXPECT_EQ(failure, "asset not found: 'Things/Absent'");
}

}  // namespace
}  // namespace kestrune::framework
