#include "kxplatform/FileReplace.h"

#include "FileIdentity.h"
#include "TemporaryName.h"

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

// Writes `bytes` from the file's start, whatever its position.
bool WriteAllAt(int fd, std::string_view bytes) {
  off_t offset = 0;
  while (!bytes.empty()) {
    const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
    offset += n;
  }
  return true;
}

int ReadAll(int fd, std::string* bytes) {
  char chunk[65536];
  off_t offset = 0;
  for (;;) {
    const ssize_t n = ::pread(fd, chunk, sizeof chunk, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    bytes->append(chunk, static_cast<size_t>(n));
    offset += n;
  }
}

// Creates `path` exclusively with `mode` (the umask applies), writes `bytes`
// and flushes them to the disk; the file stays open at `*fd` for what
// follows. 0 or the errno; a file made is removed again on failure.
int CreateWritten(const fs::path& path, std::string_view bytes, mode_t mode, bool* created, int* fd) {
  *fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (created) *created = *fd >= 0;
  if (*fd < 0) return errno;
  if (WriteAllAt(*fd, bytes) && ::fsync(*fd) == 0) return 0;
  const int error = errno;
  ::close(*fd);
  *fd = -1;
  ::unlink(path.c_str());
  return error;
}

int CloseChecked(int fd, int error) {
  if (::close(fd) != 0 && !error) error = errno;
  return error;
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
  int fd = -1;
  if (const int error = CreateWritten(path, bytes, 0666, created, &fd)) return error;
  const int error = CloseChecked(fd, 0);
  if (error) ::unlink(path.c_str());
  return error;
}

namespace {

// The kernel's rule for links in sticky shared folders (fs.protected_symlinks):
// in a sticky, world-writable folder a link is followed only when it is the
// folder owner's or the follower's own, so a link another user planted in
// /tmp leads no one elsewhere.
bool IsProtectedLink(const fs::path& link, const struct stat& info) {
  const fs::path parent = link.parent_path();
  struct stat folder;
  if (::stat(parent.empty() ? "." : parent.c_str(), &folder) != 0) return false;
  if ((folder.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) return false;
  return info.st_uid != folder.st_uid && info.st_uid != ::geteuid();
}

}  // namespace

int FollowLinks(const fs::path& path, fs::path* target) {
  fs::path current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info;
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      *target = current;
      return 0;
    }
    if (IsProtectedLink(current, info)) return EACCES;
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

namespace {

std::atomic<unsigned> serial{0};

// A name something else already holds (a file, a link) is passed over: the
// temporary file must be one of our own making.
fs::path FreeNameBeside(const fs::path& destination) {
  fs::path temporary;
  struct stat info;
  int tries = 0;
  do temporary = TemporaryBeside(destination, serial++);
  while (::lstat(temporary.c_str(), &info) == 0 && ++tries < 100);
  return temporary;
}

// The owner or group could not be kept through a new file: the file is
// written over in place, as careful editors do. Its old bytes are first kept
// aside (a private copy beside it) and are put back when the write fails;
// the copy goes once the new bytes are on the disk, and stays only when
// they could not be put back.
int WriteInPlace(const fs::path& destination, std::string_view bytes, const struct stat& old) {
  const int fd = ::open(destination.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat now;
  if (::fstat(fd, &now) != 0) return CloseChecked(fd, errno);
  if (now.st_dev != old.st_dev || now.st_ino != old.st_ino || !S_ISREG(now.st_mode)) return CloseChecked(fd, EAGAIN);
  std::string before;
  if (const int error = ReadAll(fd, &before)) return CloseChecked(fd, error);

  const fs::path aside = FreeNameBeside(destination);
  int asideFd = -1;
  if (const int error = CreateWritten(aside, before, 0600, nullptr, &asideFd)) return CloseChecked(fd, error);
  if (const int error = CloseChecked(asideFd, 0)) {
    ::unlink(aside.c_str());
    return CloseChecked(fd, error);
  }

  int error =
      WriteAllAt(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0 ? 0 : errno;
  bool whole = !error;
  if (error)
    whole = WriteAllAt(fd, before) && ::ftruncate(fd, static_cast<off_t>(before.size())) == 0 && ::fsync(fd) == 0;
  error = CloseChecked(fd, error);
  if (whole) ::unlink(aside.c_str());
  return error;
}

}  // namespace

int ReplaceFileThroughTemporary(const fs::path& destination, const std::function<int(const fs::path&)>& write) {
  const fs::path temporary = FreeNameBeside(destination);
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
  if (::stat(destination.c_str(), &old) != 0) {
    // A new file: the usual mode, from the umask (or the folder's default ACL).
    return ReplaceFileThroughTemporary(destination, [&](const fs::path& temporary) {
      int error = WriteNewFile(temporary, bytes, created);
      if (!error && check) error = check(temporary);
      return error;
    });
  }
  // The new file is private until it has the old one's owner, group, mode,
  // ACL and attributes; only then does its name take the old one's place.
  bool inPlace = false;
  const int error = ReplaceFileThroughTemporary(destination, [&](const fs::path& temporary) {
    int fd = -1;
    int error = CreateWritten(temporary, bytes, 0600, created, &fd);
    if (error) return error;
    if (check) error = check(temporary);
    if (!error) error = detail::GiveOwnerOf(fd, old);
    // A file with several names keeps the rename: the other names keep the
    // old content, and the new file is this writer's.
    if (error == EPERM && old.st_nlink == 1) inPlace = true;
    if (error == EPERM && old.st_nlink > 1) error = 0;
    if (!error) error = detail::GiveAccessOf(fd, destination.c_str(), old);
    error = CloseChecked(fd, error);
    if (error) ::unlink(temporary.c_str());
    return error;
  });
  if (inPlace) return WriteInPlace(destination, bytes, old);
  return error;
}

int ReplaceOwnFile(const fs::path& destination, std::string_view bytes, mode_t mode, bool* created) {
  return ReplaceFileThroughTemporary(destination, [&](const fs::path& temporary) {
    int fd = -1;
    int error = CreateWritten(temporary, bytes, 0600, created, &fd);
    if (error) return error;
    if (::fchmod(fd, mode & 0777) != 0) error = errno;
    error = CloseChecked(fd, error);
    if (error) ::unlink(temporary.c_str());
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
