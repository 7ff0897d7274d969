#pragma once
// Who, besides the superuser, could change what a folder holds. The superuser's
// installer acts in a user's folders with the rights of the one user who could
// change the way there (KxWayChangers, KxFolderOwnerRights).
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <set>

struct KxChangers {
  std::set<uid_t> users;  // never the superuser
  bool anyone = false;    // every user could, or it could not be judged

  void Add(uid_t uid) {
    if (uid != 0) users.insert(uid);
  }
};

// Adds the users of group `gid` as the user database lists them: its members,
// and the users whose primary group it is.
void AddGroupMembers(gid_t gid, KxChangers* changers);

// Adds who could change what the folder at `path` holds (`info`, its lstat):
// its owner, and whoever may write in it by its mode, its group or its access
// ACL. In a sticky folder the others may change only entries of their own,
// which count by their owner where they lie on a way.
void AddFolderChangers(const std::filesystem::path& path, const struct stat& info, KxChangers* changers);
