#include "KxFileSteps.h"

#include "KxInstallerPaths.h"
#include "KxPackageFile.h"

#include <kxplatform/NameReplace.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The plug-in's own files and folders go on uninstall; a link among them is
// removed itself, never followed: remove and remove_all do not follow links,
// and remove_all walks a folder through its open descriptors, so a folder
// swapped for a link meanwhile is not entered.
bool RemoveIfPresent(const QString& path, bool withContents) {
  const fs::path native = KxInstallerPaths::Native(path);
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(native, ec))) return true;
  if (withContents)
    fs::remove_all(native, ec);
  else
    fs::remove(native, ec);
  return !ec && !fs::exists(fs::symlink_status(native, ec));
}

}  // namespace

bool CopyFileReplacing(const QString& source, const QString& destination) {
  const fs::path to = KxInstallerPaths::Native(destination);
  std::error_code ec;
  // A folder that cannot be made shows as a failed copy below.
  fs::create_directories(to.parent_path(), ec);
  // The installer's own file: its name is replaced, a link there included
  // (the link's target is never opened); a read-only file, another user's or
  // anything that is no file stays as it is.
  return kx::ReplaceNameWithCopyOf(to, KxInstallerPaths::Native(source)).empty();
}

std::string CopyFileReplacing(const KxPackageFile& source, const QString& destination) {
  if (source.Descriptor() < 0) return source.Why();
  const fs::path to = KxInstallerPaths::Native(destination);
  std::error_code ec;
  fs::create_directories(to.parent_path(), ec);
  const int folder = ::open(to.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return std::strerror(errno);
  const std::string refusal = kx::ReplaceNameWithCopyOf(folder, to.filename().string(), source.Descriptor());
  ::close(folder);
  return refusal;
}

bool RemoveDirIfPresent(const QString& folder) { return RemoveIfPresent(folder, true); }

bool RemoveFileIfPresent(const QString& file) { return RemoveIfPresent(file, false); }
