/*
 * Makes each kind of object a writer might find at a path, and describes a file's ownership, mode,
 * ACL and user attributes as one string that tests compare before and after a write. MakeStanding
 * picks a maker per enum value and returns false, without failing, when a row needs the superuser
 * and the process is not one. The file maker, the device maker and the link maker are combined:
 * link rows first make their target at `other`. KxFileIdentity reads extended attributes through
 * the same two-call size-then-read pattern that Attribute uses.
 */
#include "KxStandingFiles.h"

#include "KxAccessAcl.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace kxtest {
namespace {

bool IsSuperuser() { return ::geteuid() == 0; }

bool MakeDevice(const std::string& path) {
  // Only the superuser may create a character device. Major 1, minor 3 are the numbers given for
  // it in the header.
  return IsSuperuser() && ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
}

bool MakeLink(const std::string& path, const std::string& target) {
  return ::symlink(target.c_str(), path.c_str()) == 0;
}

std::string Attribute(const std::string& path, const std::string& name) {
  // The first call asks only for the size. A missing attribute or any error gives an empty string,
  // which KxFileIdentity shows as "none".
  const ssize_t size = ::getxattr(path.c_str(), name.c_str(), nullptr, 0);
  if (size < 0) return std::string();
  std::string value(static_cast<size_t>(size), '\0');
  const ssize_t read = ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
  // The value may change between the two calls, so the string is cut to what the second call read,
  // or to nothing on failure.
  value.resize(read < 0 ? 0 : static_cast<size_t>(read));
  return value;
}

// Each byte becomes two lowercase hex digits. For example, byte 200 gives digits[12] and
// digits[8], so "c8".
std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

}  // namespace

const char* KxStandingName(KxStanding what) {
  switch (what) {
    case KxStanding::kReadOnlyFile: return "read-only file";
    case KxStanding::kNamedPipe: return "named pipe";
    case KxStanding::kFolder: return "folder";
    case KxStanding::kDevice: return "device node";
    case KxStanding::kLinkToReadOnlyFile: return "link to a read-only file";
    case KxStanding::kLinkToUsersFile: return "link to the user's file";
    case KxStanding::kDanglingLink: return "dangling link";
    case KxStanding::kLinkToDevice: return "link to a device node";
    case KxStanding::kOtherOwner: return "another user's private file";
    case KxStanding::kOtherGroup: return "a file of another group";
    case KxStanding::kAccessEntry: return "a private file with an access entry for another user";
    case KxStanding::kUserAttribute: return "a file with an extended attribute";
    case KxStanding::kStickyFolderLink: return "another user's link in a sticky shared folder";
  }
  // Reached only for a value outside the listed enumerators.
  return "?";
}

bool MakeFileWithMode(const std::string& path, std::string_view bytes, mode_t mode) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // The stream is closed even when the write fell short. chmod runs last, so the exact mode is set
  // regardless of the umask, and 0444 never blocks the write.
  return std::fclose(out) == 0 && written && ::chmod(path.c_str(), mode) == 0;
}

bool MakeStanding(KxStanding what, const std::string& path, const std::string& other, std::string_view bytes) {
  switch (what) {
    case KxStanding::kReadOnlyFile: return MakeFileWithMode(path, bytes, 0444);
    case KxStanding::kNamedPipe: return ::mkfifo(path.c_str(), 0644) == 0;
    case KxStanding::kFolder:
      // The folder is not empty, so a writer that removes it must deal with its contents.
      return ::mkdir(path.c_str(), 0755) == 0 && MakeFileWithMode(path + "/inside", "kept", 0644);
    case KxStanding::kDevice: return MakeDevice(path);
    case KxStanding::kLinkToReadOnlyFile: return MakeFileWithMode(other, bytes, 0444) && MakeLink(path, other);
    case KxStanding::kLinkToUsersFile: return MakeFileWithMode(other, bytes, 0644) && MakeLink(path, other);
    case KxStanding::kDanglingLink: return MakeLink(path, other);
    case KxStanding::kLinkToDevice: return MakeDevice(other) && MakeLink(path, other);
    case KxStanding::kOtherOwner:
      // chown needs the superuser. IsSuperuser is checked first so that nothing is created when
      // the row is skipped.
      return IsSuperuser() && MakeFileWithMode(path, bytes, 0600) && ::chown(path.c_str(), kOtherUid, kOtherGid) == 0;
    case KxStanding::kOtherGroup:
      return IsSuperuser() && MakeFileWithMode(path, bytes, 0664) && ::chown(path.c_str(), kOtherUid, kSharedGid) == 0;
    case KxStanding::kAccessEntry: {
      const std::string acl = AccessAclGranting(kOtherUid, 06, 0);
      // The ACL is written as the raw system.posix_acl_access attribute, in the bytes
      // AccessAclGranting builds.
      return MakeFileWithMode(path, bytes, 0600) &&
             ::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
    }
    case KxStanding::kUserAttribute:
      return MakeFileWithMode(path, bytes, 0644) && ::setxattr(path.c_str(), "user.kx.note", "kept", 4, 0) == 0;
    case KxStanding::kStickyFolderLink: {
      const std::string folder = fs::path(path).parent_path().string();
      // The parent folder becomes world-writable and sticky. lchown gives the link itself, not its
      // target, to kOtherUid.
      return IsSuperuser() && ::chmod(folder.c_str(), 01777) == 0 && MakeFileWithMode(other, bytes, 0644) &&
             MakeLink(path, other) && ::lchown(path.c_str(), kOtherUid, kOtherGid) == 0;
    }
  }
  return false;
}

std::string KxFileIdentity(const std::string& path) {
  struct stat info;
  // stat follows links, so a dangling link also reads "gone".
  if (::stat(path.c_str(), &info) != 0) return "gone";
  char head[64];
  // For example, uid 1000, gid 1001 and mode 0664 give "1000:1001 0664".
  std::snprintf(head, sizeof head, "%u:%u %04o", static_cast<unsigned>(info.st_uid), static_cast<unsigned>(info.st_gid),
                static_cast<unsigned>(info.st_mode & 07777));
  std::string identity = head;
  const std::string acl = Attribute(path, "system.posix_acl_access");
  identity += " acl=" + (acl.empty() ? std::string("none") : Hex(acl));
  std::vector<std::string> names;
  // Size probe. A negative result counts as no attributes.
  std::vector<char> list(static_cast<size_t>(std::max<ssize_t>(::listxattr(path.c_str(), nullptr, 0), 0)));
  const ssize_t size = list.empty() ? 0 : ::listxattr(path.c_str(), list.data(), list.size());
  // The list is a run of NUL-terminated names. Only user.* names are kept, and they are sorted so
  // that listing order cannot change the result.
  for (ssize_t at = 0; at < size;) {
    const std::string name(list.data() + at);
    at += static_cast<ssize_t>(name.size()) + 1;
    if (name.rfind("user.", 0) == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) identity += " " + name + "=" + Attribute(path, name);
  return identity;
}

}  // namespace kxtest
