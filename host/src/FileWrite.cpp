// Writing a file the way a save must: beside the old one, read back when
// asked, then renamed over it; links followed, permissions kept, and the
// cause of a failure (a full disk above all) reported as such.
#include "DocumentFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kxhost::detail {
namespace {

constexpr HRESULT kDiskFull = static_cast<HRESULT>(0x80070070L);     // HRESULT_FROM_WIN32(ERROR_DISK_FULL)
constexpr HRESULT kFileTooLarge = static_cast<HRESULT>(0x800700DFL);  // HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE)

std::string directoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a path names once its symbolic links are followed (the path
// itself when it is no link); saving replaces that file and keeps the link.
std::string linkTarget(const std::string& path, const GUID& iid) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info;
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t n = ::readlink(current.c_str(), buffer.data(), buffer.size() - 1);
    if (n < 0) throw fileError(errno, path, iid);
    std::string target(buffer.data(), static_cast<size_t>(n));
    if (target.empty()) return current;
    current = target.front() == '/' ? target : directoryOf(current) + "/" + target;
  }
  throw fileError(ELOOP, path, iid);
}

// A file that is there must be one the user may write, as on Windows, where
// a read-only file is not replaced: a file without its owner's write
// permission (the read-only attribute, which binds an administrator too), or
// one this user may not write (another's), stays as it is. Only a regular
// file is replaced: a folder, a device or a pipe in its place is not a
// document. A missing file is the folder's to allow.
void requireReplaceable(const std::string& target, const std::string& path, const GUID& iid) {
  struct stat info;
  if (::stat(target.c_str(), &info) != 0) return;
  if (!S_ISREG(info.st_mode))
    throw kx::HostError(E_ACCESSDENIED, iid, fromUtf8(path) + L": the file cannot be written: it is not a file");
  if (!(info.st_mode & S_IWUSR))
    throw kx::HostError(E_ACCESSDENIED, iid, fromUtf8(path) + L": the file cannot be written: it is read-only");
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) throw fileError(errno, path, iid);
}

bool writeAll(int fd, const std::string& data) {
  size_t written = 0;
  while (written < data.size()) {
    const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    written += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

kx::HostError fileError(int error, const std::string& path, const GUID& iid) {
  // A full disk (or a size limit) is its own error; every other cause stays
  // "access denied", as callers know it, with the system's reason in the
  // description.
  HRESULT hr = E_ACCESSDENIED;
  if (error == ENOSPC || error == EDQUOT) hr = kDiskFull;
  if (error == EFBIG) hr = kFileTooLarge;
  return kx::HostError(hr, iid, fromUtf8(path) + L": the file cannot be written: " + fromUtf8(std::strerror(error)));
}

void writeFileAtomically(const std::string& path, const std::string& data, const GUID& iid,
                         const std::function<void(const std::string&)>& verify) {
  const std::string target = linkTarget(path, iid);
  requireReplaceable(target, path, iid);
  std::string tmpl = target + ".kxtmp-XXXXXX";
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) throw fileError(errno, path, iid);
  const std::string temp(name.data());
  auto fail = [&](int error) {
    ::unlink(temp.c_str());
    return fileError(error, path, iid);
  };

  // An existing file keeps its permissions; a new one gets the usual ones
  // (mkstemp makes it private).
  struct stat old;
  mode_t mode;
  if (::stat(target.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  int error = 0;
  if (::fchmod(fd, mode) != 0 || !writeAll(fd, data) || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && !error) error = errno;
  if (error) throw fail(error);
  if (verify) {
    try {
      verify(temp);
    } catch (...) {
      ::unlink(temp.c_str());
      throw;
    }
  }
  if (std::rename(temp.c_str(), target.c_str()) != 0) throw fail(errno);
}

}  // namespace kxhost::detail
