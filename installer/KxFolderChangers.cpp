#include "KxFolderChangers.h"

#include <grp.h>
#include <pwd.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The access ACL as the kernel keeps it in "system.posix_acl_access": a
// version, then entries of tag, permissions and id, little-endian.
constexpr uint32_t kAclVersion = 2;
constexpr uint16_t kAclUser = 0x02;
constexpr uint16_t kAclGroupObject = 0x04;
constexpr uint16_t kAclGroup = 0x08;
constexpr uint16_t kAclMask = 0x10;
constexpr uint16_t kAclOther = 0x20;
constexpr uint16_t kAclWrite = 0x02;
constexpr size_t kAclHeaderBytes = 4;
constexpr size_t kAclEntryBytes = 8;

struct AclEntry {
  uint16_t tag = 0;
  uint16_t permissions = 0;
  uint32_t id = 0;
};

uint32_t LittleEndian(const unsigned char* bytes, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

// The folder's access ACL; false when it has none, or one that cannot be read.
bool ReadAccessAcl(const std::filesystem::path& path, std::vector<AclEntry>* entries, bool* unreadable) {
  std::vector<unsigned char> bytes(1024);
  ssize_t size = ::lgetxattr(path.c_str(), "system.posix_acl_access", bytes.data(), bytes.size());
  if (size < 0 && errno == ERANGE) {
    bytes.resize(
        static_cast<size_t>(std::max<ssize_t>(::lgetxattr(path.c_str(), "system.posix_acl_access", nullptr, 0), 0)));
    size = ::lgetxattr(path.c_str(), "system.posix_acl_access", bytes.data(), bytes.size());
  }
  if (size < 0) {
    *unreadable = errno != ENODATA && errno != ENOTSUP;
    return false;
  }
  const size_t length = static_cast<size_t>(size);
  if (length < kAclHeaderBytes || (length - kAclHeaderBytes) % kAclEntryBytes != 0 ||
      LittleEndian(bytes.data(), 4) != kAclVersion) {
    *unreadable = true;
    return false;
  }
  for (size_t at = kAclHeaderBytes; at < length; at += kAclEntryBytes) {
    entries->push_back({static_cast<uint16_t>(LittleEndian(&bytes[at], 2)),
                        static_cast<uint16_t>(LittleEndian(&bytes[at + 2], 2)), LittleEndian(&bytes[at + 4], 4)});
  }
  return true;
}

// Who the ACL lets write: a named user's, the owning group's and a named
// group's entries as far as the mask allows, and the others' entry.
void AddAclWriters(const std::vector<AclEntry>& entries, gid_t group, KxChangers* changers) {
  uint16_t mask = 0x7;
  for (const AclEntry& entry : entries)
    if (entry.tag == kAclMask) mask = entry.permissions;
  for (const AclEntry& entry : entries) {
    const bool writes = (entry.permissions & kAclWrite) != 0;
    const bool masked = (entry.permissions & mask & kAclWrite) != 0;
    if (entry.tag == kAclUser && masked) changers->Add(static_cast<uid_t>(entry.id));
    if (entry.tag == kAclGroupObject && masked) AddGroupMembers(group, changers);
    if (entry.tag == kAclGroup && masked) AddGroupMembers(static_cast<gid_t>(entry.id), changers);
    if (entry.tag == kAclOther && writes) changers->anyone = true;
  }
}

}  // namespace

void AddGroupMembers(gid_t gid, KxChangers* changers) {
  std::vector<char> buffer(1 << 16);
  struct group entry;
  struct group* found = nullptr;
  if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
    for (char** name = found->gr_mem; name && *name; ++name) {
      std::vector<char> userBuffer(16384);
      struct passwd user;
      struct passwd* member = nullptr;
      if (::getpwnam_r(*name, &user, userBuffer.data(), userBuffer.size(), &member) == 0 && member)
        changers->Add(member->pw_uid);
    }
  }
  // Primary groups are not listed among the members.
  ::setpwent();
  struct passwd user;
  struct passwd* next = nullptr;
  while (::getpwent_r(&user, buffer.data(), buffer.size(), &next) == 0 && next)
    if (next->pw_gid == gid) changers->Add(next->pw_uid);
  ::endpwent();
}

void AddFolderChangers(const std::filesystem::path& path, const struct stat& info, KxChangers* changers) {
  changers->Add(info.st_uid);  // the owner may change its mode, so it alone counts in full
  if (info.st_mode & S_ISVTX) return;
  std::vector<AclEntry> entries;
  bool unreadable = false;
  if (ReadAccessAcl(path, &entries, &unreadable)) {
    AddAclWriters(entries, info.st_gid, changers);
    return;
  }
  if (unreadable) changers->anyone = true;
  if (info.st_mode & S_IWGRP) AddGroupMembers(info.st_gid, changers);
  if (info.st_mode & S_IWOTH) changers->anyone = true;
}
