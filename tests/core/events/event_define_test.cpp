#include "core/events/event_define.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/events/event_mgr.h"

namespace kestrune {
namespace {

// The event list names game enumerations that only later layers define; a listener of the
// enumeration and one of plain integers under the same id never meet.
struct TaskListener {
  std::vector<std::string>* out;
  void OnTask(TaskType type, int32_t value) {
    out->push_back("task " + std::to_string(static_cast<int>(type)));
  }
  void OnInts(int32_t type, int32_t value) { out->push_back("ints"); }
};

TEST(EventDefine, EnumerationEventsReachOnlyEnumerationListeners) {
  std::vector<std::string> out;
  TaskListener listener{&out};
  Scope scope;
  constexpr Event<int32_t, int32_t> TaskMsgAsInts{EventDefine::Task_Msg.id};
  Listen(scope, EventDefine::Task_Msg, &listener, &TaskListener::OnTask);
  Listen(scope, TaskMsgAsInts, &listener, &TaskListener::OnInts);
  EventMgr::Dispatch(EventDefine::Task_Msg, static_cast<TaskType>(4), 1);
  EventMgr::Dispatch(TaskMsgAsInts, 4, 1);
  EXPECT_EQ(out, (std::vector<std::string>{"task 4", "ints"}));
  EXPECT_STREQ(EventDefine::Task_Msg.id, "Task_Msg");
  EXPECT_STREQ(EntityEvent::Hurt.id, "Hurt");
}

// A class argument reaches a listener of its base class, as the spacecraft's property
// component does.
struct Base {
  int value = 1;
};
struct Derived : Base {
  Derived() { value = 2; }
};
constexpr Event<Base*> Init{"MainSpaceCraftInit"};

TEST(EventDefine, DerivedArgumentsReachBaseListeners) {
  int seen = 0;
  Scope scope;
  Listen(scope, Init, [&](Base* b) { seen = b->value; });
  Derived derived;
  EventMgr::Dispatch(Init, &derived);
  EXPECT_EQ(seen, 2);
  scope.End();
  EXPECT_EQ(EventMgr::Table().Count("MainSpaceCraftInit"), 0);
}

}  // namespace
}  // namespace kestrune
