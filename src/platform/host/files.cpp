#include "platform/host/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/host/log.h"

namespace kestrune::host {
namespace {

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  // Only regular files: a named pipe or device in a file's place must not hang the reader.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<FolderLock> FolderLock::Take(const std::filesystem::path& folder, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const auto file = folder / ".lock";
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) return std::unique_ptr<FolderLock>(new FolderLock(fd));
  const int why = errno;
  if (fd >= 0) ::close(fd);
  if (why == EWOULDBLOCK) {
    if (error) *error = std::string(kFolderInUse) + ": " + folder.string();
    return nullptr;
  }
  // A folder that cannot hold the lock (read-only, full) is no reason not to play; its saves
  // will tell the player what is wrong.
  log::Warn("{} cannot be locked: {}", folder.string(), std::strerror(why));
  return std::unique_ptr<FolderLock>(new FolderLock(-1));
}

bool WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes, std::string* error) {
  std::error_code ec;
  auto folder = file.parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  // Unique to this writer, so that two writers never share (and tear) one temporary file.
  static std::atomic<unsigned> serial{0};
  auto temp = file;
  temp += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(serial++);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "cannot create " + temp.string());
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
    Fail(error, "cannot write " + temp.string());
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    Fail(error, "cannot write " + temp.string());
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    Fail(error, "cannot replace " + file.string());
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself survives a power cut only once the folder is synced.
  int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace kestrune::host
