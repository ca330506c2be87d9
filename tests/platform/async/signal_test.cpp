#include "platform/async/signal.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace kestrune {
namespace {

TEST(Signal, AConnectionMayOutliveItsSignalOrAClear) {
  Connection kept;
  int calls = 0;
  {
    Signal<> s;
    kept = s.Connect([&] { ++calls; });
    s.Emit();
    s.Clear();
    s.Emit();
  }
  kept.Disconnect();  // the slot went with the Clear and the signal: nothing is touched
  EXPECT_EQ(calls, 1);

  auto s = std::make_unique<Signal<int>>();
  Connection c = s->Connect([&](int n) { calls += n; });
  s.reset();
}  // c lets go after its signal

TEST(Signal, AFirstConnectionRunsBeforeThoseMadeEarlierAndLetsGoLikeAnyOther) {
  Signal<> s;
  std::string order;
  Connection a = s.Connect([&] { order += 'a'; });
  Connection first = s.ConnectFirst([&] { order += 'f'; });
  Connection b = s.Connect([&] { order += 'b'; });
  s.Emit();
  first.Disconnect();
  s.Emit();
  EXPECT_EQ(order, "fabab");
}

}  // namespace
}  // namespace kestrune
