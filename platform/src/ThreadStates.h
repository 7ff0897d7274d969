#pragma once
// What the kernel says the threads of this process are doing.
#include "kxplatform/WinTypes.h"

namespace kx::detail {

struct ProcessWork {
  bool known = false;         // false: the threads' states could not be read
  bool threadSleeps = false;  // the thread asked about sleeps (is neither running nor ready to run)
  bool othersWork = false;    // another thread runs, is ready to run, or waits for the disk
};

// The thread asked about, and every thread but it and `observer`.
ProcessWork ReadProcessWork(DWORD thread, DWORD observer);

}  // namespace kx::detail
