#include "FileIdentity.h"

#include <sys/xattr.h>
#include <unistd.h>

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

}  // namespace

int GiveOwnerOf(int fd, const struct stat& old) { return ::fchown(fd, old.st_uid, old.st_gid) == 0 ? 0 : errno; }

int GiveAccessOf(int fd, const char* oldPath, const struct stat& old) {
  // A default ACL of the folder may have given the new file an ACL the old
  // one does not have.
  if (::fremovexattr(fd, kAccessAcl) != 0 && errno != ENODATA && !Unsupported(errno)) return errno;
  if (::fchmod(fd, old.st_mode & 07777) != 0) return errno;
  std::vector<std::string> names;
  if (const int error = AttributeNames(oldPath, &names)) return error;
  for (const std::string& name : names) {
    std::string value;
    if (!ReadAttribute(oldPath, name.c_str(), &value)) {
      if (MustTake(name) && errno != ENODATA) return errno;
      continue;
    }
    if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0 && MustTake(name)) return errno;
  }
  return 0;
}

}  // namespace kx::detail
