#include "KxFolderOwnerRights.h"

#include "KxInstallerPaths.h"

#include <grp.h>
#include <pwd.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// glibc's setgroups changes every thread's groups; the system call itself
// changes only this thread's, as setfsuid and setfsgid do.
int SetThreadGroups(const std::vector<gid_t>& groups) {
  return static_cast<int>(::syscall(SYS_setgroups, groups.size(), groups.data()));
}

// The user's primary group and groups from the user database; a user it does
// not know has only the group of the folder.
void GroupsOf(uid_t uid, gid_t folderGroup, gid_t* primary, std::vector<gid_t>* groups) {
  *primary = folderGroup;
  *groups = {folderGroup};
  struct passwd entry;
  struct passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return;
  *primary = entry.pw_gid;
  int count = 64;
  groups->assign(static_cast<size_t>(count), 0);
  if (::getgrouplist(entry.pw_name, entry.pw_gid, groups->data(), &count) < 0) {
    groups->assign(static_cast<size_t>(count), 0);
    if (::getgrouplist(entry.pw_name, entry.pw_gid, groups->data(), &count) < 0) count = 0;
  }
  groups->resize(static_cast<size_t>(count));
  if (groups->empty()) *groups = {entry.pw_gid};
}

}  // namespace

KxFolderOwnerRights::KxFolderOwnerRights(const QString& top, const QString& folder) {
  if (::geteuid() != 0) return;  // a user's own rights already
  const fs::path from = KxInstallerPaths::Native(top);
  const fs::path relative = KxInstallerPaths::Native(folder).lexically_relative(from);
  // Whoever owns a link or a folder on the way decides what lies below it:
  // the first one not the superuser's gives the rights.
  fs::path path = from;
  auto name = relative.begin();
  for (;;) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) {
      if (path != from) return;  // nothing further to act in
      forAnotherUser_ = true;
      why_ = std::strerror(errno);
      return;
    }
    if (S_ISLNK(info.st_mode) && info.st_uid == 0 && ::stat(path.c_str(), &info) != 0) return;
    if (info.st_uid != 0) {
      forAnotherUser_ = true;
      if (!Take(info.st_uid, info.st_gid)) why_ = std::strerror(EPERM);
      return;
    }
    if (relative.empty() || *relative.begin() == ".." || name == relative.end()) return;
    path /= *name++;
  }
}

bool KxFolderOwnerRights::Take(uid_t uid, gid_t folderGroup) {
  gid_t primary = 0;
  std::vector<gid_t> groups;
  GroupsOf(uid, folderGroup, &primary, &groups);
  const int count = ::getgroups(0, nullptr);
  if (count < 0) return false;
  ownGroups_.assign(static_cast<size_t>(count), 0);
  if (::getgroups(count, ownGroups_.data()) != count) return false;
  if (SetThreadGroups(groups) != 0) return false;
  ownGid_ = static_cast<gid_t>(::setfsgid(primary));
  ownUid_ = static_cast<uid_t>(::setfsuid(uid));
  switched_ = true;
  // Both calls answer with the old id whatever happened; asking with an
  // invalid id shows the one in force.
  return static_cast<gid_t>(::setfsgid(static_cast<gid_t>(-1))) == primary &&
         static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1))) == uid;
}

KxFolderOwnerRights::~KxFolderOwnerRights() {
  if (!switched_) return;
  ::setfsuid(ownUid_);
  ::setfsgid(ownGid_);
  SetThreadGroups(ownGroups_);
}
