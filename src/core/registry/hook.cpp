/*
 * A function-local list exists before its first use, even by hooks made during static
 * initialization.
 */
#include "core/registry/hook.h"

namespace kestrune {

std::vector<HookEntry>& GlobalHooks() {
  static std::vector<HookEntry> hooks;
  return hooks;
}

}  // namespace kestrune
