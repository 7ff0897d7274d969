#include "kxplatform/NameReplace.h"

#include "TemporaryName.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

namespace fs = std::filesystem;

namespace kx {
namespace {

constexpr size_t kPieceBytes = 1 << 16;

// 0, or the errno of the read or write that failed.
int CopyInPieces(int from, int to) {
  std::vector<char> piece(kPieceBytes);
  for (;;) {
    const ssize_t got = ::read(from, piece.data(), piece.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) return 0;
    for (ssize_t done = 0; done < got;) {
      const ssize_t n = ::write(to, piece.data() + done, static_cast<size_t>(got - done));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return errno;
      if (n == 0) return ENOSPC;
      done += n;
    }
  }
}

std::atomic<unsigned> serial{0};

// Why what stands at `name` in `folder` (`there`, no link) may not be
// replaced, as WhyNotReplaceable judges a path.
std::string WhyNotReplaceableAt(int folder, const std::string& name, const struct stat& there) {
  if (!S_ISREG(there.st_mode)) return "it is not a file";
  if (!(there.st_mode & S_IWUSR)) return "it is read-only";
  if (::faccessat(folder, name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0) return std::strerror(errno);
  return std::string();
}

// A new file of our own beside `name` in `folder`: a name something else
// holds (a file, a link) is passed over, never opened. Its descriptor, or
// -1 with errno.
int CreateTemporaryAt(int folder, const std::string& name, std::string* temporary) {
  for (int tries = 0; tries < 100; ++tries) {
    *temporary = TemporaryBeside(name, serial++).string();
    const int fd = ::openat(folder, temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

std::string ReplaceNameWithCopyOf(int folder, const std::string& name, int source) {
  // Only what stands at the name itself is judged: a link is a name to
  // replace, whatever it points to.
  struct stat there;
  const bool keepMode = ::fstatat(folder, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISLNK(there.st_mode);
  if (keepMode) {
    const std::string refusal = WhyNotReplaceableAt(folder, name, there);
    if (!refusal.empty()) return refusal;
  }
  std::string temporary;
  const int to = CreateTemporaryAt(folder, name, &temporary);
  if (to < 0) return std::strerror(errno);
  int error = CopyInPieces(source, to);
  if (!error && keepMode && ::fchmod(to, there.st_mode & 07777) != 0) error = errno;
  // Some file systems report a full disk only at the flush.
  if (!error && ::fsync(to) != 0) error = errno;
  if (::close(to) != 0 && !error) error = errno;
  if (!error && ::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) error = errno;
  if (error) ::unlinkat(folder, temporary.c_str(), 0);
  return error ? std::strerror(error) : std::string();
}

std::string ReplaceNameWithCopyOf(int folder, const std::string& name, const fs::path& source) {
  const int from = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) return std::strerror(errno);
  const std::string refusal = ReplaceNameWithCopyOf(folder, name, from);
  ::close(from);
  return refusal;
}

std::string ReplaceNameWithCopyOf(const fs::path& destination, const fs::path& source) {
  const fs::path parent = destination.parent_path();
  const int folder = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return std::strerror(errno);
  const std::string refusal = ReplaceNameWithCopyOf(folder, destination.filename().string(), source);
  ::close(folder);
  return refusal;
}

}  // namespace kx
