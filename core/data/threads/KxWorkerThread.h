#pragma once
// Base of the web worker threads: a QThread whose run can be asked to give up.
// The web calls check the stop flag from libcurl's progress reports, so an
// owner that goes away during a slow request is not held up; terminating
// the thread is only the last resort after a bounded wait.
#include <QThread>

#include <atomic>

namespace KxUI {
namespace Threads {

class KxWorkerThread : public QThread {
  Q_OBJECT

 public:
  static constexpr unsigned long kStopWaitMs = 5000;

  explicit KxWorkerThread(QObject* parent);
  // Stops a run that is still going (see Stop).
  ~KxWorkerThread() override;

  // Asks a running worker to give up; returns at once.
  void RequestStop() { stop_ = true; }

  // Asks the worker to give up and waits up to waitMs for it to end; only
  // when it has not ended by then is it terminated. True when it ended by
  // itself (or was not running). The thread can be started again afterwards.
  bool Stop(unsigned long waitMs = kStopWaitMs);

 protected:
  const std::atomic_bool* StopFlag() const { return &stop_; }
  bool IsStopRequested() const { return stop_.load(); }

 private:
  std::atomic_bool stop_{false};
};

}  // namespace Threads
}  // namespace KxUI
