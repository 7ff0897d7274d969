#pragma once
// Another user watching a folder while a file in it is written: every entry
// made or moved there is opened as that user the moment it shows, and what
// each one opened holds in the end is read. The watching thread takes the
// other user's file-system ids (setfsuid, setfsgid: that thread's alone), so
// it needs the superuser; Started() tells whether it watches. The folder must
// be one that user may search.
#include <sys/types.h>

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kxtest {

class KxFolderPeeker {
 public:
  KxFolderPeeker(std::string folder, uid_t uid, gid_t gid);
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

 private:
  void Watch();
  void Stop();

  std::string folder_;
  int inotify_ = -1;
  bool started_ = false;
  std::atomic<bool> stopping_{false};
  std::atomic<int> seen_{0};
  std::mutex mutex_;
  std::vector<int> opened_;
  std::thread watcher_;
};

}  // namespace kxtest
