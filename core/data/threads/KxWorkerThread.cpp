/*
 * Stops a worker: it sets the flag, waits, and terminates only after the wait runs out.
 */
#include "KxWorkerThread.h"

namespace KxUI {
namespace Threads {

KxWorkerThread::KxWorkerThread(QObject* parent) : QThread(parent) {}

KxWorkerThread::~KxWorkerThread() { Stop(); }

bool KxWorkerThread::Stop(unsigned long waitMs) {
  bool endedByItself = true;
  if (isRunning()) {
    RequestStop();
    if (!wait(waitMs)) {
      endedByItself = false;
      terminate();
      wait();
    }
  }
  // Cleared so that a restarted run does not give up at once.
  stop_ = false;
  return endedByItself;
}

}  // namespace Threads
}  // namespace KxUI
