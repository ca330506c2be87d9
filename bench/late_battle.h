#pragma once
// The game itself started on a copy of the late player from the kept saves and walked into its
// hub, or on into its next story battle with buffs picked automatically, the way the script
// driver plays.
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

  enum class Mode {
    Drawn,     // into the battle on a simulated clock, every frame drawn
    Scripted,  // into the battle as the script driver plays: drawn only when asked
    PacedHub,  // into the hub only, at the game's own pace on the real clock
  };
  // At width x height. False with the reason when the hub or battle could not be reached.
  bool Open(int width, int height, Mode mode, std::string& why);

  launcher::App& app() { return *app_; }
  drive::Runner& runner() { return *runner_; }

 private:
  std::string data_;
  std::unique_ptr<launcher::App> app_;
  std::ostringstream quiet_;
  std::unique_ptr<drive::Runner> runner_;
};

}  // namespace kestrune::bench
