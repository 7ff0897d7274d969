#pragma once
// A named pipe for tests of readers that must refuse one. A reader that opens
// it anyway would wait for a writer for ever; after a while the pipe is
// opened for writing and closed again, which ends that wait with an empty
// read, and WasWaitedOn() tells the test.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace kxtest {

class KxNamedPipe {
 public:
  explicit KxNamedPipe(std::string path, std::chrono::milliseconds patience = std::chrono::seconds(5));
  ~KxNamedPipe();
  KxNamedPipe(const KxNamedPipe&) = delete;
  KxNamedPipe& operator=(const KxNamedPipe&) = delete;

  bool Made() const { return made_; }
  // True when a reader had opened the pipe and had to be let go.
  bool WasWaitedOn() const { return waitedOn_; }

 private:
  void Watch(std::chrono::milliseconds patience);

  std::string path_;
  bool made_ = false;
  std::atomic<bool> waitedOn_{false};
  std::mutex mutex_;
  std::condition_variable stop_;
  bool stopping_ = false;
  std::thread watcher_;
};

}  // namespace kxtest
