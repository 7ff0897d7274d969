#include "KxLogFileAppender.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// An append descriptor for the log `fileName` in `folder`, or -1. A pipe with
// no reader fails at once instead of waiting for one (O_NONBLOCK); one with a
// reader, a device or a folder is refused once opened.
int OpenLog(int folder, const std::string& fileName) {
  if (folder < 0) return -1;
  const int fd =
      ::openat(folder, fileName.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || !(info.st_mode & S_IWUSR) ||
      ::fcntl(fd, F_SETFL, O_APPEND) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

KxLogFileAppender::KxLogFileAppender(const std::string& name, int folder, const std::string& fileName, size_t rollSize,
                                     unsigned backups)
    : log4cpp::LayoutAppender(name),
      folder_(folder < 0 ? -1 : ::fcntl(folder, F_DUPFD_CLOEXEC, 0)),
      fileName_(fileName),
      rollSize_(rollSize),
      backups_(backups),
      fd_(OpenLog(folder_, fileName_)) {}

KxLogFileAppender::~KxLogFileAppender() {
  close();
  if (folder_ >= 0) ::close(folder_);
}

bool KxLogFileAppender::reopen() {
  close();
  fd_ = OpenLog(folder_, fileName_);
  return fd_ >= 0;
}

void KxLogFileAppender::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void KxLogFileAppender::_append(const log4cpp::LoggingEvent& event) {
  if (fd_ < 0) return;
  const std::string line = _getLayout().format(event);
  // A line that cannot be written is lost alone.
  for (size_t done = 0; done < line.size();) {
    const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  const off_t size = ::lseek(fd_, 0, SEEK_END);
  if (size >= 0 && static_cast<size_t>(size) >= rollSize_) RollOver();
}

// Renames move names, links included, within the log's folder and follow
// nothing; the fresh file is opened as the first was.
void KxLogFileAppender::RollOver() {
  close();
  if (backups_ > 0) {
    const auto backup = [this](unsigned index) { return fileName_ + "." + std::to_string(index); };
    ::unlinkat(folder_, backup(backups_).c_str(), 0);
    for (unsigned index = backups_; index > 1; --index)
      ::renameat(folder_, backup(index - 1).c_str(), folder_, backup(index).c_str());
    ::renameat(folder_, fileName_.c_str(), folder_, backup(1).c_str());
  }
  fd_ = OpenLog(folder_, fileName_);
}
