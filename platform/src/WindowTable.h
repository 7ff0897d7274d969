#pragma once
// The process's window table, shared by the window and message functions.
#include <string>

#include "kxplatform/WinUser.h"

namespace kx::detail {

// The window procedure of a live window; false for an invalid handle.
bool WindowProcOf(HWND hwnd, WNDPROC* proc);
// The thread that created the window; 0 for an invalid handle.
DWORD WindowThreadOf(HWND hwnd);
bool SetWindowTitle(HWND hwnd, const std::wstring& title);
bool GetWindowTitle(HWND hwnd, std::wstring* title);
// Makes the calling thread's queue known to Qt delivery (a thread that owns
// windows gets posted messages).
void AttachCurrentThreadQueue();

}  // namespace kx::detail
