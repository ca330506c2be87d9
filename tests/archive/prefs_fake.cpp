// A preference store kept in memory, for as long as the platform's own store is not linked
// into the tests. The definitions are weak, so the real store takes over once it is there.
#include "platform/host/prefs.h"

namespace kestrune::host {

__attribute__((weak)) Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {}

__attribute__((weak)) std::optional<std::string> Prefs::Get(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

__attribute__((weak)) std::string Prefs::GetOr(const std::string& key, const std::string& fallback) const {
  return Get(key).value_or(fallback);
}

__attribute__((weak)) void Prefs::Set(const std::string& key, std::string value) {
  values_[key] = std::move(value);
}

__attribute__((weak)) void Prefs::Delete(const std::string& key) { values_.erase(key); }

__attribute__((weak)) bool Prefs::Save() { return true; }

}  // namespace kestrune::host
