// Ends the waits for input of a test or a script command that nothing will
// give, counting only the time the watched thread waits.
#include "kxplatform/Watchdog.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QWidget>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "Responder.h"
#include "Text.h"
#include "ThreadStates.h"
#include "ThreadWaits.h"
#include "kxplatform/MessageLoop.h"
#include "kxplatform/WinBase.h"

namespace kx::test {

struct Watchdog::State {
  std::mutex mutex;
  std::condition_variable stop;
  bool stopping = false;
  bool barked = false;
  bool closedWindow = false;
  std::vector<std::string> ended;
  DWORD thread = 0;
  std::chrono::milliseconds limit{0};
  std::thread worker;
};

namespace {

using StatePtr = std::shared_ptr<Watchdog::State>;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kBarkInterval{200};
constexpr int kBarksBeforeEndingLoops = 5;

// Names it as the dialog steps do: object name, else class, then the title.
std::string WindowName(QWidget* w) {
  QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
  if (!w->windowTitle().isEmpty()) name += " \"" + w->windowTitle() + "\"";
  return name.toStdString();
}

// Runs on the GUI thread; returns what it closed.
std::vector<std::string> CloseModalUi() {
  std::vector<std::string> closed;
  if (QWidget* popup = QApplication::activePopupWidget()) {
    closed.push_back(WindowName(popup));
    popup->close();
  }
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    if (auto* dialog = qobject_cast<QDialog*>(w)) {
      closed.push_back(WindowName(w));
      dialog->reject();
    } else if (w->isModal() || qobject_cast<QMenu*>(w)) {
      closed.push_back(WindowName(w));
      w->close();
    }
  }
  return closed;
}

void Record(const StatePtr& state, const std::string& what, bool window) {
  {
    std::lock_guard<std::mutex> lock(state->mutex);
    if (std::find(state->ended.begin(), state->ended.end(), what) != state->ended.end()) return;
    state->ended.push_back(what);
    state->closedWindow = state->closedWindow || window;
  }
  detail::ReportFailure(detail::Widen("watchdog: " + what + " waited " + WaitLimitText(state->limit) +
                                      " for input and was " + (window ? "closed" : "ended")));
}

const char* const kMessageLoop = "a message loop with no window open";
const char* const kEventLoop = "an event loop with no window open";

void Bark(const StatePtr& state, bool endEventLoops) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) {
    if (detail::WaitOf(state->thread).messageLoops == 0) return;
    Record(state, kMessageLoop, false);
    kx::PostQuitToThread(state->thread, 1);
    return;
  }
  // The quit request goes from here too: a GetMessage loop that woke for it
  // might end before this ran, and nothing would say what was ended.
  QMetaObject::invokeMethod(
      app,
      [state, endEventLoops] {
        {
          std::lock_guard<std::mutex> lock(state->mutex);
          if (state->stopping) return;
        }
        std::vector<std::string> closed;
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) closed = CloseModalUi();
        for (const std::string& name : closed) Record(state, name, true);
        const bool inMessageLoop = detail::WaitOf(state->thread).messageLoops > 0;
        if (inMessageLoop) {
          if (closed.empty()) Record(state, kMessageLoop, false);
          kx::PostQuitToThread(state->thread, 1);
        }
        if (endEventLoops) {
          // Last resort, since later loops of the GUI thread then return at
          // once until the application's own loop runs again.
          if (closed.empty() && !inMessageLoop) Record(state, kEventLoop, false);
          QCoreApplication::exit(1);
        }
      },
      Qt::QueuedConnection);
}

// Blocked in a loop, asleep, and nothing else of the process at work.
bool Waiting(DWORD thread, DWORD observer) {
  if (!detail::WaitOf(thread).blocked) return false;
  const detail::ProcessWork work = detail::ReadProcessWork(thread, observer);
  if (!work.known) return true;  // no states to read: the loop's mark alone
  return work.threadSleeps && !work.othersWork;
}

void Watch(const StatePtr& state) {
  const DWORD observer = GetCurrentThreadId();
  const std::chrono::milliseconds tick =
      std::clamp(state->limit / 10, std::chrono::milliseconds(10), std::chrono::milliseconds(100));
  Clock::duration waited{};
  Clock::time_point last = Clock::now(), lastBark;
  bool wasWaiting = false;
  int barks = 0;
  std::unique_lock<std::mutex> lock(state->mutex);
  while (!state->stop.wait_for(lock, tick, [&] { return state->stopping; })) {
    lock.unlock();
    const bool waiting = Waiting(state->thread, observer);
    const Clock::time_point now = Clock::now();
    // Only a span that began and ended waiting counts: one that saw work
    // start or stop may hold work.
    if (waiting && wasWaiting) waited += now - last;
    wasWaiting = waiting;
    last = now;
    if (waiting && waited >= state->limit && (barks == 0 || now - lastBark >= kBarkInterval)) {
      lastBark = now;
      Bark(state, ++barks > kBarksBeforeEndingLoops);
      lock.lock();
      state->barked = true;
      continue;
    }
    lock.lock();
  }
}

}  // namespace

Watchdog::Watchdog(std::chrono::milliseconds waitLimit) : state_(std::make_shared<State>()) {
  state_->thread = GetCurrentThreadId();
  state_->limit = waitLimit;
  detail::FollowQtWaits();  // an application made before the platform library was loaded
  std::shared_ptr<State> state = state_;
  state_->worker = std::thread([state] { Watch(state); });
}

Watchdog::~Watchdog() {
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->stopping = true;
  }
  state_->stop.notify_all();
  state_->worker.join();
  // Quit requests it left must not end the next test's loops.
  if (state_->barked && GetCurrentThreadId() == state_->thread) kx::DiscardPostedMessages();
}

bool Watchdog::Fired() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return !state_->ended.empty();
}

std::string Watchdog::Ended() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  std::string text;
  for (const std::string& what : state_->ended) text += (text.empty() ? "" : ", ") + what;
  return text;
}

bool Watchdog::ClosedAWindow() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->closedWindow;
}

std::string WaitLimitText(std::chrono::milliseconds limit) {
  const long long ms = limit.count();
  std::string text = std::to_string(ms / 1000);
  if (ms % 1000 != 0) {
    std::string fraction = std::to_string(1000 + ms % 1000).substr(1);
    fraction.erase(fraction.find_last_not_of('0') + 1);
    text += "." + fraction;
  }
  return text + " s";
}

}  // namespace kx::test
