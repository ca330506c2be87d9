#pragma once
// Where a child of the spawn list goes among the simulation's templates: at the number its name
// starts with ("24 Boss1001"), otherwise right after its elder sibling. Pack checks the tables'
// indices by the same rule.
#include <cctype>
#include <string>

namespace kestrune::battle {

inline int TemplateIndex(const std::string& name, int next) {
  if (name.empty() || !std::isdigit(static_cast<unsigned char>(name[0]))) return next;
  return std::stoi(name);
}

}  // namespace kestrune::battle
