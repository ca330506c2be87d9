/*
 * Turns a store user's object id into the paths of their archive files and the preference key of
 * their version, without touching the disk.
 */
#include "archive/archive_paths.h"

namespace kestrune::archive {

std::string EncodeFolderId(std::string_view id) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(id.size());
  for (const char c : id) {
    // A plain char may be signed: the byte 0xC3 would be negative, and its shifted value would
    // index before kHex.
    const auto b = static_cast<unsigned char>(c);
    const bool plain =
        (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-' || b == '_';
    if (plain) {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 0xF]);
    }
  }
  return out;
}

ArchivePaths MakeArchivePaths(const std::filesystem::path& data_dir, std::string_view object_id) {
  ArchivePaths p;
  p.folder = data_dir / ("quorvale" + EncodeFolderId(object_id));
  p.current = p.folder / "ArchivesBin.Txt";
  p.legacy = p.folder / "ArchivesBin6.Txt";
  p.copy = p.folder / "ArchivesBinCopy.Txt";
  p.recover = p.folder / "ArchivesBinRecover.Txt";
  // The key takes the id unencoded: "a/b" gives the folder "quorvalea%2Fb" but the key
  // "AVersiona/b".
  p.version_key = "AVersion" + std::string(object_id);
  return p;
}

}  // namespace kestrune::archive
