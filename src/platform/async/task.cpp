/*
 * Start hands a task's frame to a TaskRoot and resumes it at once; later waits queue a Resumer on
 * the current Loop, which resumes the routine if its owner still lives.
 */
#include "platform/async/task.h"

#include "platform/async/loop.h"
#include "platform/host/log.h"

namespace kestrune::async {

void PromiseBase::ReportIfTop() noexcept {
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    log::Error("routine failed: {}", e.what());
  } catch (...) {
    log::Error("routine failed with an unknown error");
  }
}

void Resumer::operator()() const {
  if (!Alive()) return;
  root_->running = true;
  handle_.resume();
  root_->running = false;
  // A frame must not be destroyed while it executes, so Scope::End only marks a running one
  // cancelled and it is destroyed here.
  if (root_->finished || root_->cancelled) root_->Destroy();
}

std::shared_ptr<TaskRoot> Start(Task<void> task, std::weak_ptr<bool> owner_alive) {
  auto handle = task.Release();
  auto root = std::make_shared<TaskRoot>();
  root->handle = handle;
  root->owner_alive = std::move(owner_alive);
  // Must precede the Resumer below, which copies the root from the promise.
  handle.promise().root = root;
  Resumer{handle}();
  return root;
}

void NextFrame::Post(Resumer r) { Current().Post(std::move(r)); }
void EndOfFrame::Post(Resumer r) { Current().AtFrameEnd(std::move(r)); }
void WaitSeconds::Post(double seconds, Resumer r) { Current().AfterGameTime(seconds, std::move(r)); }
void WaitRealSeconds::Post(double seconds, Resumer r) { Current().AfterRealTime(seconds, std::move(r)); }

}  // namespace kestrune::async
