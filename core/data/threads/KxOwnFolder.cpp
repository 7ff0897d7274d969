/*
 * Opens or makes a named folder inside an already open parent folder without following a link at
 * that name, and empties a folder of everything but its subfolders. KxOpenOwnFolder first tries a
 * plain no-follow open, and only on failure removes a link, makes the folder and opens again.
 * KxRemoveFilesIn lists through a duplicate descriptor, so the caller's descriptor stays open.
 */
#include "KxOwnFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

int OpenFolderAt(int parent, const std::string& name) {
  return ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

bool IsLinkAt(int parent, const std::string& name) {
  struct stat info;
  return ::fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
}

}  // namespace

int KxOpenOwnFolder(int parent, const std::string& name) {
  if (parent < 0) return -1;
  const int folder = OpenFolderAt(parent, name);
  if (folder >= 0) return folder;
  // One try: a link planted again meanwhile fails the open below.
  if (IsLinkAt(parent, name) && ::unlinkat(parent, name.c_str(), 0) != 0) return -1;
  // EEXIST is let through: when a file sits at the name, the open below fails instead.
  if (::mkdirat(parent, name.c_str(), 0777) != 0 && errno != EEXIST) return -1;
  return OpenFolderAt(parent, name);
}

void KxRemoveFilesIn(int folder) {
  // fdopendir takes over the descriptor and closedir closes it, so a duplicate is handed over and
  // the caller's folder stays usable.
  const int listed = ::dup(folder);
  if (listed < 0) return;
  DIR* entries = ::fdopendir(listed);
  if (!entries) {
    ::close(listed);
    return;
  }
  while (const dirent* entry = ::readdir(entries)) {
    struct stat info;
    // "." and ".." are folders, so they are skipped here too.
    if (::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(info.st_mode)) continue;
    ::unlinkat(folder, entry->d_name, 0);
  }
  ::closedir(entries);
}
