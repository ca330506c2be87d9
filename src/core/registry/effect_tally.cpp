/*
 * Keeps one count per kind in a map that fills only after Start and that Take empties.
 */
#include "core/registry/effect_tally.h"

#include <utility>

namespace kestrune::effect_tally {
namespace {

bool counting = false;
std::map<std::string, int64_t, std::less<>>& Counts() {
  static std::map<std::string, int64_t, std::less<>> counts;
  return counts;
}

}  // namespace

void Start() { counting = true; }

void Count(std::string_view kind) {
  if (!counting) return;
  auto& counts = Counts();
  // The transparent std::less<> lets find take the view, so a string is built only for a new kind.
  auto it = counts.find(kind);
  if (it == counts.end()) it = counts.emplace(std::string(kind), 0).first;
  ++it->second;
}

std::map<std::string, int64_t> Take() {
  auto taken = std::exchange(Counts(), {});
  return {taken.begin(), taken.end()};
}

}  // namespace kestrune::effect_tally
