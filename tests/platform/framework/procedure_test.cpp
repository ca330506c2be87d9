/*
 * Replaces a procedure machine while one of its own phases is updating, then checks that a pool
 * hands a released object out again in a cleared state. The phases write their callbacks to one
 * shared journal, and the test compares its lines with the expected order. Updates alternate with
 * the loop's frame end, as in a running game.
 */
#include "platform/framework/procedure.h"

#include <gtest/gtest.h>

#include "platform/async/loop.h"
#include "platform/framework/reference_pool.h"

namespace kestrune::framework {
namespace {

struct Journal {
  std::vector<std::string> lines;
};

struct Phase : Procedure {
  Journal* j;
  std::string name;
  Phase(Journal* journal, std::string n) : j(journal), name(std::move(n)) {}
  void OnEnter(ProcedureMachine&) override { j->lines.push_back(name + ":enter"); }
  void OnLeave(ProcedureMachine&, bool shutdown) override {
    j->lines.push_back(name + (shutdown ? ":shutdown" : ":leave"));
  }
  void OnDestroy(ProcedureMachine&) override { j->lines.push_back(name + ":destroy"); }
};

struct Game : Phase {
  using Phase::Phase;
};

// The launcher's splash: after a while it replaces the whole machine with the game's phases,
// from inside its own update, then touches its own fields as the real one does.
struct Splash : Phase {
  Procedures* procedures;
  // Launch uses up the first update, so the next three take this to 0.15, 0.05 and -0.05, and the
  // fourth frame does the replacing.
  float left = 0.25f;
  Splash(Journal* j, Procedures* p) : Phase(j, "splash"), procedures(p) {}
  void OnUpdate(ProcedureMachine&, float, float real) override {
    left -= real;
    if (left > 0) return;
    std::vector<std::unique_ptr<Procedure>> game;
    game.push_back(std::make_unique<Game>(j, "preload"));
    // Taken before the vector is moved from; moving the owning pointers leaves the phase itself at
    // the same address.
    Procedure* entrance = game.back().get();
    procedures->Reset(std::move(game), entrance);
    left = 2;  // this object's memory must still be there
  }
};

struct Launch : Phase {
  using Phase::Phase;
  void OnUpdate(ProcedureMachine& m, float, float) override { m.ChangeTo<Splash>(); }
};

TEST(Procedures, TheMachineIsReplacedFromInsideItsOwnUpdate) {
  async::Loop loop;
  async::LoopOverride use{loop};
  Journal j;
  Procedures procedures;
  std::vector<std::unique_ptr<Procedure>> launcher;
  launcher.push_back(std::make_unique<Launch>(&j, "launch"));
  launcher.push_back(std::make_unique<Splash>(&j, &procedures));
  Procedure* first = launcher.front().get();
  procedures.Reset(std::move(launcher), first);

  for (int frame = 0; frame < 5; ++frame) {
    procedures.Update(0.1f, 0.1f);
    loop.RunFrameEnd();
  }
  // Only the current phase hears a shutdown. Launch has already left, so it is just destroyed, and
  // the new entrance is entered after the old phases are done.
  EXPECT_EQ(j.lines,
            (std::vector<std::string>{"launch:enter", "launch:leave", "splash:enter", "splash:shutdown",
                                      "launch:destroy", "splash:destroy", "preload:enter"}));
  EXPECT_EQ(dynamic_cast<Game*>(procedures.current())->name, "preload");
  EXPECT_NEAR(procedures.machine()->CurrentTime(), 0.1f, 1e-5);  // one update since it began
  procedures.Destroy();
  EXPECT_EQ(j.lines.back(), "preload:destroy");
  EXPECT_EQ(procedures.current(), nullptr);
  loop.RunFrameEnd();
}

struct Command : Reference {
  int value = 0;
  void Clear() override { value = 0; }
};

TEST(ReferencePool, ReleasedObjectsComeBackCleared) {
  ReferencePool pool;
  auto a = pool.Acquire<Command>();
  a->value = 7;
  Command* raw = a.get();
  pool.Release(std::move(a));
  EXPECT_EQ(pool.FreeCount<Command>(), 1u);
  auto b = pool.Acquire<Command>();
  EXPECT_EQ(b.get(), raw);
  EXPECT_EQ(b->value, 0);
  // The count covers acquisitions, not objects: one object handed out twice gives 2, and a release
  // does not lower it.
  EXPECT_EQ(pool.AcquiredCount<Command>(), 2u);
}

}  // namespace
}  // namespace kestrune::framework
