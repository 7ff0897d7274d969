#pragma once
// Who may do what with a file (owner, group, mode, access ACL, extended
// attributes), handed from the file a save replaces to the one that takes
// its place, through the new file's descriptor.
#include <sys/stat.h>

namespace kx::detail {

// Gives the file open at `fd` the owner and group of `old`. 0, or the errno
// (EPERM: this writer may not give them).
int GiveOwnerOf(int fd, const struct stat& old);

// Gives the file open at `fd` the mode, access ACL and extended attributes
// of the file at `oldPath` (whose status is `old`). The mode, the ACL and
// user attributes must take (the errno otherwise); attributes of other
// namespaces that this writer may not read or set are passed over.
// No step leaves the file granting anyone more than the old one does.
int GiveAccessOf(int fd, const char* oldPath, const struct stat& old);

}  // namespace kx::detail
