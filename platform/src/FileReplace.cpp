#include "kxplatform/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace fs = std::filesystem;

namespace kx {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Flushes a written file to the disk: some file systems report a full disk
// only here.
int SyncFile(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = ::fsync(fd) == 0 ? 0 : errno;
  if (::close(fd) != 0 && !error) error = errno;
  return error;
}

}  // namespace

int WriteNewFile(const fs::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  int error = WriteAll(fd, bytes) && ::fsync(fd) == 0 ? 0 : errno;
  if (::close(fd) != 0 && !error) error = errno;
  if (error) ::unlink(path.c_str());
  return error;
}

int ReplaceFileThroughTemporary(const fs::path& destination, const std::function<int(const fs::path&)>& write) {
  static std::atomic<unsigned> serial{0};
  fs::path temporary = destination;
  temporary += ".kxnew-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
  int error = write(temporary);
  if (!error) error = SyncFile(temporary);
  if (!error && ::rename(temporary.c_str(), destination.c_str()) != 0) error = errno;
  if (error) ::unlink(temporary.c_str());
  return error;
}

int ReplaceFileContents(const fs::path& destination, std::string_view bytes) {
  struct stat old;
  const bool existed = ::stat(destination.c_str(), &old) == 0;
  return ReplaceFileThroughTemporary(destination, [&](const fs::path& temporary) {
    int error = WriteNewFile(temporary, bytes);
    if (!error && existed && ::chmod(temporary.c_str(), old.st_mode & 07777) != 0) error = errno;
    return error;
  });
}

}  // namespace kx
