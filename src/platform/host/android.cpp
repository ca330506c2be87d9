/*
 * Both calls pass a debug note naming what was asked for to the log and return false, whatever the
 * arguments.
 */
#include "platform/host/android.h"

#include "platform/host/log.h"

namespace kestrune::host {

bool AndroidBridge::CallStatic(const std::string& class_name, const std::string& method) {
  log::Debug("{}.{}: not Android", class_name, method);
  return false;
}

bool AndroidBridge::RequestPermission(const std::string& permission) {
  log::Debug("permission {}: not Android", permission);
  return false;
}

}  // namespace kestrune::host
