#pragma once
// The game itself started on a copy of the late player from the kept saves and walked into its
// next story battle with buffs picked automatically, the way the script driver plays.
#include <memory>
#include <sstream>
#include <string>

#include "drive/runner.h"
#include "launcher/app.h"

namespace kestrune::bench {

class LateBattle {
 public:
  LateBattle() = default;
  ~LateBattle();
  LateBattle(const LateBattle&) = delete;
  LateBattle& operator=(const LateBattle&) = delete;

  // At width x height; `scripted` draws only when asked, as the script driver does, otherwise
  // every frame is drawn. False with the reason when the battle could not be reached.
  bool Open(int width, int height, bool scripted, std::string& why);

  launcher::App& app() { return *app_; }
  drive::Runner& runner() { return *runner_; }

 private:
  std::string data_;
  std::unique_ptr<launcher::App> app_;
  std::ostringstream quiet_;
  std::unique_ptr<drive::Runner> runner_;
};

}  // namespace kestrune::bench
