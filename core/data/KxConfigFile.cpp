#include "KxConfigFile.h"

#include "KxFileReplace.h"

#include <google/protobuf/message_lite.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Reads a regular file of at most maxBytes. The path is looked at before it
// is opened (a named pipe would block the open, a device may act on it), and
// the opened file again, in case the path was swapped in between.
bool ReadWholeFile(const std::string& path, size_t maxBytes, std::string* bytes) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<unsigned long long>(info.st_size) > maxBytes)
    return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  bool ok =
      ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<unsigned long long>(info.st_size) <= maxBytes;
  if (ok) bytes->reserve(static_cast<size_t>(info.st_size));
  std::vector<char> buffer(size_t(64) << 10);
  while (ok) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;  // an I/O error
      break;
    }
    // A file that grows while it is read stops at the limit too.
    if (static_cast<size_t>(n) > maxBytes - bytes->size()) {
      ok = false;
      break;
    }
    bytes->append(buffer.data(), static_cast<size_t>(n));
  }
  ::close(fd);
  return ok;
}

}  // namespace

bool PathExists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

bool IsRegularFile(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

KxFileReadResult ReadMessageFile(const std::string& path, google::protobuf::MessageLite* message, size_t maxBytes) {
  if (!PathExists(path)) return KxFileReadResult::Missing;
  std::string bytes;
  if (!ReadWholeFile(path, maxBytes, &bytes)) return KxFileReadResult::OpenFailed;
  if (!message->ParsePartialFromString(bytes)) return KxFileReadResult::Damaged;
  return message->IsInitialized() ? KxFileReadResult::Parsed : KxFileReadResult::Incomplete;
}

KxFileWriteResult WriteMessageFile(const std::string& path, const google::protobuf::MessageLite& message) {
  std::string bytes;
  if (!message.SerializePartialToString(&bytes)) return KxFileWriteResult::SerializeFailed;
  switch (ReplaceFileContents(path, bytes)) {
    case KxReplaceResult::Replaced: return KxFileWriteResult::Written;
    case KxReplaceResult::NotWritable:
    case KxReplaceResult::NotCreated: return KxFileWriteResult::OpenFailed;
    case KxReplaceResult::WriteFailed: break;
  }
  return KxFileWriteResult::SerializeFailed;
}
