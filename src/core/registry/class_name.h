#pragma once
// The simple name of a class ("MainWin" for kestrune::MainWin): windows and battle objects are
// registered and found by it.
#include <string>
#include <typeinfo>

namespace kestrune {

std::string SimpleClassName(const std::type_info& type);

template <class T>
const std::string& ClassName() {
  static const std::string name = SimpleClassName(typeid(T));
  return name;
}

}  // namespace kestrune
