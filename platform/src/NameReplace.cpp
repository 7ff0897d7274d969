#include "kxplatform/NameReplace.h"

#include "kxplatform/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

}  // namespace

std::string ReplaceNameWithCopyOf(const fs::path& destination, const fs::path& source) {
  // Only what stands at the name itself is judged: a link is a name to
  // replace, whatever it points to.
  struct stat there;
  bool keepMode = false;
  if (::lstat(destination.c_str(), &there) == 0 && !S_ISLNK(there.st_mode)) {
    const std::string refusal = WhyNotReplaceable(destination);
    if (!refusal.empty()) return refusal;
    keepMode = true;
  }
  const int from = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (from < 0) return std::strerror(errno);
  const int error = ReplaceFileThroughTemporary(destination, [&](const fs::path& temporary) {
    const int to = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (to < 0) return errno;
    int failed = CopyInPieces(from, to);
    if (!failed && keepMode && ::fchmod(to, there.st_mode & 07777) != 0) failed = errno;
    if (::close(to) != 0 && !failed) failed = errno;
    return failed;
  });
  ::close(from);
  return error ? std::strerror(error) : std::string();
}

}  // namespace kx
