/*
 * Runs the network time request in one function-static Scope that outlives the windows. Assigning
 * a new Scope destroys the previous one and with it any fetch still waiting; CancelNetworkTime
 * does the same without starting another.
 */
#include "ui/hub/network_time.h"

#include <memory>

#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/timer/timer_time_utility.h"
#include "core/ui/message_box.h"
#include "platform/async/scope.h"

namespace kestrune::hub {
namespace {

std::unique_ptr<Scope>& Request() {
  static std::unique_ptr<Scope> scope;
  return scope;
}

Task<> Fetch() {
  std::optional<int64_t> now = co_await TimerTimeUtility::GetNetworkSeconds();
  if (now) {
    EventMgr::Dispatch(EventDefine::GetNetworkTime, *now);
  } else {
    MessageBox::Instance().ShowMessageBox(std::string(TimerTimeUtility::kNetworkTimeFailed));
  }
}

}  // namespace

void RequestNetworkTime() {
  Request() = std::make_unique<Scope>();
  Request()->Run(Fetch());
}

void CancelNetworkTime() { Request().reset(); }

}  // namespace kestrune::hub
