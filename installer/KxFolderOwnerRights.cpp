#include "KxFolderOwnerRights.h"

#include "KxInstallerPaths.h"
#include "KxWayChangers.h"

#include <grp.h>
#include <pwd.h>
#include <sys/fsuid.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

// glibc's setgroups changes every thread's groups; the system call itself
// changes only this thread's, as setfsuid and setfsgid do.
int SetThreadGroups(const std::vector<gid_t>& groups) {
  return static_cast<int>(::syscall(SYS_setgroups, groups.size(), groups.data()));
}

// The id the kernel shows for one it cannot map: no user's and no group's.
unsigned OverflowId(const char* file) {
  unsigned id = 65534;
  std::ifstream(file) >> id;
  return id;
}

struct Ids {
  uid_t uid = 0;
  gid_t gid = 0;
  std::vector<gid_t> groups;
};

Ids NoUsersIds() {
  return {static_cast<uid_t>(OverflowId("/proc/sys/kernel/overflowuid")),
          static_cast<gid_t>(OverflowId("/proc/sys/kernel/overflowgid")),
          {}};
}

// The user's primary group and groups from the user database. A user it does
// not know is shown to be in no group: the group of a folder of theirs may
// have been left by whoever made it (the superuser's 0), so it proves nothing;
// that user gets the overflow group, which grants nothing.
Ids UsersIds(uid_t uid) {
  Ids ids = NoUsersIds();
  ids.uid = uid;
  struct passwd entry;
  struct passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return ids;
  ids.gid = entry.pw_gid;
  int count = 64;
  ids.groups.assign(static_cast<size_t>(count), 0);
  if (::getgrouplist(entry.pw_name, entry.pw_gid, ids.groups.data(), &count) < 0) {
    ids.groups.assign(static_cast<size_t>(count), 0);
    if (::getgrouplist(entry.pw_name, entry.pw_gid, ids.groups.data(), &count) < 0) count = 0;
  }
  ids.groups.resize(static_cast<size_t>(count));
  if (ids.groups.empty()) ids.groups = {entry.pw_gid};
  return ids;
}

}  // namespace

KxFolderOwnerRights::KxFolderOwnerRights(std::initializer_list<Way> ways) {
  if (::geteuid() != 0) return;  // a user's own rights already
  KxChangers changers;
  for (const Way& way : ways) AddWayChangers(KxInstallerPaths::Native(way.path), way.followLast, &changers);
  if (!changers.anyone && changers.users.empty()) return;
  const Ids ids = !changers.anyone && changers.users.size() == 1 ? UsersIds(*changers.users.begin()) : NoUsersIds();
  forAnotherUser_ = true;
  if (!Take(ids.uid, ids.gid, ids.groups)) why_ = std::strerror(EPERM);
}

bool KxFolderOwnerRights::Take(uid_t uid, gid_t gid, const std::vector<gid_t>& groups) {
  const int count = ::getgroups(0, nullptr);
  if (count < 0) return false;
  ownGroups_.assign(static_cast<size_t>(count), 0);
  if (::getgroups(count, ownGroups_.data()) != count) return false;
  if (SetThreadGroups(groups) != 0) return false;
  ownGid_ = static_cast<gid_t>(::setfsgid(gid));
  ownUid_ = static_cast<uid_t>(::setfsuid(uid));
  switched_ = true;
  // Both calls answer with the old id whatever happened; asking with an
  // invalid id shows the one in force.
  return static_cast<gid_t>(::setfsgid(static_cast<gid_t>(-1))) == gid &&
         static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1))) == uid;
}

KxFolderOwnerRights::~KxFolderOwnerRights() {
  if (!switched_) return;
  ::setfsuid(ownUid_);
  ::setfsgid(ownGid_);
  SetThreadGroups(ownGroups_);
}
