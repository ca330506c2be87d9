/*
 * Drives the timer service with a clock that the test moves by hand, so a deadline can be
 * approached to the millisecond without waiting. The fixture's Advance moves the clock and then
 * runs a single update pass. Callbacks append their names to one list and error log lines go to
 * another, and comparing these lists exactly checks order as well as count. One large step is one
 * pass, so it is a different scenario from several small steps.
 */
#include "core/timer/timer_component.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/host/log.h"

namespace kestrune {
namespace {

struct Timers : testing::Test {
  int64_t now = 1'000'000;
  TimerComponent timers{[this] { return now; }};
  std::vector<std::string> fired;
  std::vector<std::string> errors;
  log::Sink previous;

  void SetUp() override {
    previous = log::SetSink([this](log::Level level, std::string_view m) {
      if (level == log::Level::Error) errors.emplace_back(m);
    });
  }
  // The sink installed in SetUp captures this fixture, so it has to be replaced before the fixture
  // is destroyed; a later log call would otherwise go through a dangling pointer.
  void TearDown() override { log::SetSink(previous); }

  TimerComponent::Callback Mark(std::string name) {
    return [this, name] { fired.push_back(name); };
  }
  void Advance(int64_t ms) {
    now += ms;
    timers.Update();
  }
};

TEST_F(Timers, IdsFollowOneProcessWideSerial) {
  // NextId only peeks: the next timer added gets this very value, and the count runs on across a
  // second component.
  const int32_t next = TimerComponent::NextId();
  TimerComponent other{[this] { return now; }};
  EXPECT_EQ(timers.AddOnceTimer(10, Mark("a")), next);
  EXPECT_EQ(other.AddFrameTimer(Mark("b")), next + 1);
  EXPECT_EQ(timers.AddRepeatedTimer(10, 0, Mark("c")), next + 2);
  int32_t out = -5;
  timers.AddRepeatedTimer(out, 10, 0, Mark("d"));
  EXPECT_EQ(out, next + 3);
}

TEST_F(Timers, FireByDeadlineThenByOrderAdded) {
  timers.AddOnceTimer(200, Mark("late"));
  timers.AddOnceTimer(100, Mark("first"));
  timers.AddOnceTimer(100, Mark("second"));
  timers.AddOnceTimer(150, Mark("middle"));
  Advance(99);
  EXPECT_TRUE(fired.empty());
  // The clock lands 299 ms after the start, so a single pass has to order all four: 100, 100, 150,
  // 200, with the tie settled by order of adding.
  Advance(200);
  EXPECT_EQ(fired, (std::vector<std::string>{"first", "second", "middle", "late"}));
}

TEST_F(Timers, RepeatCountsAndExistenceInsideCallbacks) {
  struct Case {
    int32_t repeat;
    int runs;  // fired in ten periods
  };
  // Positive counts are exact, while 0 and -1 both run without limit. With 3 the existence checks
  // read true, true, false, because the timer is removed before its last callback runs.
  for (Case c : {Case{3, 3}, Case{1, 1}, Case{0, 10}, Case{-1, 10}}) {
    int runs = 0;
    std::vector<bool> existed;
    int32_t id = -1;
    timers.AddRepeatedTimer(id, 100, c.repeat, [&] {
      ++runs;
      existed.push_back(timers.IsExistTimer(id));
    });
    for (int i = 0; i < 10; ++i) Advance(100);
    EXPECT_EQ(runs, c.runs) << "repeat " << c.repeat;
    if (c.repeat > 0) {
      EXPECT_FALSE(timers.IsExistTimer(id));
      EXPECT_FALSE(existed.back()) << "gone on its last run";
      if (c.repeat > 1) {
        EXPECT_TRUE(existed.front());
      }
    } else {
      // An unlimited timer must go before the iteration ends, since its callback holds references
      // to locals that die with the loop body.
      timers.CancelTimer(id);
    }
  }
  int32_t once = -1;
  bool existed = true;
  once = timers.AddOnceTimer(10, [&] { existed = timers.IsExistTimer(once); });
  Advance(10);
  EXPECT_FALSE(existed);
}

TEST_F(Timers, RepeatingRunsAreMeasuredFromWhenTheyFired) {
  timers.AddRepeatedTimer(100, 0, Mark("tick"));
  Advance(150);  // late by 50
  Advance(60);   // due at 250, not 200
  EXPECT_EQ(fired.size(), 1u);
  // The clock is now exactly 250 ms past the start, and a deadline that is just reached counts as
  // due.
  Advance(40);
  EXPECT_EQ(fired.size(), 2u);
}

TEST_F(Timers, CallbacksSeeChangesOnlyFromTheNextUpdate) {
  int32_t victim = -1;
  timers.AddOnceTimer(100, [&] {
    fired.push_back("killer");
    // Cancelling takes effect within the running pass: victim is due at the same millisecond but
    // comes later, and is skipped. The two timers added next wait for the following pass, even
    // with a delay of 0.
    timers.CancelTimer(victim);
    timers.AddOnceTimer(0, Mark("added"));
    timers.AddFrameTimer(Mark("frame"));
  });
  victim = timers.AddOnceTimer(100, Mark("victim"));
  Advance(100);
  EXPECT_EQ(fired, (std::vector<std::string>{"killer"}));
  Advance(1);
  EXPECT_EQ(fired, (std::vector<std::string>{"killer", "added", "frame"}));
}

TEST_F(Timers, PauseKeepsTheRemainingTimeAndUpdatesStop) {
  std::vector<int64_t> reports;
  int32_t id = timers.AddOnceTimer(1000, Mark("done"), [&](int64_t left) { reports.push_back(left); });
  Advance(700);
  timers.PauseTimer(id);
  EXPECT_TRUE(timers.IsExistTimer(id));
  Advance(2000);
  EXPECT_TRUE(fired.empty());
  // The single report comes from the update at 700 ms (1000 - 700 = 300); a paused timer reports
  // nothing.
  EXPECT_EQ(reports, (std::vector<int64_t>{300}));
  timers.ResumeTimer(id);
  Advance(299);
  EXPECT_TRUE(fired.empty());
  Advance(1);
  EXPECT_EQ(fired, (std::vector<std::string>{"done"}));
  EXPECT_EQ(reports.back(), 0) << "the last report precedes the firing";

  timers.PauseTimer(id);
  timers.ResumeTimer(id);
  EXPECT_EQ(errors, (std::vector<std::string>{"Timer不存在 ID:" + std::to_string(id),
                                              "Timer不存在 ID:" + std::to_string(id)}));
}

TEST_F(Timers, ChangeTimeMovesTheCurrentRunOrThePeriod) {
  int32_t shifted = timers.AddRepeatedTimer(1000, 0, Mark("shifted"));
  int32_t shortened = timers.AddRepeatedTimer(1000, 0, Mark("shortened"));
  timers.ChangeTime(shifted, -500);
  // With true the period changes too. Both first runs move from 1000 to 500, then shifted goes
  // back to its 1000 ms period (500, 1500) while shortened keeps 500 (500, 1000, 1500).
  timers.ChangeTime(shortened, -500, true);
  Advance(500);
  EXPECT_EQ(fired, (std::vector<std::string>{"shifted", "shortened"}));
  fired.clear();
  Advance(500);
  EXPECT_EQ(fired, (std::vector<std::string>{"shortened"}));
  fired.clear();
  Advance(500);
  EXPECT_EQ(fired, (std::vector<std::string>{"shifted", "shortened"}));

  // While paused, a change lengthens what is left.
  int32_t paused = timers.AddOnceTimer(100, Mark("paused"));
  timers.PauseTimer(paused);
  timers.ChangeTime(paused, 50);
  timers.ResumeTimer(paused);
  Advance(149);
  // The repeating timers above still run and add their own names, so only this name is counted.
  EXPECT_EQ(std::count(fired.begin(), fired.end(), "paused"), 0);
  Advance(1);
  EXPECT_EQ(std::count(fired.begin(), fired.end(), "paused"), 1);
}

TEST_F(Timers, UnknownIdsAndNegativeDurationsAreLogged) {
  const int32_t unknown = TimerComponent::NextId() + 100;
  timers.CancelTimer(unknown);
  timers.ChangeTime(unknown, 10);
  timers.PauseTimer(unknown);
  EXPECT_EQ(errors, (std::vector<std::string>{"删除了不存在的Timer ID:" + std::to_string(unknown),
                                              "Timer不存在 ID:" + std::to_string(unknown),
                                              "Timer不存在 ID:" + std::to_string(unknown)}));
  errors.clear();
  timers.AddOnceTimer(-5, Mark("negative"));
  EXPECT_EQ(errors, (std::vector<std::string>{"new once time too small: -5"}));
  // A negative delay is logged but the timer is still added, so a pass fires it even though the
  // clock stands still.
  Advance(0);
  EXPECT_EQ(fired, (std::vector<std::string>{"negative"}));
}

TEST_F(Timers, CancelledAndPausedTimersNeverFire) {
  int32_t a = timers.AddOnceTimer(10, Mark("a"));
  int32_t b = timers.AddRepeatedTimer(10, 0, Mark("b"));
  timers.PauseTimer(b);
  timers.CancelTimer(a);
  timers.CancelTimer(b);
  EXPECT_FALSE(timers.IsExistTimer(a));
  EXPECT_FALSE(timers.IsExistTimer(b));
  Advance(100);
  EXPECT_TRUE(fired.empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(Timers, AnOwnerEndsItsTimers) {
  auto owner = std::make_unique<Scope>();
  int32_t once = timers.AddOnceTimer(*owner, 100, Mark("once"));
  int32_t repeat = timers.AddRepeatedTimer(*owner, 10, 0, Mark("repeat"));
  int32_t frame = timers.AddFrameTimer(*owner, Mark("frame"));
  // A timer that has already fired is simply gone when the owner ends.
  timers.AddOnceTimer(*owner, 1, Mark("early"));
  Advance(1);
  fired.clear();
  // An owner that ends inside a callback stops the other timers of the same pass.
  timers.AddOnceTimer(*owner, 9, [&] { owner->End(); });
  timers.AddOnceTimer(*owner, 9, Mark("same pass"));
  // The repeating timer was added first, so at 10 ms it runs before the callback that ends the
  // owner.
  Advance(9);
  EXPECT_EQ(fired, (std::vector<std::string>{"repeat"}));
  for (int32_t id : {once, repeat, frame}) EXPECT_FALSE(timers.IsExistTimer(id));
  fired.clear();
  Advance(1000);
  EXPECT_TRUE(fired.empty());
  EXPECT_TRUE(errors.empty());

  // Ending an owner after the timer service is gone is harmless.
  auto late_owner = std::make_unique<Scope>();
  {
    TimerComponent short_lived{[this] { return now; }};
    short_lived.AddOnceTimer(*late_owner, 10, Mark("never"));
  }
  late_owner->End();
}

TEST_F(Timers, OnceWaitCompletesWithTrue) {
  async::Completion<bool> done;
  timers.AddOnceWaitTimer(50, done);
  Advance(49);
  EXPECT_FALSE(done.Done());
  Advance(1);
  ASSERT_TRUE(done.Done());
  EXPECT_TRUE(done.Value());
}

}  // namespace
}  // namespace kestrune
