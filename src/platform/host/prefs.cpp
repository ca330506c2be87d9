#include "platform/host/prefs.h"

#include <nlohmann/json.hpp>

#include "platform/host/files.h"
#include "platform/host/log.h"

namespace kestrune::host {

// The file is a JSON object of strings, readable by hand when a player reports a problem.
Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {
  auto bytes = ReadFile(file_);
  if (!bytes) return;  // first run
  auto doc = nlohmann::json::parse(*bytes, nullptr, false);
  if (!doc.is_object()) {
    log::Warn("preferences {}: not a JSON object; starting empty", file_.string());
    return;
  }
  for (auto& [key, value] : doc.items()) {
    if (value.is_string())
      values_[key] = value.get<std::string>();
    else
      log::Warn("preferences {}: \"{}\" is not a string; ignored", file_.string(), key);
  }
}

std::optional<std::string> Prefs::Get(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string Prefs::GetOr(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void Prefs::Set(const std::string& key, std::string value) { values_[key] = std::move(value); }
void Prefs::Delete(const std::string& key) { values_.erase(key); }

bool Prefs::Save() {
  if (file_.empty()) return true;
  nlohmann::json doc = nlohmann::json::object();
  for (auto& [key, value] : values_) doc[key] = value;
  std::string error;
  // Replacement characters keep a bad byte from throwing; keys and values should be UTF-8.
  if (WriteFileAtomic(file_, doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace), &error))
    return true;
  log::Error("preferences not saved: {}", error);
  return false;
}

}  // namespace kestrune::host
