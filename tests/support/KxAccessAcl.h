#pragma once
// A POSIX access ACL in the kernel's own form, for tests that grant a user
// rights a file's or folder's mode does not show.
#include <sys/types.h>

#include <string>

namespace kxtest {

// The value of "system.posix_acl_access" granting `uid` what the owner has
// (`ownerAndUser`, rwx bits; the mask is the same), and the owning group and
// others `groupAndOthers`.
std::string AccessAclGranting(uid_t uid, unsigned ownerAndUser, unsigned groupAndOthers);

}  // namespace kxtest
