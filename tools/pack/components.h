#pragma once
// The component elements a template may use: those the game's sources register (read from
// them at build time), so that a misspelt element fails at pack time and not when the object
// is made. A test checks that the list and what the running game registers are the same.
#include <set>
#include <string>

namespace kestrune::pack {

inline const std::set<std::string>& ComponentElements() {
  static const std::set<std::string> names{
#include "pack/component_names.inc"
  };
  return names;
}

}  // namespace kestrune::pack
