#include "KxConfigFile.h"

#include "KxFileReplace.h"

#include <google/protobuf/message_lite.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Why something at a path is no file to read, for the user.
std::string NotAFile(mode_t mode) {
  if (S_ISDIR(mode)) return "它是文件夹, 不是文件";
  if (S_ISFIFO(mode)) return "它是管道, 不是文件";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "它是设备, 不是文件";
  return "它不是普通文件";
}

std::string TooLarge(size_t maxBytes) {
  return "文件大于" + std::to_string(maxBytes >> 20) + " MB, 超过插件读取的上限";
}

// Reads a regular file of at most maxBytes. The path is looked at before it
// is opened (a named pipe would block the open, a device may act on it), and
// the opened file again, in case the path was swapped in between. False with
// the reason when it cannot be read in full.
bool ReadWholeFile(const std::string& path, size_t maxBytes, std::string* bytes, std::string* reason) {
  auto refuse = [reason](std::string why) {
    *reason = std::move(why);
    return false;
  };
  auto sized = [maxBytes](const struct stat& info) {
    return static_cast<unsigned long long>(info.st_size) <= maxBytes;
  };
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return refuse(std::strerror(errno));
  if (!S_ISREG(info.st_mode)) return refuse(NotAFile(info.st_mode));
  if (!sized(info)) return refuse(TooLarge(maxBytes));
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return refuse(std::strerror(errno));
  bool ok = true;
  if (::fstat(fd, &info) != 0)
    ok = refuse(std::strerror(errno));
  else if (!S_ISREG(info.st_mode))
    ok = refuse(NotAFile(info.st_mode));
  else if (!sized(info))
    ok = refuse(TooLarge(maxBytes));
  if (ok) bytes->reserve(static_cast<size_t>(info.st_size));
  std::vector<char> buffer(size_t(64) << 10);
  while (ok) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = refuse(std::strerror(errno));  // an I/O error
      break;
    }
    // A file that grows while it is read stops at the limit too.
    if (static_cast<size_t>(n) > maxBytes - bytes->size()) {
      ok = refuse(TooLarge(maxBytes));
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

KxFileReadResult ReadMessageFile(const std::string& path, google::protobuf::MessageLite* message, size_t maxBytes,
                                 std::string* reason, std::string* bytes) {
  if (!PathExists(path)) return KxFileReadResult::Missing;
  std::string read, why;
  if (!ReadWholeFile(path, maxBytes, &read, &why)) {
    if (reason) *reason = why;
    return KxFileReadResult::OpenFailed;
  }
  const bool parsed = message->ParsePartialFromString(read);
  if (bytes) *bytes = std::move(read);
  if (!parsed) return KxFileReadResult::Damaged;
  return message->IsInitialized() ? KxFileReadResult::Parsed : KxFileReadResult::Incomplete;
}

KxFileWriteResult WriteMessageFile(const std::string& path, const google::protobuf::MessageLite& message,
                                   std::string* reason) {
  std::string bytes;
  if (!message.SerializePartialToString(&bytes)) {
    if (reason) *reason = "无法序列化数据";
    return KxFileWriteResult::SerializeFailed;
  }
  switch (ReplaceFileContents(path, bytes, reason)) {
    case KxReplaceResult::Replaced: return KxFileWriteResult::Written;
    case KxReplaceResult::NotWritable:
    case KxReplaceResult::NotCreated: return KxFileWriteResult::OpenFailed;
    case KxReplaceResult::WriteFailed: break;
  }
  return KxFileWriteResult::SerializeFailed;
}
