#pragma once
// Concrete classes of one base, found by class name: windows, worlds, procedures and battle
// object kinds are registered by the launcher at start-up and created by name afterwards, so
// lower layers never name the classes above them.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrune {

template <class Base, class... Args>
class TypeRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Base>(Args...)>;

  static TypeRegistry& Instance() {
    static TypeRegistry registry;
    return registry;
  }

  // A second registration of a name keeps the first and reports false.
  bool Register(const std::string& name, Factory factory) {
    return factories_.try_emplace(name, std::move(factory)).second;
  }
  template <class T>
  bool Register(const std::string& name) {
    return Register(name, [](Args... args) { return std::make_unique<T>(std::forward<Args>(args)...); });
  }

  bool Contains(const std::string& name) const { return factories_.contains(name); }

  // Throws std::out_of_range naming the class when it was never registered.
  std::unique_ptr<Base> Create(const std::string& name, Args... args) const {
    auto it = factories_.find(name);
    if (it == factories_.end()) throw std::out_of_range("no class registered under the name " + name);
    return it->second(std::forward<Args>(args)...);
  }

  // The registered names in ascending text order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : factories_) names.push_back(name);
    return names;
  }

  void Clear() { factories_.clear(); }

 private:
  std::map<std::string, Factory> factories_;
};

}  // namespace kestrune
