#pragma once
// The game's timer service: one-shot, repeating and next-update timers measured in wall-clock
// milliseconds, with pause, resume, change of duration and cancellation by id. Timers fire in
// deadline order, timers with one deadline in the order they were scheduled for it, and only
// from Update, which the host calls once a frame.
//
// Ids come from one serial number for the whole process, starting at 0, and are never handed
// out twice. A timer added with an owner Scope is cancelled when the scope ends and never fires
// after it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/timer/multi_map.h"
#include "platform/async/completion.h"
#include "platform/async/scope.h"

namespace kestrune {

class TimerComponent {
 public:
  enum class TimerType { None = 0, OnceWait = 1, Once = 2, Repeated = 3 };
  using Clock = std::function<int64_t()>;
  using Callback = std::function<void()>;
  using UpdateCallback = std::function<void(int64_t remaining_ms)>;

  // The clock defaults to the game's wall clock (TimerTimeUtility::Now).
  explicit TimerComponent(Clock clock = {});
  ~TimerComponent();
  TimerComponent(const TimerComponent&) = delete;
  TimerComponent& operator=(const TimerComponent&) = delete;

  int32_t AddOnceTimer(int64_t time, Callback callback, UpdateCallback updateCallBack = {});
  // repeatCount: 1 runs once, above 1 counts down, 0 or less repeats until cancelled.
  int32_t AddRepeatedTimer(int64_t time, int32_t repeatCount, Callback callback,
                           UpdateCallback updateCallback = {});
  // Writes the id before the first deadline is entered.
  void AddRepeatedTimer(int32_t& id, int64_t time, int32_t repeatCount, Callback callback,
                        UpdateCallback updateCallback = {});
  // Fires on the first update at least 1 ms later: in practice the next frame.
  int32_t AddFrameTimer(Callback callback);
  // Completes `done` with true when it fires.
  int32_t AddOnceWaitTimer(int64_t time, async::Completion<bool> done);

  // The same, bound to an owner: cancelled when the owner ends, silent after it.
  int32_t AddOnceTimer(Scope& owner, int64_t time, Callback callback, UpdateCallback updateCallBack = {});
  int32_t AddRepeatedTimer(Scope& owner, int64_t time, int32_t repeatCount, Callback callback,
                           UpdateCallback updateCallback = {});
  int32_t AddFrameTimer(Scope& owner, Callback callback);

  void CancelTimer(int32_t id);
  bool IsExistTimer(int32_t id) const;
  void PauseTimer(int32_t id);
  void ResumeTimer(int32_t id);
  // Moves the deadline by `time` ms. A repeating timer moves only its current run unless
  // isChangeRepeat, which changes its period.
  void ChangeTime(int32_t id, int64_t time, bool isChangeRepeat = false);

  void Update();

  // The serial number the next timer will take.
  static int32_t NextId();

 private:
  struct Timer {
    TimerType type = TimerType::None;
    Callback callback;
    async::Completion<bool> wait;
    UpdateCallback update;
    int64_t time = 0;
    int64_t start = 0;
    int32_t repeat = 0;
    int32_t id = -1;
    bool paused = false;
    int64_t paused_at = 0;
  };

  int32_t Create(TimerType type, int64_t time, int32_t repeat, Callback callback, UpdateCallback update,
                 int32_t* id_out = nullptr);
  void Bind(Scope& owner, int32_t id);
  void AddTimer(int64_t tillTime, int32_t id);
  void RemoveTimer(int32_t id);
  void RunTimer(Timer& timer);
  void RunUpdateCallBack();
  Timer* Running(int32_t id);
  Timer* Paused(int32_t id);

  Clock clock_;
  // Every live timer; a paused one carries its flag and has no deadline entry.
  std::unordered_map<int32_t, Timer> timers_;
  std::map<int32_t, Timer*> update_timers_;
  MultiMap<int64_t, int32_t> time_id_;
  std::vector<int64_t> timeout_times_;
  std::vector<int32_t> timeout_ids_;
  int64_t min_time_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kestrune
