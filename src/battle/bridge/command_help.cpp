/*
 * Keeps posted and released commands as raw pointers in pending_ and free_, while all_ owns the
 * objects for the queue's whole life.
 */
#include "battle/bridge/command_help.h"

namespace kestrune::battle {

CommandHelp& CommandHelp::Instance() {
  static CommandHelp queue;
  return queue;
}

void CommandHelp::CToECommand(std::unique_ptr<CommandBase> command) {
  // Taken before the move below, which empties `command`.
  pending_.push_back(command.get());
  all_.push_back(std::move(command));
}

void CommandHelp::Release(CommandBase& command) {
  command.Clear();
  free_[typeid(command)].push_back(&command);
}

}  // namespace kestrune::battle
