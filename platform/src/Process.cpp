// Thread and process identity.
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "kxplatform/WinBase.h"

extern "C" {
// This is the kernel thread id from gettid, not pthread_t, so each thread has its own value and
// the main thread's equals the process id.
DWORD GetCurrentThreadId() { return static_cast<DWORD>(syscall(SYS_gettid)); }
DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }
void Sleep(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
}
