#include "kxplatform/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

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

int WriteNewFile(const fs::path& path, std::string_view bytes, bool* created) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (created) *created = fd >= 0;
  if (fd < 0) return errno;
  int error = WriteAll(fd, bytes) && ::fsync(fd) == 0 ? 0 : errno;
  if (::close(fd) != 0 && !error) error = errno;
  if (error) ::unlink(path.c_str());
  return error;
}

int FollowLinks(const fs::path& path, fs::path* target) {
  fs::path current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info;
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      *target = current;
      return 0;
    }
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t n = ::readlink(current.c_str(), buffer.data(), buffer.size() - 1);
    if (n < 0) return errno;
    const fs::path link(std::string(buffer.data(), static_cast<size_t>(n)));
    if (link.empty()) {
      *target = current;
      return 0;
    }
    current = link.is_absolute() ? link : current.parent_path() / link;
  }
  return ELOOP;
}

std::string WhyNotReplaceable(const fs::path& target) {
  struct stat info;
  if (::stat(target.c_str(), &info) != 0) return std::string();
  if (!S_ISREG(info.st_mode)) return "it is not a file";
  if (!(info.st_mode & S_IWUSR)) return "it is read-only";
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return std::strerror(errno);
  return std::string();
}

// A name for the temporary file beside `destination` that stays within a
// file name's 255 bytes whatever the destination's name: a long name is cut
// (at a whole UTF-8 character) before the suffix is added.
fs::path TemporaryBeside(const fs::path& destination, unsigned serial) {
  constexpr size_t kKeptBytes = 128;
  std::string name = destination.filename().string();
  if (name.size() > kKeptBytes) {
    size_t cut = kKeptBytes;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  name += ".kxnew-" + std::to_string(::getpid()) + "-" + std::to_string(serial);
  return destination.parent_path() / name;
}

int ReplaceFileThroughTemporary(const fs::path& destination, const std::function<int(const fs::path&)>& write) {
  static std::atomic<unsigned> serial{0};
  // A name something else already holds (a file, a link) is passed over:
  // the temporary file must be one of our own making.
  fs::path temporary;
  struct stat info;
  int tries = 0;
  do temporary = TemporaryBeside(destination, serial++);
  while (::lstat(temporary.c_str(), &info) == 0 && ++tries < 100);
  int error = write(temporary);
  // A file made at that name since (EEXIST) is not ours to remove.
  const bool ours = error != EEXIST;
  if (!error) error = SyncFile(temporary);
  if (!error && ::rename(temporary.c_str(), destination.c_str()) != 0) error = errno;
  if (error && ours) ::unlink(temporary.c_str());
  return error;
}

int ReplaceFileContents(const fs::path& destination, std::string_view bytes,
                        const std::function<int(const fs::path&)>& check, bool* created) {
  struct stat old;
  const bool existed = ::stat(destination.c_str(), &old) == 0;
  return ReplaceFileThroughTemporary(destination, [&](const fs::path& temporary) {
    int error = WriteNewFile(temporary, bytes, created);
    if (!error && existed && ::chmod(temporary.c_str(), old.st_mode & 07777) != 0) error = errno;
    if (!error && check) error = check(temporary);
    return error;
  });
}

std::string ReplaceFileFollowingLinks(const fs::path& path, std::string_view bytes) {
  fs::path target;
  if (const int error = FollowLinks(path, &target)) return std::strerror(error);
  std::string refusal = WhyNotReplaceable(target);
  if (!refusal.empty()) return refusal;
  if (const int error = ReplaceFileContents(target, bytes)) return std::strerror(error);
  return std::string();
}

}  // namespace kx
