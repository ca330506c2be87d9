#pragma once
// The Android bridge. This game runs on desktop Linux, where there is no Android: the bridge
// says so, and each call reports that it did nothing.
#include <string>

namespace kestrune::host {

struct AndroidBridge {
  static constexpr bool Available() { return false; }
  // Calls a static method of an Android class; false, with a logged note, here.
  static bool CallStatic(const std::string& class_name, const std::string& method);
  // Asks for a runtime permission; false here.
  static bool RequestPermission(const std::string& permission);
};

}  // namespace kestrune::host
