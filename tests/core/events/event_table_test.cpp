/*
 * Exercises a table that finds listeners by a text id and calls those whose argument types match
 * the raise. Pairs of events share an id but not their types, to show that the types count as
 * well; other tests change the listeners from inside a raise. Listeners are either an object with
 * a member function, removed by hand, or a lambda that lasts until its Scope ends.
 */
#include "core/events/event_table.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kestrune {
namespace {

enum class SceneKind : int { Main, Battle };

constexpr Event<int> Num{"Num"};
// Shares its id with Num on purpose. A bool would convert to int in a plain call, but the table
// matches exact types and keeps the two apart.
constexpr Event<bool> NumAsBool{"Num"};
constexpr Event<SceneKind, int> SceneEnum{"Scene"};
constexpr Event<int, int> SceneInts{"Scene"};

struct Recorder {
  std::vector<std::string>* out;
  std::string name;
  void OnInt(int v) { out->push_back(name + ":" + std::to_string(v)); }
  void OnBool(bool v) { out->push_back(name + (v ? ":true" : ":false")); }
  void OnEnum(SceneKind k, int v) { out->push_back(name + ":enum"); }
  void OnInts(int k, int v) { out->push_back(name + ":ints"); }
};

TEST(EventTable, CallsMatchingListenersInOrderAcrossArgumentLists) {
  EventTable table;
  std::vector<std::string> out;
  Recorder a{&out, "A"}, b{&out, "B"}, c{&out, "C"};
  table.AddListener(Num, &a, &Recorder::OnInt);
  // B stands between the two int listeners, so the raise has to skip it and still go on to C.
  table.AddListener(NumAsBool, &b, &Recorder::OnBool);
  table.AddListener(Num, &c, &Recorder::OnInt);
  table.Dispatch(Num, 7);
  EXPECT_EQ(out, (std::vector<std::string>{"A:7", "C:7"}));
  out.clear();
  table.Dispatch(NumAsBool, true);
  EXPECT_EQ(out, (std::vector<std::string>{"B:true"}));
}

TEST(EventTable, EnumerationAndIntegerDeclarationsNeverMeet) {
  EventTable table;
  std::vector<std::string> out;
  Recorder a{&out, "A"}, b{&out, "B"};
  table.AddListener(SceneEnum, &a, &Recorder::OnEnum);
  table.AddListener(SceneInts, &b, &Recorder::OnInts);
  table.Dispatch(SceneInts, 1, 2);
  table.Dispatch(SceneEnum, SceneKind::Battle, 2);
  EXPECT_EQ(out, (std::vector<std::string>{"B:ints", "A:enum"}));
}

TEST(EventTable, DuplicatesNeedOneRemovalEachAndEmptyIdsDisappear) {
  EventTable table;
  std::vector<std::string> out;
  Recorder a{&out, "A"};
  table.AddListener(Num, &a, &Recorder::OnInt);
  table.AddListener(Num, &a, &Recorder::OnInt);
  table.Dispatch(Num, 1);
  EXPECT_EQ(out.size(), 2u);
  table.RemoveListener(Num, &a, &Recorder::OnInt);
  EXPECT_EQ(table.Count("Num"), 1);
  table.RemoveListener(Num, &a, &Recorder::OnInt);
  EXPECT_EQ(table.Count("Num"), 0);
  // An id whose last listener has gone must leave the description too, not stay there with a count
  // of zero.
  EXPECT_EQ(table.Describe().find("Num"), std::string::npos);
  table.RemoveListener(Num, &a, &Recorder::OnInt);  // absent: nothing happens
}

TEST(EventTable, ListenerAddedDuringRaiseWaitsForTheNextRaise) {
  EventTable table;
  Scope scope;
  int late = 0, early = 0;
  Listen(scope, table, Num, [&](int) {
    ++early;
    // Subscribes while the table is calling its listeners. The new listener misses the raise in
    // progress, so late is 0 after the first raise and 1 after the second.
    if (early == 1) Listen(scope, table, Num, [&](int) { ++late; });
  });
  table.Dispatch(Num, 0);
  EXPECT_EQ(late, 0);
  table.Dispatch(Num, 0);
  EXPECT_EQ(late, 1);
}

TEST(EventTable, NestedRaiseFinishesBeforeTheOuterGoesOn) {
  EventTable table;
  Scope scope;
  std::vector<int> seen;
  Listen(scope, table, Num, [&](int v) {
    seen.push_back(v);
    if (v == 1) table.Dispatch(Num, 2);
  });
  Listen(scope, table, Num, [&](int v) { seen.push_back(10 + v); });
  table.Dispatch(Num, 1);
  // The first listener records 1 and raises 2; that inner raise runs both listeners, adding 2 and
  // 12, before the outer one reaches the second listener and adds 11.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 12, 11}));
}

TEST(EventTable, RemovalDuringRaiseIsSafeAndScopeEndUnsubscribes) {
  EventTable table;
  auto first = std::make_unique<Scope>();
  Scope second;
  int calls = 0;
  // Ends the scope that owns the very listener being run. The raise must still reach the next
  // listener, so calls grows by one in both raises.
  Listen(*first, table, Num, [&](int) { first->End(); });
  Listen(second, table, Num, [&](int) { ++calls; });
  table.Dispatch(Num, 0);
  table.Dispatch(Num, 0);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(table.Count("Num"), 1);
  second.End();
  EXPECT_EQ(table.Count("Num"), 0);
}

TEST(EventTable, ObjectTablesCallLastAddedFirst) {
  EventTable table(EventTable::Order::LastAdded);
  std::vector<std::string> out;
  Recorder a{&out, "A"}, b{&out, "B"};
  table.AddListener(Num, &a, &Recorder::OnInt);
  table.AddListener(Num, &b, &Recorder::OnInt);
  table.Dispatch(Num, 3);
  EXPECT_EQ(out, (std::vector<std::string>{"B:3", "A:3"}));
}

}  // namespace
}  // namespace kestrune
