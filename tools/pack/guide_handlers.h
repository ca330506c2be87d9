#pragma once
// The numbers of the tutorial's script handlers, read from the game's sources at build time, so
// that a step naming a handler the game lacks fails at pack time and not midway through the
// tutorial. A test checks the list against the handlers the game runs.
#include <cstdint>
#include <set>

namespace kestrune::pack {

inline const std::set<int32_t>& GuideHandlers() {
  static const std::set<int32_t> numbers{
#include "pack/guide_handlers.inc"
  };
  return numbers;
}

}  // namespace kestrune::pack
