/*
 * Packs named byte strings into one buffer and unpacks them again, and holds the whole-file
 * helpers used for that. Open reads the file and hands its bytes to FromBytes, which copies each
 * entry into a map, so Read needs neither the file nor the original buffer. EncodeBundle writes
 * the fields in the order FromBytes reads them, and the two must change together.
 */
#include "config/bundle.h"

#include <cstring>
#include <fstream>

#include <fmt/format.h>

#include "config/table_reader.h"

namespace kestrune::cfg {
namespace {
constexpr char kMagic[4] = {'K', 'S', 'B', 'N'};
}

Bundle Bundle::Open(const std::filesystem::path& path) {
  std::vector<uint8_t> bytes;
  try {
    // File errors are turned into BundleError so that a caller, such as the level loading in
    // ConfigManager, can catch a single type.
    bytes = ReadFileBytes(path);
  } catch (const std::runtime_error& e) {
    throw BundleError(e.what());
  }
  return FromBytes(std::move(bytes), path.string());
}

Bundle Bundle::FromBytes(std::vector<uint8_t> bytes, const std::string& origin) {
  Bundle b;
  b.origin_ = origin;
  // The size test comes first, as memcmp would otherwise read past the end of a short buffer.
  if (bytes.size() < 4 || std::memcmp(bytes.data(), kMagic, 4) != 0) {
    throw BundleError(fmt::format("{}: not a bundle", origin));
  }
  try {
    TableReader r(std::move(bytes));
    // The reader starts at the front of the buffer, so the magic checked above has to be stepped
    // over.
    r.ReadBytes(4);
    int32_t count = r.ReadCompactInt();
    for (int32_t i = 0; i < count; ++i) {
      std::string name = r.ReadString();
      auto data = r.ReadBytes(r.ReadCompactInt());
      // emplace leaves an existing entry alone and reports false, which is how a repeated name is
      // detected.
      if (!b.entries_.emplace(name, std::vector<uint8_t>(data.begin(), data.end())).second) {
        throw BundleError(fmt::format("{}: entry \"{}\" appears twice", origin, name));
      }
    }
  } catch (const TableReadError& e) {
    throw BundleError(fmt::format("{}: {}", origin, e.what()));
  }
  return b;
}

std::vector<uint8_t> Bundle::Read(const std::string& name) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) throw BundleError(fmt::format("{}: no entry \"{}\"", origin_, name));
  return it->second;
}

std::vector<uint8_t> EncodeBundle(const std::map<std::string, std::vector<uint8_t>>& entries) {
  TableWriter w;
  w.WriteBytes({reinterpret_cast<const uint8_t*>(kMagic), 4});
  w.WriteCompactInt(static_cast<int32_t>(entries.size()));
  // The map iterates in name order, so equal contents always encode to equal bytes.
  for (const auto& [name, data] : entries) {
    w.WriteString(name);
    w.WriteCompactInt(static_cast<int32_t>(data.size()));
    w.WriteBytes(data);
  }
  return w.Take();
}

std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(fmt::format("cannot open {}", path.string()));
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error(fmt::format("cannot read {}", path.string()));
  return bytes;
}

void WriteFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  auto tmp = path;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    // This also catches a failed open, because writes on a failed stream do nothing and leave it
    // failed.
    if (!out) throw std::runtime_error(fmt::format("cannot write {}", tmp.string()));
  }
  // The block above has closed the stream by now. A failure before this point leaves any earlier
  // file at the path as it was.
  std::filesystem::rename(tmp, path);
}

}  // namespace kestrune::cfg
