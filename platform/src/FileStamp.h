#pragma once
// What a table file of the stand-ins looks like from outside (which file,
// its size and times), so that a reading of it can be reused while the file
// stays the same instead of being read again for every call.
#include <sys/stat.h>

#include <string>

namespace kx::detail {

struct FileStamp {
  std::string path;  // as named by its variable; empty when none is named
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long modified = 0;  // nanoseconds
  long long changed = 0;

  bool operator==(const FileStamp& other) const;
  bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

// The stamp of the file named by `path` (null or empty: no file).
FileStamp StampOf(const char* path);

}  // namespace kx::detail
