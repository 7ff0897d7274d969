// Keyboard state, cursor position and the screen's work area.
#include <QCursor>
#include <QGuiApplication>
#include <QThread>

#include <map>
#include <mutex>
#include <optional>

#include "kxplatform/InputState.h"

namespace {

std::mutex inputMutex;
// Keys set by tests. An entry here, down or up, overrides the live Qt state.
std::map<int, bool> keysDown;
// Set by SetCursorPos, then reported instead of the real cursor.
std::optional<POINT> cursor;
RECT workArea{0, 0, 1920, 1040};

// Qt's keyboard and cursor queries are only used on the GUI application's thread.
bool OnGuiThread() { return qGuiApp && QThread::currentThread() == qGuiApp->thread(); }

// Only Control, Shift and Alt are read from Qt; every other key reads as up.
bool QtKeyDown(int virtualKey) {
  if (!OnGuiThread()) return false;
  Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
  switch (virtualKey) {
    case VK_CONTROL: return m & Qt::ControlModifier;
    case VK_SHIFT: return m & Qt::ShiftModifier;
    case VK_MENU: return m & Qt::AltModifier;
    default: return false;
  }
}

}  // namespace

namespace kx::test {
void SetKeyDown(int virtualKey, bool down) {
  std::lock_guard<std::mutex> lock(inputMutex);
  keysDown[virtualKey] = down;
}
void ResetKeys() {
  std::lock_guard<std::mutex> lock(inputMutex);
  keysDown.clear();
}
void SetWorkArea(const RECT& area) {
  std::lock_guard<std::mutex> lock(inputMutex);
  workArea = area;
}
}  // namespace kx::test

extern "C" {

SHORT GetKeyState(int virtualKey) {
  bool down;
  {
    std::lock_guard<std::mutex> lock(inputMutex);
    auto it = keysDown.find(virtualKey);
    down = it != keysDown.end() ? it->second : QtKeyDown(virtualKey);
  }
  return down ? static_cast<SHORT>(-0x8000) : 0;  // high bit: the key is down
}

// Gives the same answer as GetKeyState, so no pressed-since-last-call bit is ever set.
SHORT GetAsyncKeyState(int virtualKey) { return GetKeyState(virtualKey); }

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  std::lock_guard<std::mutex> lock(inputMutex);
  // Order of precedence: a position set by SetCursorPos, then Qt's cursor on the GUI thread, else
  // the origin. It always succeeds for a non-null point.
  if (cursor) {
    *point = *cursor;
  } else if (OnGuiThread()) {
    QPoint p = QCursor::pos();
    *point = POINT{p.x(), p.y()};
  } else {
    *point = POINT{0, 0};
  }
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  std::lock_guard<std::mutex> lock(inputMutex);
  cursor = POINT{x, y};
  return TRUE;
}

BOOL SystemParametersInfoW(UINT action, UINT, PVOID pvParam, UINT) {
  // Only the work area is answered, and it is the test-set rectangle, never the real screen's.
  if (action != SPI_GETWORKAREA || !pvParam) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(inputMutex);
  *static_cast<RECT*>(pvParam) = workArea;
  return TRUE;
}

BOOL SystemParametersInfoA(UINT action, UINT uiParam, PVOID pvParam, UINT winIni) {
  return SystemParametersInfoW(action, uiParam, pvParam, winIni);
}

}  // extern "C"
