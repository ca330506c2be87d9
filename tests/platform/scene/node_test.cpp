#include "platform/scene/node.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/async/loop.h"

namespace kestrune::scene {
namespace {

// Records every hook with the node's name, in order.
struct Probe : Component {
  std::vector<std::string>* log;
  explicit Probe(std::vector<std::string>* l) : log(l) {}
  void Note(const char* what) { log->push_back(node().name() + ":" + what); }
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void OnStart() override { Note("start"); }
  void Update(float) override { Note("update"); }
  void LateUpdate(float) override { Note("late"); }
  void OnDestroy() override { Note("destroy"); }
};

struct SceneFixture : testing::Test {
  async::Loop loop;
  async::LoopOverride use{loop};
  std::vector<std::string> log;  // outlives the stage, whose teardown still writes to it
  Stage stage;

  void Frame(float dt = 0.1f) {
    loop.RunPosted();
    loop.Advance(dt, dt);
    stage.Update(dt);
    stage.LateUpdate(dt);
    loop.RunFrameEnd();
  }
};

TEST_F(SceneFixture, HooksRunInLifecycleOrder) {
  Node* a = stage.NewRoot("A");
  a->Add<Probe>(&log);
  EXPECT_EQ(log, (std::vector<std::string>{"A:create", "A:enable"}));
  Frame();
  Frame();
  a->DestroyNow();
  EXPECT_EQ(log, (std::vector<std::string>{"A:create", "A:enable", "A:start", "A:update", "A:late",
                                           "A:update", "A:late", "A:disable", "A:destroy"}));
}

TEST_F(SceneFixture, ActivityPropagatesAndInactiveChildrenStayOff) {
  Node* root = stage.NewRoot("R");
  Node* mid = root->NewChild("M");
  Node* off = mid->NewChild("Off");
  off->SetActive(false);
  mid->Add<Probe>(&log);
  off->Add<Probe>(&log);
  log.clear();

  root->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"M:disable"}));
  EXPECT_FALSE(mid->ActiveInHierarchy());
  EXPECT_TRUE(mid->active_self());
  root->SetActive(true);
  off->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"M:disable", "M:enable", "Off:enable"}));

  // Moving under an inactive parent disables, and a disabled component gets no update.
  Node* parked = stage.NewRoot("Parked");
  parked->SetActive(false);
  log.clear();
  mid->SetParent(parked);
  EXPECT_EQ(log, (std::vector<std::string>{"M:disable", "Off:disable"}));
  Frame();
  EXPECT_EQ(log.size(), 2u);
}

// Destroys its own node from its update: the rest of the frame must be safe.
struct SelfDestroyer : Component {
  bool now;
  int* updates;
  SelfDestroyer(bool n, int* u) : now(n), updates(u) {}
  void Update(float) override {
    ++*updates;
    if (now)
      node().DestroyNow();
    else
      node().Destroy();
  }
};

TEST_F(SceneFixture, NodeDestroysItselfInItsOwnUpdate) {
  for (bool now : {false, true}) {
    int updates = 0;
    Node* n = stage.NewRoot("Self");
    n->NewChild("Kid")->Add<Probe>(&log);
    n->Add<SelfDestroyer>(now, &updates);
    NodeRef ref = n;
    Frame();
    EXPECT_FALSE(ref) << now;
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(stage.Find("Self"), nullptr);
    EXPECT_EQ(log.back(), "Kid:destroy");
    Frame();
    EXPECT_EQ(updates, 1);
  }
}

// Turns another node off, or parks it under an inactive root, from its own update.
struct Switcher : Component {
  Node* target;
  Node* park;
  Switcher(Node* t, Node* p) : target(t), park(p) {}
  void Update(float) override {
    if (park)
      target->SetParent(park);
    else
      target->SetActive(false);
  }
};

// A node turned off by an update earlier in the same pass is not updated later in it, nor are
// its children; a component with neither hook is passed over.
TEST_F(SceneFixture, AnUpdateThatTurnsANodeOffStopsItInTheSamePass) {
  for (bool parking : {false, true}) {
    stage.Clear();
    loop.RunFrameEnd();
    log.clear();
    Node* parked = stage.NewRoot("Parked");
    parked->SetActive(false);
    Node* a = stage.NewRoot("A");
    Node* b = stage.NewRoot("B");
    b->NewChild("C")->Add<Probe>(&log);
    a->Add<Switcher>(b, parking ? parked : nullptr);
    a->Add<Component>();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"C:create", "C:enable", "C:disable"})) << parking;
  }
}

TEST_F(SceneFixture, DelayedDestroyFollowsGameTime) {
  Node* n = stage.NewRoot("Later");
  NodeRef ref = n;
  n->Destroy(0.25f);
  Frame(0.1f);
  Frame(0.1f);
  EXPECT_TRUE(ref);
  EXPECT_TRUE(ref->ActiveInHierarchy());
  Frame(0.1f);
  EXPECT_FALSE(ref);
}

TEST_F(SceneFixture, DestroyDeactivatesAtOnceAndFreesAtFrameEnd) {
  Node* n = stage.NewRoot("N");
  n->Add<Probe>(&log);
  NodeRef ref = n;
  n->Destroy();
  EXPECT_TRUE(ref);
  EXPECT_FALSE(n->ActiveInHierarchy());
  EXPECT_EQ(log.back(), "N:disable");
  loop.RunFrameEnd();
  EXPECT_FALSE(ref);
  EXPECT_EQ(log.back(), "N:destroy");
}

TEST_F(SceneFixture, SearchFindsInactiveNodesByNameAndPath) {
  stage.NewRoot("Win");  // a root of the same name without the path below must not hide the other
  Node* win = stage.NewRoot("Win");
  Node* panel = win->NewChild("Panel");
  panel->SetActive(false);
  Node* outer = panel->NewChild("Outer");
  Node* inner = outer->NewChild("Inner");
  win->NewChild("Inner2")->NewChild("Outer");  // an earlier "Outer" without "Inner" must not stop the search
  win->SetAsFirstSibling();
  win->SetSiblingIndex(1);
  EXPECT_EQ(win->SiblingIndex(), 1);
  panel->SetAsLastSibling();

  EXPECT_EQ(win->Find("Panel/Outer/Inner"), inner);
  EXPECT_EQ(win->Find("Panel/Nope"), nullptr);
  EXPECT_EQ(win->FindDeep("Inner"), inner);
  EXPECT_EQ(win->FindDeep("Outer/Inner"), inner);
  EXPECT_EQ(win->FindDeep("Win"), nullptr);
  EXPECT_EQ(stage.Find("Win/Panel/Outer"), outer);
  EXPECT_EQ(stage.FindDeep("Outer/Inner"), inner);
  EXPECT_EQ(inner->Path(), "Win/Panel/Outer/Inner");
  inner->tag = "MainCamera";
  EXPECT_EQ(stage.FindWithTag("MainCamera"), inner);
}

TEST_F(SceneFixture, TransformsComposeAndReparentingCanKeepTheWorldPose) {
  Node* a = stage.NewRoot("A");
  a->position = {10, 0, 0};
  a->rotation = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0));
  a->scale = glm::vec3(2);
  Node* b = a->NewChild("B");
  b->position = {0, 0, 1};
  // Left-handed, y up: a quarter turn about +y takes +z to +x.
  glm::vec3 w = b->WorldPosition();
  EXPECT_NEAR(w.x, 12, 1e-4);
  EXPECT_NEAR(w.z, 0, 1e-4);
  EXPECT_NEAR(b->Forward().x, 1, 1e-4);

  b->SetParent(nullptr, true);
  EXPECT_EQ(b->stage(), &stage);
  EXPECT_NEAR(glm::distance(b->WorldPosition(), w), 0, 1e-4);
  EXPECT_NEAR(b->scale.x, 2, 1e-4);
  b->SetParent(a, true);
  EXPECT_NEAR(glm::distance(b->position, glm::vec3(0, 0, 1)), 0, 1e-4);
  EXPECT_THROW(a->SetParent(b), std::logic_error);
}

TEST_F(SceneFixture, RemovedComponentIsGoneButFreedLater) {
  Node* n = stage.NewRoot("N");
  auto& p = n->Add<Probe>(&log);
  n->RemoveComponent(&p);
  EXPECT_EQ(n->Get<Probe>(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"N:create", "N:enable", "N:disable", "N:destroy"}));
  n->Add<Probe>(&log);  // a new one of the same type is allowed again
  EXPECT_THROW(n->Add<Probe>(&log), std::logic_error);
}

TEST_F(SceneFixture, DeferHooksRunAfterTheTreeIsBuilt) {
  std::shared_ptr<Node> root;
  {
    DeferHooks defer;
    root = Node::Create("T");
    root->Add<Probe>(&log);
    root->NewChild("C")->Add<Probe>(&log);
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ(log, (std::vector<std::string>{"T:create", "C:create", "T:enable", "C:enable"}));
  stage.Add(root);
  Frame();
  EXPECT_EQ(log[4], "T:start");
}

// Counts its updates; Late only overrides LateUpdate, so its Update is found empty.
struct Ticks : Component {
  int updates = 0;
  void Update(float) override { ++updates; }
};
struct Late : Component {
  int lates = 0;
  void LateUpdate(float) override { ++lates; }
};

// The passes walk only into subtrees that hold live hooks: after any mix of moves, switches,
// additions, removals and destruction, exactly the active and enabled components are called,
// each once a frame.
TEST_F(SceneFixture, PassesReachEveryLiveComponentAfterTreeChanges) {
  std::mt19937 random(7);
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  std::vector<NodeRef> nodes{stage.NewRoot("R0"), stage.NewRoot("R1")};
  auto live = [&] {
    std::erase_if(nodes, [](const NodeRef& n) { return !n; });
    return nodes;
  };
  for (int step = 0; step < 400; ++step) {
    auto all = live();
    Node& n = *all[pick(all.size())];
    switch (pick(8)) {
      case 0:
      case 1:
        nodes.push_back(n.NewChild("N"));
        break;
      case 2: {
        Node& to = *all[pick(all.size())];
        bool below = false;  // a node cannot move under itself
        for (Node* p = &to; p; p = p->parent()) below |= p == &n;
        if (!below) n.SetParent(&to);
        break;
      }
      case 3:
        n.SetActive(!n.active_self());
        break;
      case 4:
        if (auto* t = n.Get<Ticks>())
          t->SetEnabled(!t->enabled());
        else
          n.Add<Ticks>();
        break;
      case 5:
        if (auto* l = n.Get<Late>())
          n.RemoveComponent(l);
        else
          n.Add<Late>();
        break;
      case 6:
        if (n.parent()) n.Destroy();
        break;
      default:
        if (auto* t = n.Get<Ticks>()) n.RemoveComponent(t);
    }
    struct Seen {
      NodeRef node;
      int* calls;
      int before, expected;
    };
    std::vector<Seen> seen;
    for (auto& ref : live()) {
      if (auto* t = ref->Get<Ticks>())
        seen.push_back({ref, &t->updates, t->updates, t->IsActiveAndEnabled()});
      if (auto* l = ref->Get<Late>()) seen.push_back({ref, &l->lates, l->lates, l->IsActiveAndEnabled()});
    }
    Frame();
    for (auto& s : seen) {
      if (!s.node) continue;  // destroyed at the frame's end
      ASSERT_EQ(*s.calls - s.before, s.expected) << "step " << step << " " << s.node->Path();
    }
  }
}

TEST(Layers, NamedLayers) {
  EXPECT_EQ(layers::FromName("UI"), layers::UI);
  EXPECT_EQ(layers::FromName("TurretSite"), layers::TurretSite);
  EXPECT_EQ(layers::FromName("Nope"), -1);
  EXPECT_EQ(layers::Name(layers::Enemy), "Enemy");
}

}  // namespace
}  // namespace kestrune::scene
