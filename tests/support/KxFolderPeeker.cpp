#include "KxFolderPeeker.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/fsuid.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <climits>
#include <condition_variable>
#include <utility>

namespace kxtest {

KxFolderPeeker::KxFolderPeeker(std::string folder, uid_t uid, gid_t gid) : folder_(std::move(folder)) {
  if (::geteuid() != 0) return;
  inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (inotify_ < 0) return;
  if (::inotify_add_watch(inotify_, folder_.c_str(), IN_CREATE | IN_MOVED_TO) < 0) return;
  // The thread has taken the other user's ids before anything is written.
  std::mutex ready;
  std::condition_variable readySignal;
  bool isReady = false, acting = false;
  watcher_ = std::thread([&, uid, gid] {
    ::setfsgid(gid);
    ::setfsuid(uid);
    // setfsuid answers the previous id: asking again shows whether it took.
    const bool took = static_cast<uid_t>(::setfsuid(uid)) == uid;
    {
      std::lock_guard<std::mutex> lock(ready);
      isReady = true;
      acting = took;
    }
    readySignal.notify_one();
    if (took) Watch();
  });
  std::unique_lock<std::mutex> lock(ready);
  readySignal.wait(lock, [&] { return isReady; });
  started_ = acting;
}

KxFolderPeeker::~KxFolderPeeker() {
  Stop();
  for (int fd : opened_) ::close(fd);
  if (inotify_ >= 0) ::close(inotify_);
}

void KxFolderPeeker::Watch() {
  alignas(inotify_event) char buffer[sizeof(inotify_event) + NAME_MAX + 1];
  while (!stopping_) {
    pollfd wait{inotify_, POLLIN, 0};
    if (::poll(&wait, 1, 5) <= 0) continue;
    const ssize_t n = ::read(inotify_, buffer, sizeof buffer);
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (event->len == 0) continue;
      ++seen_;
      const std::string path = folder_ + "/" + event->name;
      const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
      if (fd < 0) continue;
      std::lock_guard<std::mutex> lock(mutex_);
      opened_.push_back(fd);
    }
  }
}

void KxFolderPeeker::Stop() {
  stopping_ = true;
  if (watcher_.joinable()) watcher_.join();
}

bool KxFolderPeeker::Saw(std::string_view secret) {
  Stop();
  std::lock_guard<std::mutex> lock(mutex_);
  for (int fd : opened_) {
    std::string held;
    char chunk[65536];
    off_t offset = 0;
    for (ssize_t n; (n = ::pread(fd, chunk, sizeof chunk, offset)) > 0; offset += n)
      held.append(chunk, static_cast<size_t>(n));
    if (!held.empty() && held.find(secret) != std::string::npos) return true;
  }
  return false;
}

}  // namespace kxtest
