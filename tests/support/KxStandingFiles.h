#pragma once
// What stands at a path a writer is about to write, made the same way by
// every test of the write rule: a read-only file, a pipe, a folder, links, a
// scratch device, a file of another owner or group, with an access-control
// entry or an extended attribute, and a link planted in a sticky shared
// folder. Rows that need the superuser (a device, another owner) are not
// made without it: the maker says so and the test skips the row.
#include <sys/types.h>

#include <string>
#include <string_view>

namespace kxtest {

enum class KxStanding {
  kReadOnlyFile,        // `bytes`, mode 0444
  kNamedPipe,           // a FIFO, no writer
  kFolder,              // a folder holding "inside", which reads "kept"
  kDevice,              // a scratch character device (the null device's numbers); superuser only
  kLinkToReadOnlyFile,  // a link to `other`, a read-only file holding `bytes`
  kLinkToUsersFile,     // a link to `other`, the user's 0644 file holding `bytes`
  kDanglingLink,        // a link to `other`, which does not exist
  kLinkToDevice,        // a link to `other`, a scratch device; superuser only
  kOtherOwner,          // `bytes`, 0600, owned by kOtherUid:kOtherGid; superuser only
  kOtherGroup,          // `bytes`, 0664, owned by kOtherUid:kSharedGid; superuser only
  kAccessEntry,         // `bytes`, 0600 with an ACL granting kOtherUid rw
  kUserAttribute,       // `bytes`, 0644 with the attribute user.kx.note = "kept"
  kStickyFolderLink,    // the path's folder made 1777; `path` a link owned by kOtherUid to `other`, the
                        // writer's own 0644 file holding `bytes`; superuser only
};

// Numeric ids that need no entry in the user database.
constexpr uid_t kOtherUid = 1000;
constexpr gid_t kOtherGid = 1000;
constexpr gid_t kSharedGid = 1001;
constexpr uid_t kSecondUid = 1002;

// A short name for the row's trace.
const char* KxStandingName(KxStanding what);

// Makes `what` at `path` (`other` a name beside it for a link's target).
// False when it cannot be made here (the test skips the row).
bool MakeStanding(KxStanding what, const std::string& path, const std::string& other, std::string_view bytes);

// A regular file holding `bytes` with exactly `mode`.
bool MakeFileWithMode(const std::string& path, std::string_view bytes, mode_t mode);

// Who may do what with the file at `path` (links followed): owner, group,
// mode, access ACL and extended attributes, as one comparable line.
std::string KxFileIdentity(const std::string& path);

}  // namespace kxtest
