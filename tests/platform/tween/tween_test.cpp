/*
 * Steps tweens by hand in frames of 0.1 s and compares the values they write with figures worked
 * out from duration and easing. The fixture installs its own loop and runner, so tweens made by
 * the free functions land in that runner and move only when Run ticks it. Values are captured by
 * reference or read from nodes on the fixture's stage. A runner count of zero at the end shows
 * that finished, killed or orphaned tweens are gone.
 */
#include "platform/tween/tween.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/async/loop.h"
#include "platform/tween/builders.h"

namespace kestrune::tween {
namespace {

// Implements the two target interfaces by storing what it is given, so fill and text tweens can be
// checked without a real widget.
struct Bar : scene::Component, FillTarget, TextTarget {
  float fill = 0;
  std::string text;
  float TweenFill() const override { return fill; }
  void SetTweenFill(float f) override { fill = f; }
  void SetTweenText(std::string_view t) override { text = t; }
};

struct TweenFixture : testing::Test {
  async::Loop loop;
  async::LoopOverride use_loop{loop};
  Runner runner;
  RunnerOverride use{runner};
  scene::Stage stage;
  scene::Node* node = stage.NewRoot("N");

  // Frames of 0.1 s at game speed `speed`.
  void Run(int frames, float speed = 1) {
    // The runner gets two steps, one scaled by game speed and one real, so at speed 0 only
    // unscaled tweens advance. Frame-end work follows each tick, and that is when destroyed nodes
    // are freed.
    for (int i = 0; i < frames; ++i) {
      runner.Tick(0.1f * speed, 0.1f);
      loop.RunFrameEnd();
    }
  }
};

TEST(Ease, CurvesMeetTheirEnds) {
  // Covers every curve only while InOutBounce is the last enumerator; one added after it would go
  // untested.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 0), 0) << e;
    EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 1), 1) << e;
  }
  EXPECT_NEAR(Evaluate(Ease::InSine, 0.5f), 1 - std::cos(0.25f * 3.14159265f), 1e-6);
  // Twice the square of 0.25 is 0.125. OutBack, below, is expected to overshoot 1 before it
  // settles.
  EXPECT_NEAR(Evaluate(Ease::InOutQuad, 0.25f), 0.125f, 1e-6);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.f);
}

TEST_F(TweenFixture, FollowsGameSpeedAndStopsAtZeroUnlessUnscaled) {
  float scaled = 0, real = 0;
  bool done = false;
  Value(0, 1, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear).OnComplete([&] { done = true; });
  Value(0, 1, 1, [&](float v) { real = v; }).SetEase(Ease::Linear).SetUnscaled();
  // Five frames at speed 0 give the unscaled tween 0.5 s and the other nothing. Two at double
  // speed then bring the scaled one to 0.4, and three more to 1.
  Run(5, 0.f);
  EXPECT_FLOAT_EQ(scaled, 0);
  EXPECT_NEAR(real, 0.5f, 1e-5);
  Run(2, 2.f);
  EXPECT_NEAR(scaled, 0.4f, 1e-5);
  EXPECT_FALSE(done);
  Run(3, 2.f);
  EXPECT_FLOAT_EQ(scaled, 1);
  EXPECT_TRUE(done);
  EXPECT_EQ(runner.Count(), 0u);
}

TEST_F(TweenFixture, DelayPauseAndFromTheValueAtStart) {
  auto& t = Move(*node, {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Run(3);
  node->position.x = 5;  // moved by someone else during the delay: the tween starts from here
  // Six frames make 0.6 s, of which 0.5 is delay. The tween is thus a tenth of the way from 5 to
  // 10, at 5.5.
  Run(3);
  EXPECT_NEAR(node->position.x, 5 + 5 * 0.1f, 1e-4);
  t.Pause();
  Run(5);
  EXPECT_NEAR(node->position.x, 5.5f, 1e-4);
  t.Play();
  Run(20);
  EXPECT_FLOAT_EQ(node->position.x, 10);
}

TEST_F(TweenFixture, LoopsRestartAndYoyo) {
  float a = -1, b = -1;
  int completions = 0;
  Value(0, 1, 1, [&](float v) { a = v; }).SetEase(Ease::Linear).SetLoops(2, LoopType::Restart);
  Value(0, 1, 1, [&](float v) { b = v; }).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
    ++completions;
  });
  // At 1.3 s both are 0.3 into their second loop: Restart counts up again from 0, Yoyo runs back
  // from 1 to 0.7. Completion fires once after the last loop, not once per loop.
  Run(13);
  EXPECT_NEAR(a, 0.3f, 1e-4);
  EXPECT_NEAR(b, 0.7f, 1e-4);
  Run(10);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 0);
  EXPECT_EQ(completions, 1);

  float c = 0;
  auto& forever = Value(0, 1, 1, [&](float v) { c = v; }).SetLoops(-1);
  Run(100);
  EXPECT_TRUE(forever.alive());
  // Restart writes the start value straight away, without waiting for a tick.
  forever.Restart();
  EXPECT_FLOAT_EQ(c, 0);
}

TEST_F(TweenFixture, KillByTargetAndByTheTargetsDestruction) {
  Bar& bar = node->Add<Bar>();
  scene::Node* other = stage.NewRoot("O");
  Fill(bar, 1, 1);
  Move(*node, {1, 1, 1}, 1);
  Move(*other, {1, 1, 1}, 1);
  auto& complete_me = ScaleTo(*other, glm::vec3(3), 1);
  Run(1);
  EXPECT_EQ(Kill(node), 2);  // the node's own tween and its widget's
  // Passing true finishes the tween, so the scale jumps to its end value instead of staying where
  // it was.
  complete_me.Kill(true);
  EXPECT_EQ(other->scale, glm::vec3(3));
  float before = bar.fill;
  Run(2);
  EXPECT_FLOAT_EQ(bar.fill, before);
  EXPECT_EQ(runner.Count(), 1u);

  // Only nine frames run in this test, 0.9 s of a 1 s move, so the tween cannot have ended by
  // itself: the count drops to zero because its target is gone.
  other->Destroy();
  Run(1);  // freed at this frame's end; the tween must not touch it afterwards
  Run(5);
  EXPECT_EQ(runner.Count(), 0u);
}

TEST_F(TweenFixture, AScopeOwnsItsTweens) {
  float v = 0;
  {
    Scope scope;
    Value(0, 1, 1, [&](float x) { v = x; }).SetOwner(scope);
    Run(2);
  }
  // Only 0.2 s of the tween has run, so without the scope it would still be moving in the frames
  // below.
  float at_end = v;
  Run(5);
  EXPECT_FLOAT_EQ(v, at_end);
  EXPECT_EQ(runner.Count(), 0u);
}

TEST_F(TweenFixture, SequencesAppendJoinIntervalsAndCallbacks) {
  std::vector<std::string> log;
  float x = 0, y = 0;
  auto& seq = NewSequence();
  // The joined tween starts together with the appended one, and the interval follows the longer of
  // them: 0.5 + 0.3 gives 0.8 s. So y finishes first, at 0.2 s, although it was added second, and
  // the callback at the very end runs before the sequence's own completion.
  seq.Append(Value(0, 1, 0.5f, [&](float v) { x = v; }).SetEase(Ease::Linear).OnComplete([&] {
       log.push_back("x");
     }))
      .Join(Value(0, 1, 0.2f, [&](float v) { y = v; }).OnComplete([&] { log.push_back("y"); }))
      .AppendInterval(0.3f)
      .AppendCallback([&] { log.push_back("call"); });
  seq.OnComplete([&] { log.push_back("seq"); });
  EXPECT_FLOAT_EQ(seq.duration(), 0.8f);
  Run(3);
  EXPECT_NEAR(x, 0.6f, 1e-4);
  EXPECT_FLOAT_EQ(y, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"y"}));
  Run(6);
  EXPECT_EQ(log, (std::vector<std::string>{"y", "x", "call", "seq"}));
  EXPECT_EQ(runner.Count(), 0u);
}

TEST_F(TweenFixture, TypedTextShakeAndPath) {
  Bar& bar = node->Add<Bar>();
  // Four characters in 0.4 s is one per frame. They are counted as characters, not bytes, or two
  // frames would cut through the multi-byte text.
  Type(bar, "你好ab", 0.4f);
  Run(2);
  EXPECT_EQ(bar.text, "你好");
  Run(2);
  EXPECT_EQ(bar.text, "你好ab");

  node->position = {1, 2, 3};
  Shake(*node, 0.5f, glm::vec3(1), 20);
  Run(2);
  EXPECT_GT(glm::distance(node->position, glm::vec3(1, 2, 3)), 0.f);
  // The shake is over after 0.5 s and must put back the exact starting position, hence the strict
  // comparison.
  Run(4);
  EXPECT_EQ(node->position, glm::vec3(1, 2, 3));

  node->position = {0, 0, 0};
  // The path begins at the node's current position, so its legs are 1 and 3 long. Progress follows
  // length, not the number of points, which would put the halfway mark at the first corner.
  Path(*node, {{1, 0, 0}, {1, 3, 0}}, 1).SetEase(Ease::Linear);
  Run(5);  // half of a path 4 long: 1 along x, then 1 up
  EXPECT_NEAR(glm::distance(node->position, glm::vec3(1, 1, 0)), 0, 1e-4);
  Run(5);
  EXPECT_NEAR(glm::distance(node->position, glm::vec3(1, 3, 0)), 0, 1e-4);
}

}  // namespace
}  // namespace kestrune::tween
