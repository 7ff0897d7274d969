#pragma once
// The superuser's installer acts in a user's folders with that user's
// rights. A user may make any folder of theirs a link, or put one in a folder
// they may write in; followed with the superuser's rights, one planted to
// another user's folder would have the installer replace and delete that
// user's files. With the rights of the one user who could change the way, a
// link leads only where that user could write anyway, and a link the user
// keeps to a folder of their own (a workspace moved to another disk) keeps
// working. The rights are this thread's file-system ids (fsuid, fsgid and
// groups), taken for the lifetime of the object: the package is read before
// and the program's folders are written after with the installer's own.
// A user's own run, or a way only the superuser could change, changes nothing.
#include <QString>

#include <sys/types.h>

#include <initializer_list>
#include <string>
#include <vector>

class KxFolderOwnerRights {
 public:
  struct Way {
    QString path;     // in the installer's path form
    bool followLast;  // a link at the last name is followed (else replaced)
  };

  // Whoever besides the superuser could change one of `ways` (KxWayChangers)
  // decides: no one, the superuser's own rights; one user, that user's; more
  // than one, or every user, no user's (the kernel's overflow ids, which own
  // nothing and are in no group), so none of them is led into another's files.
  explicit KxFolderOwnerRights(std::initializer_list<Way> ways);
  ~KxFolderOwnerRights();
  KxFolderOwnerRights(const KxFolderOwnerRights&) = delete;
  KxFolderOwnerRights& operator=(const KxFolderOwnerRights&) = delete;

  // False when another user's rights were needed but could not be taken: then
  // nothing may be done in the user's folders. Why() tells the reason.
  bool Held() const { return why_.empty(); }
  const std::string& Why() const { return why_; }
  // True when the run acts for another user than the one it runs as.
  bool ForAnotherUser() const { return forAnotherUser_; }

 private:
  bool Take(uid_t uid, gid_t gid, const std::vector<gid_t>& groups);

  bool forAnotherUser_ = false;
  bool switched_ = false;
  uid_t ownUid_ = 0;
  gid_t ownGid_ = 0;
  std::vector<gid_t> ownGroups_;
  std::string why_;
};
