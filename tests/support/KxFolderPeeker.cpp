/*
 * As the superuser, starts a thread that takes another user's file-system ids and reads inotify
 * events for one folder. Each named entry that is created, moved in or has its attributes changed
 * is opened read-only as that user, and every descriptor obtained is kept. The constructor sets up
 * inotify, may pin its own thread to the current CPU and make the watcher real-time, then waits in
 * a handshake for the watcher to report whether the id change took. Saw stops the thread, then
 * reads each kept descriptor in full and searches it. The destructor closes the descriptors and
 * restores the thread's CPU mask.
 */
#include "KxFolderPeeker.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/fsuid.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <climits>
#include <condition_variable>
#include <utility>

namespace kxtest {

namespace {

// Keeps the calling thread on the CPU it runs on; `was` gets what it had.
bool PinToThisCpu(cpu_set_t* was) {
  const int cpu = ::sched_getcpu();
  // The current mask is saved before it is narrowed, so Unpin can restore it.
  if (cpu < 0 || cpu >= CPU_SETSIZE || ::sched_getaffinity(0, sizeof *was, was) != 0) return false;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(cpu, &one);
  return ::sched_setaffinity(0, sizeof one, &one) == 0;
}

// A woken real-time thread takes its CPU from an ordinary one at once.
bool RunFirst() {
  sched_param param{};
  // The lowest SCHED_FIFO priority is enough to run ahead of ordinary threads. Without privilege,
  // the call fails and this returns false.
  param.sched_priority = ::sched_get_priority_min(SCHED_FIFO);
  return ::pthread_setschedparam(::pthread_self(), SCHED_FIFO, &param) == 0;
}

}  // namespace

KxFolderPeeker::KxFolderPeeker(std::string folder, uid_t uid, gid_t gid, KxPeekPace pace) : folder_(std::move(folder)) {
  // Without root no thread is made, and Started() stays false.
  if (::geteuid() != 0) return;
  inotify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (inotify_ < 0) return;
  if (::inotify_add_watch(inotify_, folder_.c_str(), IN_CREATE | IN_MOVED_TO | IN_ATTRIB) < 0) return;
  // The watcher, made after this, shares the CPU this thread is kept on.
  pinned_ = pace == KxPeekPace::kBeforeTheWritersNextStep && PinToThisCpu(&writersCpus_);
  // The thread has taken the other user's ids before anything is written.
  std::mutex ready;
  std::condition_variable readySignal;
  // The thread writes these locals once, under the lock, before signalling; the constructor waits
  // for that signal before reading them.
  bool isReady = false, acting = false, first = false;
  watcher_ = std::thread([&, uid, gid] {
    const bool runsFirst = pinned_ && RunFirst();
    ::setfsgid(gid);
    ::setfsuid(uid);
    // setfsuid answers the previous id: asking again shows whether it took.
    const bool took = static_cast<uid_t>(::setfsuid(uid)) == uid;
    {
      std::lock_guard<std::mutex> lock(ready);
      isReady = true;
      acting = took;
      first = runsFirst;
    }
    readySignal.notify_one();
    // If the ids did not take, the thread ends at once and the peeker reports that it has not
    // started.
    if (took) Watch();
  });
  std::unique_lock<std::mutex> lock(ready);
  readySignal.wait(lock, [&] { return isReady; });
  started_ = acting;
  paced_ = acting && first;
  // Pinning without a real-time watcher gives no pacing, so the writer's CPU mask is restored at
  // once.
  if (pinned_ && !paced_) Unpin();
}

KxFolderPeeker::~KxFolderPeeker() {
  Stop();
  for (int fd : opened_) ::close(fd);
  if (inotify_ >= 0) ::close(inotify_);
  Unpin();
}

void KxFolderPeeker::Unpin() {
  if (pinned_) ::sched_setaffinity(0, sizeof writersCpus_, &writersCpus_);
  pinned_ = false;
}

void KxFolderPeeker::Watch() {
  alignas(inotify_event) char buffer[sizeof(inotify_event) + NAME_MAX + 1];
  while (!stopping_) {
    pollfd wait{inotify_, POLLIN, 0};
    // The 5 ms timeout makes sure stopping_ is checked at least that often.
    if (::poll(&wait, 1, 5) <= 0) continue;
    const ssize_t n = ::read(inotify_, buffer, sizeof buffer);
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (event->len == 0) continue;
      // Events on the folder itself carry no name and are skipped. Attribute changes open the
      // entry again but are not counted as new entries.
      if (!(event->mask & IN_ATTRIB)) ++seen_;
      const std::string path = folder_ + "/" + event->name;
      // O_NONBLOCK keeps a FIFO from blocking the open, and O_NOFOLLOW refuses symbolic links.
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

int KxFolderPeeker::EntriesOpened() {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(opened_.size());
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
    // An empty secret is found at position 0, so ReadAnything is true when any opened entry held
    // at least one byte; empty entries never count.
    if (!held.empty() && held.find(secret) != std::string::npos) return true;
  }
  return false;
}

}  // namespace kxtest
