/*
 * Drives coroutines with a hand-stepped loop and checks when they resume, how results and errors
 * pass through nested awaits, and what ending a scope does to them. Scope::Run executes a routine
 * at once, up to its first real suspension. After that a test moves it on by completing a
 * Completion or by calling Frame, so game time passes in exact, known steps.
 */
#include "platform/async/task.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/async/completion.h"
#include "platform/async/loop.h"
#include "platform/async/scope.h"
#include "platform/host/log.h"

namespace kestrune {
namespace {

struct LoopFixture : testing::Test {
  async::Loop loop;
  async::LoopOverride use{loop};
  void Frame(double dt = 0.02) {
    loop.RunPosted();
    loop.Advance(dt, dt);
    loop.RunFrameEnd();
  }
};

// Coroutines take what they use as parameters: a capturing lambda's closure is gone by the
// time the routine resumes.
Task<int> Twice(async::Completion<int> c) { co_return 2 * co_await c; }

Task<> StoreTwice(async::Completion<int> c, int* out) { *out = co_await Twice(c); }

Task<> Steps(int* steps) {
  ++*steps;
  co_await async::WaitSeconds{0.5};
  ++*steps;
  co_await async::NextFrame{};
  ++*steps;
  co_await async::WaitSeconds{1.0};
  ++*steps;
}

// The scope ends while this routine is itself on the stack, so its frame has to stay valid until
// the next suspension; that is where it stops for good.
Task<> EndOwnScope(async::Completion<> go, std::unique_ptr<Scope>* scope, bool* after) {
  co_await go;
  (*scope)->End();
  *after = true;  // still runs to the next suspension
  co_await async::NextFrame{};
  ADD_FAILURE() << "resumed after its scope ended";
}

Task<> Catch(async::Completion<int> c, std::string* caught) {
  try {
    co_await Twice(c);
  } catch (const std::exception& e) {
    *caught = e.what();
  }
}

Task<> Throw() {
  co_await async::NextFrame{};
  throw std::runtime_error("boom");
}

TEST_F(LoopFixture, CompletedAwaitableDoesNotSuspendAndNestedTasksReturnValues) {
  Scope scope;
  async::Completion<int> ready;
  ready.Set(21);
  int result = 0;
  scope.Run(StoreTwice(ready, &result));
  EXPECT_EQ(result, 42);  // ran synchronously to the end
}

TEST_F(LoopFixture, WaitsFollowGameTimeAndEndedScopesNeverResume) {
  auto scope = std::make_unique<Scope>();
  int steps = 0;
  scope->Run(Steps(&steps));
  EXPECT_EQ(steps, 1);
  for (int i = 0; i < 24; ++i) Frame();  // 0.48 s
  EXPECT_EQ(steps, 1);
  // Two more frames take the clock to 0.52 s, enough for the half-second wait and the NextFrame
  // behind it. The routine then sits in its 1 s wait.
  Frame();
  Frame();
  EXPECT_EQ(steps, 3);
  scope.reset();
  // 100 frames are 2 s, twice the pending wait, so a routine that was still alive would have
  // reached step 4.
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_EQ(steps, 3);
}

TEST_F(LoopFixture, RoutineMayEndItsOwnScope) {
  auto scope = std::make_unique<Scope>();
  async::Completion<> go;
  bool after = false;
  scope->Run(EndOwnScope(go, &scope, &after));
  go.Set();
  EXPECT_TRUE(after);
  Frame();
  scope.reset();
}

TEST_F(LoopFixture, ErrorsPassToTheAwaiterAndAreLoggedAtTheTop) {
  Scope scope;
  async::Completion<int> failing;
  std::string caught;
  scope.Run(Catch(failing, &caught));
  // The error is rethrown at the co_await inside Twice, leaves that task and is caught in Catch,
  // all before Fail returns.
  failing.Fail("asset missing");
  EXPECT_EQ(caught, "asset missing");

  int before = log::ErrorCount();
  scope.Run(Throw());
  Frame();
  EXPECT_EQ(log::ErrorCount(), before + 1);
}

TEST_F(LoopFixture, AnEscapingErrorIsLoggedAndTheOtherCallbacksStillRun) {
  int before = log::ErrorCount(), ran = 0;
  loop.Post([] { throw std::runtime_error("handler failed"); });
  loop.Post([&] { ++ran; });
  // An int is not a std::exception, so the frame-end queue has to survive thrown values of other
  // types too.
  loop.AtFrameEnd([] { throw 7; });
  loop.AtFrameEnd([&] { ++ran; });
  Frame();
  EXPECT_EQ(ran, 2);
  EXPECT_EQ(log::ErrorCount(), before + 2);
}

}  // namespace
}  // namespace kestrune
