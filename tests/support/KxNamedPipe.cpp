#include "KxNamedPipe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kxtest {

KxNamedPipe::KxNamedPipe(std::string path, std::chrono::milliseconds patience) : path_(std::move(path)) {
  made_ = ::mkfifo(path_.c_str(), 0644) == 0;
  if (made_) watcher_ = std::thread([this, patience] { Watch(patience); });
}

KxNamedPipe::~KxNamedPipe() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  stop_.notify_all();
  if (watcher_.joinable()) watcher_.join();
  if (made_) ::unlink(path_.c_str());
}

void KxNamedPipe::Watch(std::chrono::milliseconds patience) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (stop_.wait_for(lock, patience, [this] { return stopping_; })) return;
  // From now on, each reader found waiting is let go: a writer that opens
  // without blocking succeeds only while a reader has the pipe open.
  while (!stop_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stopping_; })) {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      waitedOn_ = true;
      ::close(fd);
    }
  }
}

}  // namespace kxtest
