/*
 * Plays out the rewarded-video exchange with timers, following `script`. Load waits, then reports
 * an error or hands over a LocalVideo, whose Show later reports the scripted ending. Callbacks go
 * through the loop rather than running inside the call, and they are tied to the service's scope.
 */
#include "platform/adverts/local_adverts.h"

#include "platform/async/loop.h"
#include "platform/host/log.h"

namespace kestrune::adverts {
namespace {
void Call(const std::function<void()>& fn) {
  if (fn) fn();
}

// A video may outlive the service that made it; then it stays silent.
std::function<void()> Guard(const std::weak_ptr<bool>& token, std::function<void()> fn) {
  // The weak token is checked when the callback runs, not when it is queued, and does not keep the
  // owner alive.
  return [token, fn = std::move(fn)] {
    auto alive = token.lock();
    if (alive && *alive) fn();
  };
}
}  // namespace

class LocalAdverts::LocalVideo : public Video {
 public:
  LocalVideo(const Scope& owner, Outcome outcome, double seconds)
      : owner_(owner.Token()), outcome_(outcome), seconds_(seconds) {}

  void Show(ShowListener listener) override {
    auto& loop = async::Current();
    // A repeated Show reports its error on the loop too, and leaves the first showing's callbacks
    // untouched.
    if (shown_) {
      loop.Post(Guard(owner_, [listener] { Call(listener.on_error); }));
      return;
    }
    shown_ = true;
    loop.Post(Guard(owner_, [listener] { Call(listener.on_show); }));
    loop.AfterRealTime(seconds_, Guard(owner_, [listener, outcome = outcome_] {
                         switch (outcome) {
                           case Outcome::Reward:
                             Call(listener.on_complete);
                             if (listener.on_reward) listener.on_reward(true, 0, "");
                             Call(listener.on_close);
                             break;
                           case Outcome::Skip:
                             Call(listener.on_skip);
                             Call(listener.on_close);
                             break;
                           // This is PlayError, since Load creates no video for LoadError. No
                           // closing follows the error.
                           default:
                             Call(listener.on_error);
                             break;
                         }
                       }));
  }

 private:
  std::weak_ptr<bool> owner_;
  Outcome outcome_;
  double seconds_;
  bool shown_ = false;
};

void LocalAdverts::Start(const AdConfig& config, std::function<void(bool, const std::string&)> done) {
  if (!script.start_answers) return;
  async::Current().Post(scope_.Bind([this, done] {
    // The script is read when the task runs, and ready_ is set before `done`, so the callback
    // already sees the new state.
    ready_ = script.start_ok;
    log::Debug("adverts: started, ready {}", ready_);
    if (done) done(script.start_ok, script.start_ok ? "ok" : "start-up failed");
  }));
}

void LocalAdverts::Load(const AdSlot& slot, LoadListener listener,
                        std::function<void(std::shared_ptr<Video>)> got) {
  // Counted on request, so loads that end in an error are included.
  ++loads_;
  // The delay is fixed now, while the outcome and video length are read when the timer fires.
  async::Current().AfterRealTime(script.load_seconds, scope_.Bind([this, listener, got] {
    if (script.outcome == Outcome::LoadError) {
      if (listener.on_error) listener.on_error(kLoadErrorCode, "no video available");
      return;
    }
    auto video = std::make_shared<LocalVideo>(scope_, script.outcome, script.video_seconds);
    Call(listener.on_loaded);
    // The video is handed over before on_cached, so a listener that shows it from there already
    // holds it.
    if (got) got(video);
    Call(listener.on_cached);
  }));
}

}  // namespace kestrune::adverts
