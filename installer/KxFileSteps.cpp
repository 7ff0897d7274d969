#include "KxFileSteps.h"

#include "KxInstallerPaths.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

bool CopyFileReplacing(const QString& source, const QString& destination) {
  const fs::path to = KxInstallerPaths::Native(destination);
  std::error_code ec;
  // A folder that cannot be made shows as a failed copy below.
  fs::create_directories(to.parent_path(), ec);

  static std::atomic<unsigned> serial{0};
  fs::path temporary = to;
  temporary += ".kxcopy-" + std::to_string(getpid()) + "-" + std::to_string(serial++);
  ec.clear();
  if (!fs::copy_file(KxInstallerPaths::Native(source), temporary, fs::copy_options::overwrite_existing, ec) || ec) {
    fs::remove(temporary, ec);
    return false;
  }
  fs::rename(temporary, to, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return false;
  }
  return true;
}

bool RemoveDirIfPresent(const QString& folder) {
  const fs::path path = KxInstallerPaths::Native(folder);
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) return true;
  fs::remove_all(path, ec);
  return !ec && !fs::exists(fs::symlink_status(path, ec));
}

bool RemoveFileIfPresent(const QString& file) {
  const fs::path path = KxInstallerPaths::Native(file);
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) return true;
  fs::remove(path, ec);
  return !ec && !fs::exists(fs::symlink_status(path, ec));
}
