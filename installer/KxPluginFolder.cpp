#include "KxPluginFolder.h"

#include "KxInstallerPaths.h"
#include "KxPackageFile.h"

#include <fcntl.h>
#include <kxplatform/NameReplace.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

int OpenFolderAt(int parent, const char* name) {
  return ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The folder `name` in `parent`, made when missing. A link there is removed
// and a folder made in its place; a file is left as it is and gives -1.
int OpenOrMakeOwnFolderAt(int parent, const char* name) {
  const int folder = OpenFolderAt(parent, name);
  if (folder >= 0) return folder;
  const int refused = errno;
  struct stat there;
  const bool standing = ::fstatat(parent, name, &there, AT_SYMLINK_NOFOLLOW) == 0;
  if (standing && !S_ISLNK(there.st_mode)) {
    errno = refused;
    return -1;
  }
  if (standing && ::unlinkat(parent, name, 0) != 0) return -1;
  // One try: a link planted again meanwhile fails the open below.
  if (::mkdirat(parent, name, 0777) != 0 && errno != EEXIST) return -1;
  return OpenFolderAt(parent, name);
}

}  // namespace

KxPluginFolder::KxPluginFolder(const QString& folder) {
  const fs::path path = KxInstallerPaths::Native(folder);
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);  // a failure shows at the open
  const int parent = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parent < 0) {
    error_ = errno;
    return;
  }
  folder_ = OpenOrMakeOwnFolderAt(parent, path.filename().c_str());
  if (folder_ < 0) error_ = errno;
  ::close(parent);
}

KxPluginFolder::~KxPluginFolder() {
  if (folder_ >= 0) ::close(folder_);
}

bool KxPluginFolder::CopyIn(const QString& source, const char* name) const {
  return IsOpen() && kx::ReplaceNameWithCopyOf(folder_, name, KxInstallerPaths::Native(source)).empty();
}

std::string KxPluginFolder::CopyIn(const KxPackageFile& source, const char* name) const {
  if (!IsOpen()) return std::strerror(error_);
  if (source.Descriptor() < 0) return source.Why();
  return kx::ReplaceNameWithCopyOf(folder_, name, source.Descriptor());
}

bool KxPluginFolder::MakeEmptyFileUnlessPresent(const char* name) const {
  if (!IsOpen()) return false;
  struct stat there;
  if (::fstatat(folder_, name, &there, 0) == 0) return true;
  // O_EXCL: a dangling link at the name is not followed either.
  const int file = ::openat(folder_, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  return file >= 0 && ::close(file) == 0;
}
