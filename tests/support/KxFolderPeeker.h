#pragma once
// Another user watching a folder while a file in it is written: every entry
// made or moved there is opened as that user the moment it shows, and again
// each time its owner, mode or attributes change; what each one opened holds
// in the end is read. The watching thread takes the other user's file-system
// ids (setfsuid, setfsgid: that thread's alone), so it needs the superuser;
// Started() tells whether it watches. The folder must be one that user may
// search.
#include <sched.h>
#include <sys/types.h>

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kxtest {

// How the watcher runs against a writer in this process.
enum class KxPeekPace {
  kAlongside,  // wherever the scheduler puts it: it races the writer
  // On the CPU of the thread that makes the peeker, which stays there while
  // the peeker lives, at a real-time priority: each change wakes the watcher
  // before that thread's next step, so every state an entry passes through
  // is tried. The peeker is then ended on that same thread. Needs the
  // superuser; without it, kAlongside.
  kBeforeTheWritersNextStep,
};

class KxFolderPeeker {
 public:
  KxFolderPeeker(std::string folder, uid_t uid, gid_t gid, KxPeekPace pace = KxPeekPace::kAlongside);
  ~KxFolderPeeker();
  KxFolderPeeker(const KxFolderPeeker&) = delete;
  KxFolderPeeker& operator=(const KxFolderPeeker&) = delete;

  bool Started() const { return started_; }
  // Stops watching; true when any entry the other user could open held
  // `secret`.
  bool Saw(std::string_view secret);
  // Stops watching; true when any entry the other user could open held
  // anything at all.
  bool ReadAnything() { return Saw(std::string_view()); }
  // How many entries showed while watching.
  int EntriesSeen() const { return seen_; }
  // How many times the other user could open an entry.
  int EntriesOpened();
  // Whether the watcher runs before the writer's next step.
  bool Paced() const { return paced_; }

 private:
  void Watch();
  void Stop();
  void Unpin();

  std::string folder_;
  int inotify_ = -1;
  bool started_ = false;
  bool paced_ = false;
  bool pinned_ = false;
  cpu_set_t writersCpus_{};
  std::atomic<bool> stopping_{false};
  std::atomic<int> seen_{0};
  std::mutex mutex_;
  std::vector<int> opened_;
  std::thread watcher_;
};

}  // namespace kxtest
