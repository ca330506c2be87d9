#pragma once
// Drive scripts: one command a line, '#' starts a comment. A script is read whole before it
// runs, so a typo fails at once, naming its line, instead of after a minute of play.
#include <istream>
#include <string>
#include <vector>

namespace kestrune::drive {

struct Command {
  int line = 0;
  std::string verb;
  std::vector<std::string> args;  // a trailing text (type, expect) is one argument
  double Number(size_t i) const { return std::stod(args.at(i)); }
};

struct ScriptError {
  int line = 0;
  std::string what;
};

// False with the first error when a line is not a command it knows or its arguments are wrong.
bool ParseScript(std::istream& in, std::vector<Command>& out, ScriptError& error);

}  // namespace kestrune::drive
