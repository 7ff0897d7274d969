// Sent and posted messages, thread queues and message loops.
//
// Each thread has a queue. PostMessage adds to the queue of the window's
// thread and wakes it: a thread blocked in GetMessage wakes up, and when a
// Qt application exists a wake-up event goes to a small object living in
// that thread, so that whatever Qt loop the thread is running (its main
// loop, a modal dialog's loop, a nested GetMessage pumping Qt) dispatches the
// queued messages. A quit request is never taken by Qt: it waits for
// GetMessage.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include "PerThread.h"
#include "Text.h"
#include "ThreadWaits.h"
#include "WindowTable.h"
#include "kxplatform/MessageLoop.h"
#include "kxplatform/WinBase.h"

namespace kx::detail {
namespace {

const QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

struct ThreadQueue {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<MSG> messages;
  bool quitRequested = false;
  int quitCode = 0;
  QThread* qtThread = nullptr;  // known once the thread itself used its queue
  QObject* waker = nullptr;     // lives in qtThread
};

std::shared_ptr<ThreadQueue> QueueOf(DWORD thread) { return kx::detail::PerThread<ThreadQueue>(thread); }

std::shared_ptr<ThreadQueue> CurrentQueue() {
  auto q = QueueOf(GetCurrentThreadId());
  std::lock_guard<std::mutex> lock(q->mutex);
  if (!q->qtThread) q->qtThread = QThread::currentThread();
  return q;
}

// Takes the first queued message the filter accepts; a quit request when the
// queue holds nothing for the caller.
bool TakeMessage(ThreadQueue& q, HWND hwnd, UINT filterMin, UINT filterMax, bool remove, MSG* out) {
  for (auto it = q.messages.begin(); it != q.messages.end(); ++it) {
    bool inRange = (filterMin == 0 && filterMax == 0) || (it->message >= filterMin && it->message <= filterMax);
    if ((hwnd && it->hwnd != hwnd) || !inRange) continue;
    *out = *it;
    if (remove) q.messages.erase(it);
    return true;
  }
  if (q.quitRequested) {
    *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, 0, {0, 0}};
    if (remove) q.quitRequested = false;
    return true;
  }
  return false;
}

// Dispatches up to `limit` queued messages; stops before a WM_QUIT.
int DispatchQueued(const std::shared_ptr<ThreadQueue>& q, size_t limit) {
  int count = 0;
  for (size_t i = 0; i < limit; ++i) {
    MSG msg;
    {
      std::lock_guard<std::mutex> lock(q->mutex);
      if (q->messages.empty() || q->messages.front().message == WM_QUIT) break;
      msg = q->messages.front();
      q->messages.pop_front();
    }
    DispatchMessageW(&msg);
    ++count;
  }
  return count;
}

class Waker : public QObject {
 public:
  explicit Waker(std::weak_ptr<ThreadQueue> queue) : queue_(std::move(queue)) {}

  bool event(QEvent* e) override {
    if (e->type() != kWakeEvent) return QObject::event(e);
    auto q = queue_.lock();
    if (!q) return true;
    size_t waiting;
    {
      std::lock_guard<std::mutex> lock(q->mutex);
      waiting = q->messages.size();
    }
    DispatchQueued(q, waiting);
    return true;
  }

 private:
  std::weak_ptr<ThreadQueue> queue_;
};

void Wake(const std::shared_ptr<ThreadQueue>& q) {
  q->changed.notify_all();
  if (!QCoreApplication::instance()) return;
  QObject* waker = nullptr;
  {
    std::lock_guard<std::mutex> lock(q->mutex);
    // One event per post: an application that is destroyed drops the events
    // still pending, so nothing may wait for one to arrive.
    if (!q->qtThread) return;
    if (!q->waker) {
      q->waker = new Waker(q);  // one per thread, kept for the process
      q->waker->moveToThread(q->qtThread);
    }
    waker = q->waker;
  }
  QCoreApplication::postEvent(waker, new QEvent(kWakeEvent));
}

bool Post(DWORD thread, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto q = thread == GetCurrentThreadId() ? CurrentQueue() : QueueOf(thread);
  {
    std::lock_guard<std::mutex> lock(q->mutex);
    q->messages.push_back(MSG{hwnd, msg, wParam, lParam, 0, {0, 0}});
  }
  Wake(q);
  return true;
}

bool QtCanWaitHere() {
  return QCoreApplication::instance() && QAbstractEventDispatcher::instance(QThread::currentThread());
}

}  // namespace

void AttachCurrentThreadQueue() { CurrentQueue(); }

}  // namespace kx::detail

using namespace kx::detail;

namespace kx {

int PumpPostedMessages() {
  auto q = CurrentQueue();
  size_t waiting;
  {
    std::lock_guard<std::mutex> lock(q->mutex);
    waiting = q->messages.size();
  }
  return DispatchQueued(q, waiting);
}

int PendingMessageCount() {
  auto q = CurrentQueue();
  std::lock_guard<std::mutex> lock(q->mutex);
  return static_cast<int>(q->messages.size());
}

void PostQuitToThread(DWORD threadId, int exitCode) {
  auto q = QueueOf(threadId);
  {
    std::lock_guard<std::mutex> lock(q->mutex);
    q->quitRequested = true;
    q->quitCode = exitCode;
  }
  Wake(q);
}

void DiscardPostedMessages() {
  auto q = CurrentQueue();
  std::lock_guard<std::mutex> lock(q->mutex);
  q->messages.clear();
  q->quitRequested = false;
}

}  // namespace kx

extern "C" {

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  WNDPROC proc = nullptr;
  if (!WindowProcOf(hwnd, &proc)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(hwnd, msg, wParam, lParam);
}

BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!hwnd) return Post(GetCurrentThreadId(), nullptr, msg, wParam, lParam) ? TRUE : FALSE;
  DWORD thread = WindowThreadOf(hwnd);
  if (!thread) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return Post(thread, hwnd, msg, wParam, lParam) ? TRUE : FALSE;
}

BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) { return PostMessageW(hwnd, msg, wParam, lParam); }

BOOL PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!threadId) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return Post(threadId, nullptr, msg, wParam, lParam) ? TRUE : FALSE;
}

void PostQuitMessage(int exitCode) { kx::PostQuitToThread(GetCurrentThreadId(), exitCode); }

BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  auto q = CurrentQueue();
  struct InLoop {
    InLoop() { EnterMessageLoop(); }
    ~InLoop() { LeaveMessageLoop(); }
  } inLoop;
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(q->mutex);
      if (TakeMessage(*q, hwnd, filterMin, filterMax, true, msg)) return msg->message == WM_QUIT ? FALSE : TRUE;
    }
    if (QtCanWaitHere()) {
      // Qt's own events are handled while waiting, so widgets stay live;
      // Qt's dispatcher marks the waits.
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    } else {
      std::unique_lock<std::mutex> lock(q->mutex);
      MSG probe;
      MarkBlocked(true);
      q->changed.wait(lock, [&] { return TakeMessage(*q, hwnd, filterMin, filterMax, false, &probe); });
      MarkBlocked(false);
    }
  }
}

BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  return GetMessageW(msg, hwnd, filterMin, filterMax);
}

BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMsg) {
  if (!msg) return FALSE;
  auto q = CurrentQueue();
  std::lock_guard<std::mutex> lock(q->mutex);
  return TakeMessage(*q, hwnd, filterMin, filterMax, (removeMsg & PM_REMOVE) != 0, msg) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageW(const MSG* msg) {
  if (!msg || !msg->hwnd) return 0;
  return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT DispatchMessageA(const MSG* msg) { return DispatchMessageW(msg); }

LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCCREATE: return TRUE;
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SETTEXT: return SetWindowTitle(hwnd, lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"");
    case WM_GETTEXT: return GetWindowTextW(hwnd, reinterpret_cast<wchar_t*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH: return GetWindowTextLengthW(hwnd);
    default: return 0;
  }
}

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SETTEXT: return SetWindowTitle(hwnd, Widen(reinterpret_cast<const char*>(lParam)));
    case WM_GETTEXT: return GetWindowTextA(hwnd, reinterpret_cast<char*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH: {
      std::wstring title;
      GetWindowTitle(hwnd, &title);
      return static_cast<LRESULT>(Narrow(title).size());
    }
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(proc, hwnd, msg, wParam, lParam);
}

}  // extern "C"
