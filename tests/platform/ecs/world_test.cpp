/*
 * Exercises entity storage, queries, parent links, transforms and scene unloading directly on a
 * World. Handles pair a slot index with a version, so a reused slot does not revive an old handle.
 * Adding or removing components moves an entity between archetypes, and queries walk those
 * archetypes in the order they were made, leaving out templates and disabled entities unless
 * asked. Parent links feed UpdateTransforms, which has to be called before LocalToWorld reflects a
 * change.
 */
#include "platform/ecs/world.h"

#include <gtest/gtest.h>

#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"

namespace kestrune::ecs {
namespace {

struct Pos {
  float x = 0;
};
struct Hp {
  int value = 0;
};
struct Marked {};
// The flag lets the component be switched off in place with SetEnabled; With and Without then
// treat it as absent.
struct Shown {
  static constexpr bool kEnableable = true;
};

TEST(EcsWorld, StaleHandleReadsAsGoneAfterSlotReuse) {
  World w;
  Entity a = w.Create(Pos{1});
  w.Destroy(a);
  Entity b = w.Create(Pos{2});
  // The freed slot is handed out again at once, and the version is what tells the two entities
  // apart.
  EXPECT_EQ(a.index, b.index);
  EXPECT_NE(a.version, b.version);
  EXPECT_FALSE(w.Exists(a));
  EXPECT_EQ(w.TryGet<Pos>(a), nullptr);
  EXPECT_EQ(w.Get<Pos>(b).x, 2);
  // Get throws for a component the entity lacks, where TryGet returns null.
  EXPECT_THROW(w.Get<Hp>(b), EcsError);
  EXPECT_FALSE(Entity::Null());
  w.Destroy(a);  // destroying a stale handle is harmless
  EXPECT_TRUE(w.Exists(b));
}

TEST(EcsWorld, ComponentsSurviveArchetypeMoves) {
  World w;
  std::vector<Entity> es;
  for (int i = 0; i < 300; ++i) es.push_back(w.Create(Pos{float(i)}, Hp{i}));
  // Strides of 3, 5 and 7 mix the cases: entity 15 gains a tag and loses Hp, 21 is tagged and then
  // destroyed. Each value equals its index, so a row mixed up during a move shows at once.
  for (int i = 0; i < 300; i += 3) w.Add<Marked>(es[i]);
  for (int i = 0; i < 300; i += 5) w.Remove<Hp>(es[i]);
  for (int i = 0; i < 300; i += 7) w.Destroy(es[i]);
  for (int i = 0; i < 300; ++i) {
    if (i % 7 == 0) continue;
    EXPECT_EQ(w.Get<Pos>(es[i]).x, float(i));
    EXPECT_EQ(w.Has<Hp>(es[i]), i % 5 != 0);
    if (i % 5) {
      EXPECT_EQ(w.Get<Hp>(es[i]).value, i);
    }
    EXPECT_EQ(w.Has<Marked>(es[i]), i % 3 == 0);
  }
  int n = 0;
  w.Query<Pos, Hp>().With<Marked>().ForEach([&](Entity e, Pos& p, Hp& h) {
    EXPECT_EQ(int(p.x), h.value);
    ++n;
  });
  int expect = 0;
  // Counts multiples of 3 that are multiples of neither 5 nor 7: 100 - 20 - 15 + 3 = 68.
  for (int i = 0; i < 300; ++i) expect += (i % 3 == 0 && i % 5 && i % 7);
  EXPECT_EQ(n, expect);
}

TEST(EcsWorld, QueriesSkipTemplatesDisabledEntitiesAndDisabledComponents) {
  World w;
  Entity prefab = w.Create(Pos{5}, Prefab{});
  Entity off = w.Create(Pos{6}, Disabled{});
  Entity shown = w.Create(Pos{7}, Shown{});
  Entity hidden = w.Create(Pos{8}, Shown{});
  w.SetEnabled<Shown>(hidden, false);
  // Switching off Shown does not hide the entity from a query that does not mention it; it only
  // decides between With and Without below.
  EXPECT_EQ(w.Query<Pos>().Entities(), (std::vector<Entity>{shown, hidden}));
  EXPECT_EQ(w.Query<Pos>().With<Shown>().Entities(), std::vector<Entity>{shown});
  EXPECT_EQ(w.Query<Pos>().Without<Shown>().Entities(), std::vector<Entity>{hidden});
  EXPECT_EQ(w.Query<Pos>().IncludePrefabs().IncludeDisabled().Count(), 4u);

  Entity copy = w.Instantiate(prefab);
  EXPECT_EQ(w.Get<Pos>(copy).x, 5);
  // The copy drops the Prefab tag, so ordinary queries see it and the count goes from two to
  // three.
  EXPECT_FALSE(w.Has<Prefab>(copy));
  EXPECT_EQ(w.Query<Pos>().Count(), 3u);
  (void)off;
}

TEST(EcsWorld, AKeptQueryMeetsLaterArchetypesInTheOrderTheyWereMade) {
  World w;
  Entity a = w.Create(Pos{1}, Hp{1});
  w.Create(Pos{2});
  // The query is built before the archetypes of b and c exist and has to pick them up later
  // without being rebuilt.
  auto q = w.Query<Pos, Hp>();
  EXPECT_EQ(q.Entities(), std::vector<Entity>{a});
  // This archetype has no Pos and does not match; b enters the result through the archetype that
  // the next Add moves it to.
  Entity b = w.Create(Hp{3}, Marked{});
  w.Add<Pos>(b);
  Entity c = w.Create(Pos{4}, Hp{4}, Shown{});
  w.Create(Pos{5}, Hp{5}, Prefab{});
  EXPECT_EQ(q.Entities(), (std::vector<Entity>{a, b, c}));

  // What a system waits for: enabled, templates aside.
  EXPECT_TRUE(w.AnyWith(TypeOf<Marked>()));
  // Only c carries Shown, so disabling it leaves nothing that would let a waiting system run.
  w.SetEnabled<Shown>(c, false);
  EXPECT_FALSE(w.AnyWith(TypeOf<Shown>()));
  w.Destroy(b);
  EXPECT_FALSE(w.AnyWith(TypeOf<Marked>()));
  w.Create(Marked{}, Prefab{});
  EXPECT_FALSE(w.AnyWith(TypeOf<Marked>()));
  EXPECT_FALSE(w.HasSingleton<Marked>());
}

TEST(EcsWorld, SingletonsAndStructuralChangesWhileWalkingAreChecked) {
  World w;
  EXPECT_FALSE(w.HasSingleton<Hp>());
  EXPECT_THROW(w.Singleton<Hp>(), EcsError);
  Entity e = w.Create(Hp{3});
  w.Create(Hp{4}, Prefab{});  // a template is not a second one
  // Singleton needs exactly one match outside templates: it threw with none above and throws again
  // once a second entity exists.
  EXPECT_EQ(w.Singleton<Hp>().value, 3);
  w.Create(Hp{5});
  EXPECT_THROW(w.Singleton<Hp>(), EcsError);
  // Values may change inside a pass; structure may not.
  w.Query<Hp>().ForEach([&](Hp& h) {
    // The write may hit the very row being visited. That is allowed because it moves no data,
    // while Create could change the storage under the walk.
    w.Get<Hp>(e).value = 9;
    EXPECT_THROW(w.Create(), EcsError);
  });
  EXPECT_EQ(w.Get<Hp>(e).value, 9);
}

TEST(EcsWorld, ChildrenKeepOrderThroughManyRemovals) {
  World w;
  Entity root = w.Create();
  std::vector<Entity> kids;
  for (int i = 0; i < 1000; ++i) {
    kids.push_back(w.Create());
    w.SetParent(kids.back(), root);
  }
  std::vector<Entity> expect;
  for (int i = 0; i < 1000; ++i) {
    // Odd children are destroyed and multiples of 6 are detached, 500 and 167 of them, so 333 stay
    // in their original order.
    if (i % 2)
      w.Destroy(kids[i]);
    else if (i % 3 == 0)
      w.SetParent(kids[i], Entity::Null());
    else
      expect.push_back(kids[i]);
  }
  auto got = w.Children(root);
  EXPECT_EQ(std::vector<Entity>(got.begin(), got.end()), expect);
  EXPECT_EQ(w.ParentOf(expect[0]), root);
  EXPECT_FALSE(w.Has<Parent>(kids[0]));
  w.SetParent(kids[0], root);  // re-parented goes last
  EXPECT_EQ(w.Children(root).back(), kids[0]);
  // The 333 remaining children plus the one just attached again make 334 links. Destroying the
  // root must drop them all.
  EXPECT_EQ(w.ParentLinks(), expect.size() + 1);
  w.Destroy(root);
  EXPECT_EQ(w.ParentLinks(), 0u);
}

TEST(EcsWorld, DestroyingAParentLeavesChildrenWhereTheyWere) {
  World w;
  Entity root = w.Create(LocalTransform{{10, 0, 0}, 2.f}, LocalToWorld{});
  Entity kid = w.Create(LocalTransform{{1, 0, 0}}, LocalToWorld{});
  w.SetParent(kid, root);
  UpdateTransforms(w);
  // The child's offset of 1 is doubled by the root's scale: 10 + 1 * 2 = 12.
  EXPECT_FLOAT_EQ(w.Get<LocalToWorld>(kid).position.x, 12);
  w.Destroy(root);
  EXPECT_FALSE(w.Has<Parent>(kid));
  // Updating again recomputes the matrix from the child's local transform, so the result holds
  // only if destroying the parent wrote the world placement into it.
  UpdateTransforms(w);
  EXPECT_FLOAT_EQ(w.Get<LocalToWorld>(kid).position.x, 12);
  EXPECT_FLOAT_EQ(w.Get<LocalToWorld>(kid).scale, 2);
}

TEST(EcsWorld, TransformsComposeDownRotatedParentsWithoutPostScale) {
  World w;
  Entity root =
      w.Create(LocalTransform{{0, 0, 5}, 2.f, glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0))},
               LocalToWorld{}, PostTransformMatrix{glm::scale(glm::mat4(1), glm::vec3(3, 1, 1))});
  Entity kid = w.Create(LocalTransform{{0, 0, 1}}, LocalToWorld{});
  w.SetParent(kid, root);
  UpdateTransforms(w);
  const auto& k = w.Get<LocalToWorld>(kid);
  EXPECT_NEAR(k.position.x, 2, 1e-5);  // +z turned a quarter about y is +x, doubled
  EXPECT_NEAR(k.position.z, 5, 1e-5);
  EXPECT_FLOAT_EQ(k.scale, 2);
  const glm::mat4 drawn = w.Get<LocalToWorld>(root).Matrix(&w.Get<PostTransformMatrix>(root));
  // Matrices are column-major, so this is the z part of the root's x axis. The quarter turn sends
  // +x to -z, and 2 * 3 gives the length 6.
  EXPECT_NEAR(drawn[0][2], -6, 1e-5);  // post scale stretches the root only
}

// The update walks down every family whose root it writes, hidden children and grandchildren
// too, and leaves alone the families of disabled roots and of templates.
TEST(EcsWorld, TransformsReachTheFamiliesOfTheRootsTheyWrite) {
  World w;
  auto make = [&](float x) { return w.Create(LocalTransform{{x, 0, 0}}, LocalToWorld{}); };
  Entity root = make(10), kid = make(1), grandkid = make(1), hidden = make(2);
  w.SetParent(kid, root);
  w.SetParent(grandkid, kid);
  w.SetParent(hidden, root);
  w.Add<Disabled>(hidden);
  Entity off = make(20), off_kid = make(1);
  w.SetParent(off_kid, off);
  // Only the root is tagged, not its child, so the child can be skipped only by looking at the
  // family. Its matrix keeps the default position 0 instead of becoming 21.
  w.Add<Disabled>(off);
  Entity model = make(30), model_kid = make(1);
  w.SetParent(model_kid, model);
  w.Add<Prefab>(model);
  UpdateTransforms(w);
  struct Case {
    Entity e;
    float x;
  };
  for (auto [e, x] :
       {Case{kid, 11}, Case{grandkid, 12}, Case{hidden, 12}, Case{off_kid, 0}, Case{model_kid, 0}})
    EXPECT_FLOAT_EQ(w.Get<LocalToWorld>(e).position.x, x) << e.index;
}

TEST(EcsWorld, UnloadingASceneKeepsMarkedEntities) {
  World w;
  Entity a = w.Create(SceneMember{1});
  Entity keep = w.Create(SceneMember{1}, KeepOnUnload{}, Hp{1});
  Entity other = w.Create(SceneMember{2});
  // Unloading removes members of the given scene number, except those carrying KeepOnUnload; scene
  // 2 is not touched.
  w.UnloadScene(1);
  EXPECT_FALSE(w.Exists(a));
  EXPECT_TRUE(w.Exists(keep));
  EXPECT_TRUE(w.Exists(other));
}

}  // namespace
}  // namespace kestrune::ecs
