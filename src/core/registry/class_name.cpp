/*
 * Demangles the type's name and keeps what follows the last "::"; a name that can't be demangled
 * goes through the same cut.
 */
#include "core/registry/class_name.h"

#include <cxxabi.h>

#include <cstdlib>

namespace kestrune {

std::string SimpleClassName(const std::type_info& type) {
  int status = 0;
  char* out = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string result = status == 0 && out ? out : type.name();
  std::free(out);
  auto colon = result.rfind("::");
  return colon == std::string::npos ? result : result.substr(colon + 2);
}

}  // namespace kestrune
