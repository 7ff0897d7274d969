#pragma once
// Ends a wait for input that nothing will give: when the watched thread has
// spent `waitLimit` in all blocked in its loops (a modal dialog's, a nested
// Qt event loop's, a GetMessage loop's) while no other thread of the process
// worked, it records a failure (with the scripted dialogs, when installed)
// naming what it ends, closes the open dialogs, menus and message boxes and
// asks a running GetMessage loop to quit; while the thread still waits it
// does so again every 200 ms, and after a second of that it ends every
// running Qt event loop of the GUI thread.
//
// Time spent working never counts, however long and whatever the load: the
// thread's own code (loading, drawing, saving), or another thread's while
// the watched one waits for it. Timers that wake a loop only pause the count.
// A thread that never waits is never stopped: that is left to the caller.
#include <chrono>
#include <memory>
#include <string>

#include "WinTypes.h"

namespace kx::test {

class KX_PLATFORM_API Watchdog {
 public:
  // Watches the calling thread.
  explicit Watchdog(std::chrono::milliseconds waitLimit = std::chrono::seconds(30));
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  // It ended a wait (closed a window or ended a loop).
  bool Fired() const;
  // What it ended, as its failure names it: the windows it closed
  // (`KxLoginDialog "登录"`, object name or class, then title), or a loop
  // with no window open; empty while it has not fired.
  std::string Ended() const;
  // Whether what it ended was a window (else a loop with none open).
  bool ClosedAWindow() const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

// "60 s", "0.25 s": a limit as the watchdog's texts give it.
KX_PLATFORM_API std::string WaitLimitText(std::chrono::milliseconds limit);

}  // namespace kx::test
