#include "FileIdentity.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace kx::detail {
namespace {

constexpr const char* kAccessAcl = "system.posix_acl_access";

bool Unsupported(int error) { return error == ENOTSUP || error == EOPNOTSUPP; }

// The attribute's value; false when it cannot be read (gone, or not ours to read).
bool ReadAttribute(const char* path, const char* name, std::string* value) {
  for (int tries = 0; tries < 3; ++tries) {
    const ssize_t size = ::getxattr(path, name, nullptr, 0);
    if (size < 0) return false;
    value->assign(static_cast<size_t>(size), '\0');
    const ssize_t read = ::getxattr(path, name, value->data(), value->size());
    if (read >= 0) {
      value->resize(static_cast<size_t>(read));
      return true;
    }
    if (errno != ERANGE) return false;  // ERANGE: it grew in between
  }
  return false;
}

// The names of the file's attributes, or the errno.
int AttributeNames(const char* path, std::vector<std::string>* names) {
  std::vector<char> list;
  ssize_t size = -1;
  for (int tries = 0; tries < 3 && size < 0; ++tries) {
    const ssize_t needed = ::listxattr(path, nullptr, 0);
    if (needed < 0) return Unsupported(errno) ? 0 : errno;
    list.resize(static_cast<size_t>(needed));
    size = needed == 0 ? 0 : ::listxattr(path, list.data(), list.size());
    if (size < 0 && errno != ERANGE) return Unsupported(errno) ? 0 : errno;
  }
  if (size < 0) return ERANGE;
  for (ssize_t at = 0; at < size;) {
    names->emplace_back(list.data() + at);
    at += static_cast<ssize_t>(names->back().size()) + 1;
  }
  return 0;
}

bool MustTake(const std::string& name) { return name == kAccessAcl || name.rfind("user.", 0) == 0; }

// Gives the file open at `fd` the attribute `name` of the file at `oldPath`:
// 0, or the errno when it must take. `given`, when asked, tells whether it
// was set.
int GiveAttribute(int fd, const char* oldPath, const std::string& name, bool* given = nullptr) {
  std::string value;
  if (!ReadAttribute(oldPath, name.c_str(), &value)) return MustTake(name) && errno != ENODATA ? errno : 0;
  if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0) return MustTake(name) ? errno : 0;
  if (given) *given = true;
  return 0;
}

}  // namespace

int GiveOwnerOf(int fd, const struct stat& old) { return ::fchown(fd, old.st_uid, old.st_gid) == 0 ? 0 : errno; }

int GiveAccessOf(int fd, const char* oldPath, const struct stat& old) {
  // A default ACL of the folder may have given the new file an ACL the old
  // one does not have.
  if (::fremovexattr(fd, kAccessAcl) != 0 && errno != ENODATA && !Unsupported(errno)) return errno;
  std::vector<std::string> names;
  if (const int error = AttributeNames(oldPath, &names)) return error;
  // The old ACL goes on while the file is still private, before the mode:
  // with an ACL the mode's group bits are its mask, so the old mode alone
  // would open the file to a group the ACL shuts out. Putting the ACL sets
  // the permission bits from it; the mode then adds only what it holds
  // beyond them (set-id, sticky).
  mode_t mode = old.st_mode & 07777;
  const auto acl = std::find(names.begin(), names.end(), kAccessAcl);
  if (acl != names.end()) {
    bool given = false;
    if (const int error = GiveAttribute(fd, oldPath, *acl, &given)) return error;
    names.erase(acl);
    struct stat now;
    if (given && ::fstat(fd, &now) != 0) return errno;
    if (given) mode = (mode & 07000) | (now.st_mode & 0777);
  }
  if (::fchmod(fd, mode) != 0) return errno;
  for (const std::string& name : names)
    if (const int error = GiveAttribute(fd, oldPath, name)) return error;
  return 0;
}

}  // namespace kx::detail
