#pragma once
// Which threads are waiting for input: blocked in a Qt event loop or in a
// GetMessage loop until something arrives. The watchdog counts only that
// time, never the time a thread spends working.
#include "kxplatform/WinTypes.h"

namespace kx::detail {

// What the loops of one thread tell the watchdog.
struct ThreadWait {
  bool blocked = false;  // blocked until input (a message, an event, a timer) arrives
  int messageLoops = 0;  // GetMessage calls running, nested ones included
};

ThreadWait WaitOf(DWORD thread);

// Marks for the calling thread, kept by its loops.
void MarkBlocked(bool blocked);
void EnterMessageLoop();
void LeaveMessageLoop();

// Follows the Qt event loops of the calling thread from now on (once per
// event dispatcher); nothing without a Qt application.
void FollowQtWaits();

}  // namespace kx::detail
