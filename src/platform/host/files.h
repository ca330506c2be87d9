#pragma once
// Whole-file reads and the safe way to replace a file that holds progress: write a temporary
// file beside it, sync it, rename it over the old one and sync the folder. A failure at any
// step leaves the old file as it was.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kestrune::host {

// The file's bytes; nullopt when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file);

// Creates missing folders. On failure returns false and sets *error to a one-line reason.
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes, std::string* error = nullptr);

// The reason FolderLock::Take gives when another lock holds the folder.
inline constexpr std::string_view kFolderInUse = "the game is already running on this player folder";

// An exclusive lock on a folder (its ".lock" file) while the object lives: one game process
// per player folder. Released by the system too when the process dies.
class FolderLock {
 public:
  // Null, with kFolderInUse in *error, when the folder is locked already (by another process
  // or by another lock of this one). A folder where no lock can be made is played unlocked.
  static std::unique_ptr<FolderLock> Take(const std::filesystem::path& folder, std::string* error);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace kestrune::host
