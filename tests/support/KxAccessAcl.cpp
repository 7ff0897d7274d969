/*
 * Builds the value of a POSIX access ACL extended attribute: a four-byte version, then five
 * entries in tag order, each a two-byte tag, two-byte permissions and four-byte id, all written by
 * put least significant byte first.
 */
#include "KxAccessAcl.h"

#include <cstdint>

namespace kxtest {

std::string AccessAclGranting(uid_t uid, unsigned ownerAndUser, unsigned groupAndOthers) {
  std::string acl;
  const auto put = [&acl](uint64_t value, int bytes) {
    // Appends the low `bytes` bytes of value, least significant first; e.g. put(2, 4) appends 02
    // 00 00 00.
    for (int i = 0; i < bytes; ++i) acl.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  const uint32_t none = 0xFFFFFFFFu;
  put(2, 4);  // the version, then (tag, permissions, id) entries in tag order
  const struct {
    uint16_t tag;
    unsigned perm;
    uint32_t id;
  } entries[] = {{0x01, ownerAndUser, none},
                 {0x02, ownerAndUser, uid},
                 {0x04, groupAndOthers, none},
                 {0x10, ownerAndUser, none},
                 {0x20, groupAndOthers, none}};
  for (const auto& e : entries) {
    put(e.tag, 2);
    put(e.perm, 2);
    put(e.id, 4);
  }
  return acl;
}

}  // namespace kxtest
