#pragma once
// The command queue and its pool. Battle code acquires a command, fills it and posts it; the
// command system drains the queue once a frame and releases each command back here, which
// clears it for the next use. The game has one queue; tests may make their own.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "battle/bridge/commands.h"

namespace kestrune::battle {

class CommandHelp {
 public:
  static CommandHelp& Instance();

  template <class T>
  T& Acquire() {
    auto& free = free_[typeid(T)];
    if (!free.empty()) {
      CommandBase* c = free.back();
      free.pop_back();
      return static_cast<T&>(*c);
    }
    all_.push_back(std::make_unique<T>());
    return static_cast<T&>(*all_.back());
  }
  // Posts a command; the queue holds the object itself until it has run.
  void CToECommand(CommandBase& command) { pending_.push_back(&command); }
  // Posts a command made outside the pool; the pool keeps it afterwards.
  void CToECommand(std::unique_ptr<CommandBase> command);

  std::vector<CommandBase*>& Pending() { return pending_; }
  // Clears the command and keeps it for reuse.
  void Release(CommandBase& command);
  size_t PooledCount() const { return all_.size(); }

 private:
  std::vector<std::unique_ptr<CommandBase>> all_;
  std::unordered_map<std::type_index, std::vector<CommandBase*>> free_;
  std::vector<CommandBase*> pending_;
};

}  // namespace kestrune::battle
