#include "archive/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/host/log.h"

namespace kestrune::archive {
namespace fs = std::filesystem;

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool Fail(const fs::path& path, std::string_view step, int error) {
  log::Error("Saving {} failed: {}: {}", path.string(), step, std::strerror(error));
  return false;
}

}  // namespace

bool WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  const fs::path folder = path.parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return Fail(path, "cannot create the folder", ec.value());
  }
  fs::path temp = path;
  temp += ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(path, "cannot open the temporary file", errno);
  const bool written = WriteAll(fd, bytes);
  int error = errno;
  const bool synced = written && ::fsync(fd) == 0;
  if (written && !synced) error = errno;
  const bool closed = ::close(fd) == 0;
  if (synced && !closed) error = errno;
  if (!written || !synced || !closed) {
    ::unlink(temp.c_str());
    return Fail(path, !written ? "write" : !synced ? "sync" : "close", error);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    error = errno;
    ::unlink(temp.c_str());
    return Fail(path, "cannot replace the file", error);
  }
  // Sync the folder too, so that the rename itself survives a power cut.
  const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

FileRead ReadWholeFile(const fs::path& path, std::size_t max_bytes) {
  FileRead out;
  const auto fail = [&](std::string_view why) {
    out.status = ReadStatus::Failed;
    out.bytes.clear();
    out.error = fmt::format("Reading {} failed: {}", path.string(), why);
    return out;
  };
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) {
      out.status = ReadStatus::Missing;
      out.error = fmt::format("{} does not exist", path.string());
      return out;
    }
    return fail(std::strerror(errno));
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return fail(std::strerror(error));
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    return fail("not a regular file");
  }
  if (static_cast<std::size_t>(info.st_size) > max_bytes) {
    ::close(fd);
    return fail(fmt::format("{} bytes is more than the {} an archive may hold", info.st_size, max_bytes));
  }
  out.bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t got = 0;
  while (got < out.bytes.size()) {
    const ssize_t n = ::read(fd, out.bytes.data() + got, out.bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = errno;
      ::close(fd);
      return fail(n < 0 ? std::strerror(error) : "the file shrank while it was read");
    }
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  out.status = ReadStatus::Ok;
  return out;
}

}  // namespace kestrune::archive
