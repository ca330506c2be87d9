/*
 * Runs timers against a clock from Update, which first reports remaining time to the update
 * callbacks and then fires whatever has come due. Each timer's record lives in timers_, while
 * time_id_ indexes ids by deadline and update_timers_ points at the records that have an update
 * callback. The deadline of a running timer is its start plus its time, and pausing or changing a
 * timer finds its index entry by that sum. Cancelled timers may leave an entry behind, so each due
 * id is looked up again before it runs.
 */
#include "core/timer/timer_component.h"

#include <exception>

#include "core/timer/timer_time_utility.h"
#include "platform/host/log.h"

namespace kestrune {
namespace {
// Shared by all components, so an id is not given twice even across two of them. The first id is
// 0, which makes 0 a valid timer.
int32_t g_serial = 0;
}

TimerComponent::TimerComponent(Clock clock)
    : clock_(clock ? std::move(clock) : Clock(&TimerTimeUtility::Now)) {}

// Scope handlers made by Bind may outlive the component; they test this flag before they touch it.
TimerComponent::~TimerComponent() { *alive_ = false; }

// The id the next Create will hand out; reading it reserves nothing.
int32_t TimerComponent::NextId() { return g_serial; }

int32_t TimerComponent::Create(TimerType type, int64_t time, int32_t repeat, Callback callback,
                               UpdateCallback update, int32_t* id_out) {
  if (time < 0) log::Error("new once time too small: {}", time);
  const int32_t id = g_serial++;
  Timer& timer = timers_[id];
  timer.type = type;
  timer.callback = std::move(callback);
  timer.update = std::move(update);
  timer.time = time;
  timer.start = clock_();
  timer.repeat = repeat;
  timer.id = id;
  if (timer.update) update_timers_[id] = &timer;
  if (id_out) *id_out = id;
  // The index entry must equal start + time, or PauseTimer and ChangeTime would not find it.
  AddTimer(timer.start + time, id);
  return id;
}

int32_t TimerComponent::AddOnceTimer(int64_t time, Callback callback, UpdateCallback updateCallBack) {
  return Create(TimerType::Once, time, 1, std::move(callback), std::move(updateCallBack));
}

int32_t TimerComponent::AddRepeatedTimer(int64_t time, int32_t repeatCount, Callback callback,
                                         UpdateCallback updateCallback) {
  return Create(TimerType::Repeated, time, repeatCount, std::move(callback), std::move(updateCallback));
}

void TimerComponent::AddRepeatedTimer(int32_t& id, int64_t time, int32_t repeatCount, Callback callback,
                                      UpdateCallback updateCallback) {
  Create(TimerType::Repeated, time, repeatCount, std::move(callback), std::move(updateCallback), &id);
}

int32_t TimerComponent::AddFrameTimer(Callback callback) {
  // Due one clock unit after now, so it fires in the first Update that sees the clock advance. The
  // repeat count of 0 has no effect on a Once timer.
  return Create(TimerType::Once, 1, 0, std::move(callback), {});
}

int32_t TimerComponent::AddOnceWaitTimer(int64_t time, async::Completion<bool> done) {
  const int32_t id = Create(TimerType::OnceWait, time, 1, {}, {});
  // The record has no callback; RunTimer sets this completion to true when the timer comes due.
  timers_[id].wait = std::move(done);
  return id;
}

void TimerComponent::Bind(Scope& owner, int32_t id) {
  owner.OnEnd([this, alive = std::weak_ptr<bool>(alive_), id] {
    auto live = alive.lock();
    // The timer may have fired already, and cancelling a missing one would log an error.
    if (live && *live && IsExistTimer(id)) CancelTimer(id);
  });
}

int32_t TimerComponent::AddOnceTimer(Scope& owner, int64_t time, Callback callback,
                                     UpdateCallback updateCallBack) {
  // A missing update callback is passed on as null, not wrapped, so Create keeps the timer out of
  // update_timers_.
  const int32_t id =
      AddOnceTimer(time, owner.Bind(std::move(callback)),
                   updateCallBack ? UpdateCallback(owner.Bind(std::move(updateCallBack))) : nullptr);
  Bind(owner, id);
  return id;
}

int32_t TimerComponent::AddRepeatedTimer(Scope& owner, int64_t time, int32_t repeatCount, Callback callback,
                                         UpdateCallback updateCallback) {
  const int32_t id =
      AddRepeatedTimer(time, repeatCount, owner.Bind(std::move(callback)),
                       updateCallback ? UpdateCallback(owner.Bind(std::move(updateCallback))) : nullptr);
  Bind(owner, id);
  return id;
}

int32_t TimerComponent::AddFrameTimer(Scope& owner, Callback callback) {
  const int32_t id = AddFrameTimer(owner.Bind(std::move(callback)));
  Bind(owner, id);
  return id;
}

TimerComponent::Timer* TimerComponent::Running(int32_t id) {
  auto it = timers_.find(id);
  return it == timers_.end() || it->second.paused ? nullptr : &it->second;
}

TimerComponent::Timer* TimerComponent::Paused(int32_t id) {
  auto it = timers_.find(id);
  return it == timers_.end() || !it->second.paused ? nullptr : &it->second;
}

bool TimerComponent::IsExistTimer(int32_t id) const { return timers_.contains(id); }

void TimerComponent::AddTimer(int64_t tillTime, int32_t id) {
  time_id_.Add(tillTime, id);
  // min_time_ is never later than the earliest deadline, which lets Update return early. It may be
  // too early, for instance after the earliest timer is paused; that only costs a scan.
  if (tillTime < min_time_) min_time_ = tillTime;
}

void TimerComponent::RemoveTimer(int32_t id) {
  // The deadline entry stays; it is dropped when it comes due, as ids are never reused.
  if (!timers_.contains(id)) {
    log::Error("删除了不存在的Timer ID:{}", id);
    return;
  }
  // update_timers_ holds a pointer into timers_, so its entry goes along with the record.
  update_timers_.erase(id);
  timers_.erase(id);
}

void TimerComponent::CancelTimer(int32_t id) { RemoveTimer(id); }

void TimerComponent::PauseTimer(int32_t id) {
  Timer* timer = Running(id);
  if (!timer) {
    log::Error("Timer不存在 ID:{}", id);
    return;
  }
  // A paused timer has no index entry, so it can't come due until ResumeTimer adds one.
  time_id_.Remove(timer->start + timer->time, id);
  update_timers_.erase(id);
  timer->paused = true;
  timer->paused_at = clock_();
}

void TimerComponent::ResumeTimer(int32_t id) {
  Timer* timer = Paused(id);
  if (!timer) {
    log::Error("Timer不存在 ID:{}", id);
    return;
  }
  const int64_t now = clock_();
  // With start 1000, time 500, a pause at 1200 and a resume at 2000, 300 remain; start moves to
  // 1800 and the new deadline is 2300, again start + time.
  const int64_t remaining = timer->time + timer->start - timer->paused_at;
  timer->start += now - timer->paused_at;
  timer->paused = false;
  if (timer->update) update_timers_[id] = timer;
  AddTimer(now + remaining, id);
}

void TimerComponent::ChangeTime(int32_t id, int64_t time, bool isChangeRepeat) {
  if (Timer* paused = Paused(id)) {
    // No index entry to move here; ResumeTimer works the new time into the remaining time.
    paused->time += time;
    return;
  }
  Timer* timer = Running(id);
  if (!timer) {
    log::Error("Timer不存在 ID:{}", id);
    return;
  }
  // Must come before time or start changes, while their sum still names the old entry.
  time_id_.Remove(timer->start + timer->time, id);
  // For a repeated timer, moving start shifts only the current round, since RunTimer resets start
  // when it fires. With start 1000, time 100 and a change of 50, it is due at 1150 and the next
  // round lasts 100 again.
  if (timer->type != TimerType::Repeated || isChangeRepeat)
    timer->time += time;
  else
    timer->start += time;
  AddTimer(timer->start + timer->time, id);
}

void TimerComponent::RunUpdateCallBack() {
  if (update_timers_.empty()) return;
  const int64_t now = clock_();
  // Callbacks may change the set; walk a snapshot of the ids.
  std::vector<int32_t> ids;
  ids.reserve(update_timers_.size());
  for (const auto& [id, timer] : update_timers_) ids.push_back(id);
  for (int32_t id : ids) {
    auto it = update_timers_.find(id);
    // An earlier callback in this walk may have cancelled or paused this timer.
    if (it == update_timers_.end()) continue;
    auto update = it->second->update;  // the record may go inside the call
    // Zero or negative when the deadline has been reached, as this runs before the due timers
    // fire.
    int64_t remaining = it->second->start + it->second->time - now;
    update(remaining);
  }
}

void TimerComponent::Update() {
  // Goes first so that a timer due in this pass still gets its last update call.
  RunUpdateCallBack();
  if (time_id_.empty()) return;
  const int64_t now = clock_();
  if (now < min_time_) return;
  timeout_times_.clear();
  // Deadlines ascend, so the first future one ends the scan and becomes min_time_. If all are due,
  // min_time_ keeps its old, earlier value and the next Update scans again.
  for (const auto& [deadline, ids] : time_id_) {
    if (deadline > now) {
      min_time_ = deadline;
      break;
    }
    timeout_times_.push_back(deadline);
  }
  timeout_ids_.clear();
  // The due keys were gathered first because erasing them inside the scan would invalidate its
  // iterator.
  for (int64_t deadline : timeout_times_) {
    auto it = time_id_.find(deadline);
    timeout_ids_.insert(timeout_ids_.end(), it->second.begin(), it->second.end());
    time_id_.erase(it);
  }
  // A callback may add timers, which must not disturb this pass's list.
  std::vector<int32_t> due;
  due.swap(timeout_ids_);
  for (int32_t id : due) {
    // Looked up afresh, as an earlier callback may have cancelled or paused this timer.
    if (Timer* timer = Running(id)) RunTimer(*timer);
  }
  // Hands the emptied buffer back, so later passes reuse its capacity.
  due.clear();
  timeout_ids_.swap(due);
}

void TimerComponent::RunTimer(Timer& timer) {
  Callback callback;
  switch (timer.type) {
    case TimerType::Repeated: {
      // Copied, not moved, because the record usually stays for the next round.
      callback = timer.callback;
      const int64_t now = clock_();
      // A count of 3 runs three times: it drops to 2, then 1, and the third firing removes the
      // timer. Zero or a negative count is never lowered, so the timer repeats until it is
      // cancelled.
      if (timer.repeat == 1) {
        RemoveTimer(timer.id);
      } else {
        if (timer.repeat > 1) --timer.repeat;
        timer.start = now;
        // Counted from now, not from the old deadline, so a late Update delays later rounds
        // instead of bunching them. Even with a time of 0 the timer waits for the next Update, as
        // this pass's list is already taken.
        AddTimer(now + timer.time, timer.id);
      }
      break;
    }
    case TimerType::Once:
      // Taken out before RemoveTimer destroys the record that timer refers to; from then on timer
      // must not be used.
      callback = std::move(timer.callback);
      RemoveTimer(timer.id);
      break;
    case TimerType::OnceWait: {
      // The copy outlives the record, which is gone before anyone waiting is told.
      auto wait = timer.wait;
      RemoveTimer(timer.id);
      wait.Set(true);
      return;
    }
    case TimerType::None:
      return;
  }
  if (!callback) return;
  // One failing callback must not cost the other timers due in this pass their turn.
  try {
    // Runs after the bookkeeping, so the callback may cancel or change its own repeated timer, or
    // add new ones.
    callback();
  } catch (const std::exception& e) {
    log::Error("timer callback failed: {}", e.what());
  }
}

}  // namespace kestrune
