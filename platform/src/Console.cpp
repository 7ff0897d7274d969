// The developer console: recorded, never drawn.
#include <mutex>

#include "Text.h"
#include "kxplatform/ConsoleRecord.h"
#include "kxplatform/WinConsole.h"

namespace {

// Recursive because ResetConsole holds the lock while calling FreeConsole, which locks again.
std::recursive_mutex consoleMutex;
kx::test::ConsoleRecord record;
// Tests clear this flag to make AllocConsole fail as it does when no console can be made.
bool available = true;

// Fixed handle values: indexes 0, 1 and 2 give 0x40, 0x44 and 0x48, and SetConsoleTextAttribute
// accepts only the last two.
HANDLE StdHandle(int index) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(0x40 + 4 * index)); }

HWND CreateConsoleWindow() {
  static bool registered = false;
  if (!registered) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"ConsoleWindowClass";
    // A class already registered counts as success, so a later call does not try again.
    registered = RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }
  return CreateWindowExW(0, L"ConsoleWindowClass", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 80, 80, 993, 519, nullptr,
                         nullptr, nullptr, nullptr);
}

}  // namespace

namespace kx::test {

ConsoleRecord Console() {
  std::lock_guard<std::recursive_mutex> lock(consoleMutex);
  return record;
}

void ResetConsole() {
  std::lock_guard<std::recursive_mutex> lock(consoleMutex);
  FreeConsole();
  record = ConsoleRecord{};
}

void SetConsoleAvailable(bool isAvailable) {
  std::lock_guard<std::recursive_mutex> lock(consoleMutex);
  available = isAvailable;
}

}  // namespace kx::test

extern "C" {

BOOL AllocConsole() {
  std::lock_guard<std::recursive_mutex> lock(consoleMutex);
  // A second AllocConsole fails with access denied while one console is allocated.
  if (!available || record.allocated) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  record.window = CreateConsoleWindow();
  // The console counts as allocated only if its window was created.
  record.allocated = record.window != nullptr;
  return record.allocated ? TRUE : FALSE;
}

BOOL FreeConsole() {
  std::lock_guard<std::recursive_mutex> lock(consoleMutex);
  if (!record.allocated) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DestroyWindow(record.window);
  record.window = nullptr;
  record.allocated = false;
  return TRUE;
}

HWND GetConsoleWindow() {
  std::lock_guard<std::recursive_mutex> lock(consoleMutex);
  return record.allocated ? record.window : nullptr;
}

BOOL SetConsoleTitleW(LPCWSTR title) {
  std::lock_guard<std::recursive_mutex> lock(consoleMutex);
  if (!record.allocated || !title) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  record.title = title;
  // The title is recorded even when setting the window text fails, and TRUE is still returned.
  SetWindowTextW(record.window, title);
  return TRUE;
}

BOOL SetConsoleTitleA(LPCSTR title) {
  if (!title) return FALSE;
  // A null title returns FALSE without setting a last error; otherwise the wide version does the
  // work.
  return SetConsoleTitleW(kx::detail::Widen(title).c_str());
}

HANDLE GetStdHandle(DWORD stdHandle) {
  switch (stdHandle) {
    case STD_INPUT_HANDLE: return StdHandle(0);
    case STD_OUTPUT_HANDLE: return StdHandle(1);
    case STD_ERROR_HANDLE: return StdHandle(2);
    default: SetLastError(ERROR_INVALID_PARAMETER); return INVALID_HANDLE_VALUE;
  }
}

BOOL SetConsoleTextAttribute(HANDLE console, WORD attributes) {
  std::lock_guard<std::recursive_mutex> lock(consoleMutex);
  if (!record.allocated || (console != StdHandle(1) && console != StdHandle(2))) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Each call is appended, so the record keeps the order of every attribute change.
  record.textAttributes.push_back(attributes);
  return TRUE;
}

}  // extern "C"
