#pragma once
// Watches one file for reads, whoever makes them: the kernel reports each
// read of its content. Shows a file was refused unread (or read after all)
// without timing the reader.
#include <sys/inotify.h>
#include <unistd.h>

#include <string>

class ReadWatch {
 public:
  explicit ReadWatch(const std::string& path) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    watching_ = fd_ >= 0 && ::inotify_add_watch(fd_, path.c_str(), IN_ACCESS) >= 0;
  }
  ~ReadWatch() {
    if (fd_ >= 0) ::close(fd_);
  }
  ReadWatch(const ReadWatch&) = delete;
  ReadWatch& operator=(const ReadWatch&) = delete;

  bool Watching() const { return watching_; }
  // Whether any of the file's content has been read since the watch began.
  bool SawRead() {
    alignas(inotify_event) char events[4096];
    ssize_t got;
    while ((got = ::read(fd_, events, sizeof events)) > 0) {
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        if (event->mask & IN_ACCESS) read_ = true;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return read_;
  }

 private:
  int fd_;
  bool watching_ = false;
  bool read_ = false;
};
