#include "archive/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/host/files.h"
#include "platform/host/log.h"

namespace kestrune::archive {
namespace fs = std::filesystem;

bool WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  std::string error;
  if (host::WriteFileAtomic(path, bytes, &error)) return true;
  // Told to the player by whoever saves (a full disk is no fault of the game); logged here.
  log::Warn("Saving {} failed: {}", path.string(), error);
  return false;
}

FileRead ReadWholeFile(const fs::path& path, std::size_t max_bytes) {
  FileRead out;
  const auto fail = [&](std::string_view why) {
    out.status = ReadStatus::Failed;
    out.bytes.clear();
    out.error = fmt::format("Reading {} failed: {}", path.string(), why);
    return out;
  };
  // Non-blocking, so that a named pipe or device at the path is refused below instead of
  // waiting for a writer that never comes.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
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
