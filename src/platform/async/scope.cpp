#include "platform/async/scope.h"

#include <algorithm>

namespace kestrune {

void Scope::End() {
  if (!*alive_) return;
  *alive_ = false;
  // Cleanups may end other scopes or add to this one; take them first.
  auto cleanups = std::move(cleanups_);
  cleanups_.clear();
  for (auto it = cleanups.rbegin(); it != cleanups.rend(); ++it) (*it)();
  auto tasks = std::move(tasks_);
  tasks_.clear();
  for (auto& root : tasks) {
    // A routine that is running right now (it ended its own owner) is destroyed once it
    // suspends; see Resumer.
    if (root->running)
      root->cancelled = true;
    else
      root->Destroy();
  }
}

void Scope::OnEnd(std::function<void()> cleanup) {
  if (!*alive_) {
    cleanup();
    return;
  }
  cleanups_.push_back(std::move(cleanup));
}

void Scope::Run(Task<> task) {
  if (!*alive_) return;  // the task's frame is destroyed with it
  std::erase_if(tasks_, [](const auto& root) { return !root->handle; });
  tasks_.push_back(async::Start(std::move(task), alive_));
}

}  // namespace kestrune
