// Ends the modal waits of a test that has run too long.
#include "kxplatform/Watchdog.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QWidget>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "Responder.h"
#include "kxplatform/MessageLoop.h"
#include "kxplatform/WinBase.h"

namespace kx::test {

struct Watchdog::State {
  std::mutex mutex;
  std::condition_variable stop;
  bool stopping = false;
  bool fired = false;
  DWORD thread = 0;
  std::thread worker;
};

namespace {

// Runs on the GUI thread while the watchdog still barks.
void CloseModalUi(bool endEventLoops) {
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    if (auto* dialog = qobject_cast<QDialog*>(w))
      dialog->reject();
    else if (w->isModal() || qobject_cast<QMenu*>(w))
      w->close();
  }
  // Last resort, since later loops of the GUI thread then return at once
  // until the application's own loop runs again: end every running loop.
  if (endEventLoops) QCoreApplication::exit(1);
}

void Bark(const std::shared_ptr<Watchdog::State>& state, bool endEventLoops) {
  kx::PostQuitToThread(state->thread, 1);
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [state, endEventLoops] {
        {
          std::lock_guard<std::mutex> lock(state->mutex);
          if (state->stopping) return;
        }
        CloseModalUi(endEventLoops);
      },
      Qt::QueuedConnection);
}

}  // namespace

Watchdog::Watchdog(std::chrono::milliseconds timeout) : state_(std::make_shared<State>()) {
  state_->thread = GetCurrentThreadId();
  std::shared_ptr<State> state = state_;
  state_->worker = std::thread([state, timeout] {
    std::unique_lock<std::mutex> lock(state->mutex);
    if (state->stop.wait_for(lock, timeout, [&] { return state->stopping; })) return;
    state->fired = true;
    lock.unlock();
    detail::ReportFailure(L"watchdog: a modal wait ran too long and was ended");
    lock.lock();
    int barks = 0;
    do {
      lock.unlock();
      Bark(state, ++barks > 5);
      lock.lock();
    } while (!state->stop.wait_for(lock, std::chrono::milliseconds(200), [&] { return state->stopping; }));
  });
}

Watchdog::~Watchdog() {
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->stopping = true;
  }
  state_->stop.notify_all();
  state_->worker.join();
  // Quit requests it left must not end the next test's loops.
  if (state_->fired && GetCurrentThreadId() == state_->thread) kx::DiscardPostedMessages();
}

bool Watchdog::Fired() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->fired;
}

}  // namespace kx::test
