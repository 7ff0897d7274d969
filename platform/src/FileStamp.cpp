/*
 * StampOf records which file a path names, whether it exists, and its size, modification time and
 * change time in nanoseconds. The equality operator compares every field, the path included, so a
 * caller can tell whether a file it read before is still the same file in the same state.
 */
#include "FileStamp.h"

#include <tuple>

namespace kx::detail {
namespace {

// Seconds scaled to nanoseconds plus the nanosecond part: 2 s and 500 ns give 2000000500.
long long Nanoseconds(const timespec& time) { return time.tv_sec * 1000000000LL + time.tv_nsec; }

}  // namespace

bool FileStamp::operator==(const FileStamp& other) const {
  return std::tie(path, exists, device, inode, size, modified, changed) ==
         std::tie(other.path, other.exists, other.device, other.inode, other.size, other.modified, other.changed);
}

FileStamp StampOf(const char* path) {
  FileStamp stamp;
  // A null or empty path gives a stamp with an empty path. A stat failure keeps the path with
  // exists false, so the two cases compare unequal.
  if (!path || !*path) return stamp;
  stamp.path = path;
  struct stat info;
  if (::stat(path, &info) != 0) return stamp;
  stamp.exists = true;
  stamp.device = info.st_dev;
  stamp.inode = info.st_ino;
  stamp.size = info.st_size;
  stamp.modified = Nanoseconds(info.st_mtim);
  stamp.changed = Nanoseconds(info.st_ctim);
  return stamp;
}

}  // namespace kx::detail
