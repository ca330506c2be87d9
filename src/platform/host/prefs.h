#pragma once
// The preference store: a few named strings kept across runs (archive version, privacy
// consent, statistics). The file is replaced atomically on every save.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace kestrune::host {

class Prefs {
 public:
  Prefs() = default;  // kept in memory only
  explicit Prefs(std::filesystem::path file);

  std::optional<std::string> Get(const std::string& key) const;
  std::string GetOr(const std::string& key, const std::string& fallback) const;
  bool Has(const std::string& key) const { return values_.count(key) > 0; }
  void Set(const std::string& key, std::string value);
  void Delete(const std::string& key);
  // Writes the file (temporary file, sync, rename); false and a logged reason on failure.
  bool Save();

 private:
  std::filesystem::path file_;
  std::map<std::string, std::string> values_;
};

}  // namespace kestrune::host
