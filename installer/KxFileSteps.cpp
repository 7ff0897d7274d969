#include "KxFileSteps.h"

#include "KxInstallerPaths.h"

#include <kxplatform/FileReplace.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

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
  const fs::path from = KxInstallerPaths::Native(source);
  return kx::ReplaceFileThroughTemporary(to, [&from](const fs::path& temporary) {
           std::error_code copyError;
           fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, copyError);
           return copyError ? copyError.value() : 0;
         }) == 0;
}

bool RemoveDirIfPresent(const QString& folder) { return RemoveIfPresent(folder, true); }

bool RemoveFileIfPresent(const QString& file) { return RemoveIfPresent(file, false); }
