#include <gtest/gtest.h>

#include "platform/ecs/command_buffer.h"
#include "platform/ecs/query.h"
#include "platform/ecs/random.h"
#include "platform/ecs/system.h"

namespace kestrune::ecs {
namespace {

struct Hp {
  int value = 0;
};
struct Hit {
  Entity target;
  int amount = 0;
};
struct Play {};
struct Item {
  int v = 0;
};

TEST(EcsCommands, PlaybackRules) {
  World w;
  Entity gone = w.Create(Hp{1});
  Entity keep = w.Create(Hp{1});
  CommandBuffer cb;
  cb.Add<Hp>(gone, Hp{5});
  cb.Add<Hp>(keep, Hp{7});  // overwrites
  cb.Remove<Hp>(gone);
  Entity parent = cb.Create();
  Entity child = cb.Create();
  cb.Add<Hp>(child, Hp{3});
  cb.SetParent(child, parent);
  cb.AppendToBuffer<Item>(parent, Item{4});
  cb.Destroy(gone);
  w.Destroy(gone);  // the entity vanishes before playback: its commands do nothing
  EXPECT_EQ(w.Get<Hp>(keep).value, 1);
  cb.Playback(w);
  EXPECT_TRUE(cb.Empty());
  EXPECT_EQ(w.Get<Hp>(keep).value, 7);
  auto all = w.Query<Hp>().Entities();
  ASSERT_EQ(all.size(), 2u);
  // The surviving old entity comes first and the new child second. The new parent has no Hp, so it
  // is reached through the child.
  Entity made = all[1];
  EXPECT_EQ(w.Get<Hp>(made).value, 3);
  Entity p = w.ParentOf(made);
  ASSERT_TRUE(w.Exists(p));
  EXPECT_EQ(w.GetBuffer<Item>(p)[0].v, 4);
  EXPECT_EQ(w.Children(p).size(), 1u);
}

TEST(EcsCommands, StandInsSurviveAppendingOtherBuffers) {
  World w;
  CommandBuffer cb, job;
  Entity a = cb.Create();
  Entity b = job.Create();
  job.Add<Hp>(b, Hp{2});
  cb.Append(std::move(job));
  cb.Add<Hp>(a, Hp{1});  // recorded after the append, still names the first stand-in
  Entity c = cb.Create();
  cb.SetParent(c, a);
  cb.Playback(w);
  std::vector<int> hp;
  w.Query<Hp>().ForEach([&](Hp& h) { hp.push_back(h.value); });
  EXPECT_EQ(hp, (std::vector<int>{2, 1}));
  auto roots = w.Query<Hp>().Entities();
  EXPECT_EQ(w.Children(roots[1]).size(), 1u);
}

// A small battle: damage records made by a parallel job and resolved by a later system.
struct Shoot : System {
  CommandBuffer* out;
  explicit Shoot(CommandBuffer* cb) : System("Shoot"), out(cb) { RequireForUpdate<Play>(); }
  void OnUpdate(World& w) override {
    auto targets = w.Query<Hp>().Entities();
    w.Query<Hp>().ParallelForEach(*out, [&targets](Entity e, CommandBuffer& cb, Hp& h) {
      // The seed depends on the entity alone, so the draws do not change with the thread that runs
      // the row. Adding 1 keeps index 0 from seeding with zero, a state xorshift cannot leave.
      Xorshift32 r{e.index * 2654435761u + 1};
      Entity hit = cb.Create();
      // Braces evaluate left to right, so the target is drawn before the damage. Upper bounds are
      // exclusive: the index stays in range and the damage is 1 to 4.
      cb.Add<Hit>(hit, Hit{targets[r.Integer(0, int(targets.size()))], r.Integer(1, 5)});
      if (h.value <= 0) cb.Destroy(e);
    });
  }
};
// Hits are created when the frame's buffer plays back, after this system has run, so a shot is
// resolved one frame after it was fired.
struct Resolve : System {
  Resolve() : System("Resolve") { RequireForUpdate<Hit>(); }
  void OnUpdate(World& w) override {
    std::vector<Entity> done;
    w.Query<Hit>().ForEach([&](Entity e, Hit& h) {
      // The target may have been destroyed in the same playback that created the hit, so a missing
      // Hp is normal here.
      if (auto* hp = w.TryGet<Hp>(h.target)) hp->value -= h.amount;
      done.push_back(e);
    });
    // Entities cannot be destroyed during the walk, so the hits are collected first and removed
    // afterwards.
    for (Entity e : done) w.Destroy(e);
  }
};

std::vector<int> RunBattle(int threads) {
  jobs::ScopedWorkers workers(threads);
  std::vector<int> out;
  {
    World w;
    CommandBuffer end;
    SystemGroup frame("Frame");
    frame.PlaybackAtEnd(&end);
    frame.Add<Shoot>(w, &end);
    frame.Add<Resolve>(w);
    w.Create(Play{});
    for (int i = 0; i < 8000; ++i) w.Create(Hp{20 + i % 7});  // enough rows to go to the workers
    for (int f = 0; f < 12; ++f) frame.OnUpdate(w);
    // Index and health are packed into one number, for example entity 12 with 5 health gives
    // 12005. Comparing the vectors therefore compares survivors, health and query order.
    w.Query<Hp>().ForEach([&](Entity e, Hp& h) { out.push_back(int(e.index) * 1000 + h.value); });
  }
  return out;
}

TEST(EcsCommands, ParallelJobsGiveTheSameBattleForAnyThreadCount) {
  auto one = RunBattle(1);
  // Each shooter deals 2.5 points on average per frame. Eleven of the twelve frames resolve hits,
  // about 27 points per entity against a starting health of 20 to 26.
  EXPECT_LT(one.size(), 8000u);  // some died
  EXPECT_EQ(one, RunBattle(8));
}

struct Counter : System {
  int* runs;
  Counter(int* r) : System("Counter"), runs(r) { RequireForUpdate<Play>(); }
  void OnUpdate(World& w) override { ++*runs; }
};
struct Recorder : System {
  CommandBuffer* out;
  Recorder(CommandBuffer* cb) : System("Recorder"), out(cb) {}
  void OnUpdate(World& w) override { out->Create(); }
};

TEST(EcsSystems, RequirementsStopSystemsButBuffersStillPlayBack) {
  World w;
  CommandBuffer begin, end;
  SystemGroup init("Init"), pres("Presentation");
  init.PlaybackAtStart(&begin);
  init.PlaybackAtEnd(&end);
  int runs = 0;
  init.Add<Counter>(w, &runs);
  init.Add<Recorder>(w, &end);
  pres.Add<Recorder>(w, &begin);  // played back at the start of the next frame
  Entity tag = w.Create(Play{});
  auto frame = [&] {
    init.OnUpdate(w);
    pres.OnUpdate(w);
  };
  frame();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(w.EntityCount(), 2u);  // the tag and the end-of-init entity
  w.Remove<Play>(tag);             // paused
  // The count grows by two: one entity from the buffer played at the start and one from the buffer
  // played at the end. The second group then refills the first buffer.
  frame();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(w.EntityCount(), 4u);  // last frame's presentation entity and this frame's
  EXPECT_FALSE(begin.Empty());
}

struct Gate {
  static constexpr bool kEnableable = true;
};

TEST(EcsSystems, EnableableTagGatesLikePresence) {
  struct Gated : System {
    int* runs;
    Gated(int* r) : System("Gated"), runs(r) { RequireForUpdate<Gate>(); }
    void OnUpdate(World&) override { ++*runs; }
  };
  World w;
  SystemGroup g("G");
  int runs = 0;
  g.Add<Gated>(w, &runs);
  Entity e = w.Create(Gate{});
  g.OnUpdate(w);
  // A disabled tag does not satisfy the requirement, and neither does the enabled one on a
  // template below, so just the first update runs.
  w.SetEnabled<Gate>(e, false);
  g.OnUpdate(w);
  w.Create(Gate{}, Prefab{});
  g.OnUpdate(w);
  EXPECT_EQ(runs, 1);
}

TEST(EcsRandom, XorshiftDraws) {
  Xorshift32 r{1};
  EXPECT_EQ(r.Uniform(), 0.f);
  // From state 1, the shift by 13 gives 0x2001, the shift right by 17 changes nothing, and the
  // shift by 5 gives 0x42021.
  EXPECT_EQ(r.state, 0x00042021u);
  Xorshift32 s{12345};
  for (int i = 0; i < 100; ++i) {
    int v = s.Integer(3, 9);
    EXPECT_GE(v, 3);
    EXPECT_LT(v, 9);
  }
  // An empty range returns its lower bound.
  EXPECT_EQ(s.Integer(4, 4), 4);
  EXPECT_NEAR(glm::length(s.Direction()), 1.f, 1e-5);
  EXPECT_NEAR(glm::length(s.Rotation()), 1.f, 1e-5);
  EXPECT_LE(glm::length(Xorshift32::InUnitBall(0)), 1.f);
}

}  // namespace
}  // namespace kestrune::ecs
