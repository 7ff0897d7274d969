#pragma once
// The superuser's installer acts in a user's folders with that user's
// rights. A user may make any folder of theirs a link; followed with the
// superuser's rights, one planted to another user's folder would have the
// installer replace and delete that user's files. With the user's rights a
// link leads only where the user could write anyway, and a link the user
// keeps to a folder of their own (a workspace moved to another disk) keeps
// working. The rights are this thread's file-system ids (fsuid, fsgid and
// groups), taken for the lifetime of the object: the package is read before
// and the program's folders are written after with the installer's own.
// A user's own run, or a folder of the superuser's, changes nothing.
#include <QString>

#include <sys/types.h>

#include <string>
#include <vector>

class KxFolderOwnerRights {
 public:
  // For the user's folder `folder` below `top`, the user's application-data
  // folder as the shell names it: the rights of the first owner other than
  // the superuser met from `top` down to `folder`, links included (a link
  // the user put at any of these names is the user's).
  KxFolderOwnerRights(const QString& top, const QString& folder);
  ~KxFolderOwnerRights();
  KxFolderOwnerRights(const KxFolderOwnerRights&) = delete;
  KxFolderOwnerRights& operator=(const KxFolderOwnerRights&) = delete;

  // False when the owner's rights were needed but could not be taken: then
  // nothing may be done in the user's folders. Why() tells the reason.
  bool Held() const { return why_.empty(); }
  const std::string& Why() const { return why_; }
  // True when the run acts for another user than the one it runs as.
  bool ForAnotherUser() const { return forAnotherUser_; }

 private:
  bool Take(uid_t uid, gid_t folderGroup);

  bool forAnotherUser_ = false;
  bool switched_ = false;
  uid_t ownUid_ = 0;
  gid_t ownGid_ = 0;
  std::vector<gid_t> ownGroups_;
  std::string why_;
};
