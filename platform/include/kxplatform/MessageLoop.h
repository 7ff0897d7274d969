#pragma once
// Delivering posted messages outside a GetMessage loop (host program, tests).
#include "WinUser.h"

namespace kx {

// Dispatches the messages already queued for the calling thread without
// waiting; stops at a quit request, which stays queued for GetMessage.
// Returns how many were dispatched.
KX_PLATFORM_API int PumpPostedMessages();

// Number of messages waiting in the calling thread's queue.
KX_PLATFORM_API int PendingMessageCount();

// Asks the thread's GetMessage loop to end (as PostQuitMessage would on that
// thread). Used by the watchdog.
KX_PLATFORM_API void PostQuitToThread(DWORD threadId, int exitCode);

// Forgets the calling thread's queued messages and quit request.
KX_PLATFORM_API void DiscardPostedMessages();

}  // namespace kx
