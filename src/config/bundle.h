#pragma once
// A bundle: named files packed into one, so the game opens one file for all its tables. The
// layout is the magic "KSBN", a compact count, then per entry a name string and a byte string,
// all in the table encoding.
#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrune::cfg {

class BundleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Bundle {
 public:
  // Reads and checks the whole file; a missing, short or malformed file raises BundleError.
  static Bundle Open(const std::filesystem::path& path);
  static Bundle FromBytes(std::vector<uint8_t> bytes, const std::string& origin);

  bool Contains(const std::string& name) const { return entries_.contains(name); }
  // The bytes of one entry; a missing name raises BundleError.
  std::vector<uint8_t> Read(const std::string& name) const;

 private:
  std::string origin_;
  std::map<std::string, std::vector<uint8_t>> entries_;
};

std::vector<uint8_t> EncodeBundle(const std::map<std::string, std::vector<uint8_t>>& entries);

// Reads a whole file; failure raises std::runtime_error naming the path.
std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path);
// Writes to a temporary file beside it and renames it into place.
void WriteFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace kestrune::cfg
