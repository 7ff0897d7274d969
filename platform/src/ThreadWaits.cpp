// Per-thread wait marks: set just before a loop blocks, cleared as soon as
// the thread runs anything again (Qt's awake signal, or the first event it
// delivers, since a dispatcher may deliver events before it says awake).
#include "ThreadWaits.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QVariant>
#include <QThread>

#include <atomic>
#include <memory>

#include "PerThread.h"
#include "kxplatform/WinBase.h"

namespace kx::detail {
namespace {

struct Marks {
  std::atomic<bool> blocked{false};
  std::atomic<int> messageLoops{0};
};

std::shared_ptr<Marks> MarksOf(DWORD thread) { return PerThread<Marks>(thread); }

Marks& OwnMarks() {
  thread_local std::shared_ptr<Marks> own = MarksOf(GetCurrentThreadId());
  return *own;
}

// Any event delivered on the thread means it is running again.
class WakeFilter : public QObject {
 public:
  explicit WakeFilter(Marks& marks) : marks_(marks) {}
  bool eventFilter(QObject*, QEvent*) override {
    marks_.blocked.store(false, std::memory_order_relaxed);
    return false;
  }

 private:
  Marks& marks_;
};

constexpr const char* kFollowedProperty = "kxWaitsFollowed";

}  // namespace

ThreadWait WaitOf(DWORD thread) {
  std::shared_ptr<Marks> marks = MarksOf(thread);
  return {marks->blocked.load(), marks->messageLoops.load()};
}

void MarkBlocked(bool blocked) { OwnMarks().blocked.store(blocked, std::memory_order_relaxed); }
void EnterMessageLoop() { ++OwnMarks().messageLoops; }
void LeaveMessageLoop() { --OwnMarks().messageLoops; }

void FollowQtWaits() {
  QCoreApplication* app = QCoreApplication::instance();
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(QThread::currentThread());
  if (!app || !dispatcher) return;
  Marks* marks = &OwnMarks();
  // A dispatcher may outlive the application that made it and serve the next.
  if (!dispatcher->property(kFollowedProperty).toBool()) {
    dispatcher->setProperty(kFollowedProperty, true);
    QObject::connect(
        dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher,
        [marks] { marks->blocked.store(true, std::memory_order_relaxed); }, Qt::DirectConnection);
    QObject::connect(
        dispatcher, &QAbstractEventDispatcher::awake, dispatcher,
        [marks] { marks->blocked.store(false, std::memory_order_relaxed); }, Qt::DirectConnection);
  }
  // The application's filters see every event of its own thread.
  if (app->thread() == QThread::currentThread() && !app->property(kFollowedProperty).toBool()) {
    app->setProperty(kFollowedProperty, true);
    auto* filter = new WakeFilter(*marks);
    filter->setParent(app);
    app->installEventFilter(filter);
  }
}

}  // namespace kx::detail

namespace {

void FollowApplicationWaits() { kx::detail::FollowQtWaits(); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(FollowApplicationWaits)
