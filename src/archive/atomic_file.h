#pragma once
// Whole-file reads and crash-safe whole-file replacement for the files that hold progress.
// A replacement goes through a temporary file in the same folder that is synced and then
// renamed over the target, so a reader finds either the old bytes or the new ones.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace kestrune::archive {

// Writes `bytes` as the new content of `path`, creating its folder when missing. On failure
// the old file is left as it was, the reason is logged and the result is false.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

enum class ReadStatus { Ok, Missing, Failed };

struct FileRead {
  ReadStatus status = ReadStatus::Failed;
  std::string bytes;
  std::string error;  // why the read failed, naming the file
};

// Reads all of `path`. A file larger than `max_bytes` is refused as unreadable.
FileRead ReadWholeFile(const std::filesystem::path& path, std::size_t max_bytes);

}  // namespace kestrune::archive
