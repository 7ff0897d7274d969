#pragma once
// What the developer console was asked to do. The console window itself is a
// stand-in window: read its rectangle, style, topmost flag (WS_EX_TOPMOST)
// and minimized state with the window functions.
#include <string>
#include <vector>

#include "WinUser.h"

namespace kx::test {

struct ConsoleRecord {
  bool allocated = false;
  HWND window = nullptr;
  std::wstring title;
  std::vector<WORD> textAttributes;  // every SetConsoleTextAttribute, in order
};

KX_PLATFORM_API ConsoleRecord Console();
// Frees the console and forgets the record; the next AllocConsole succeeds.
KX_PLATFORM_API void ResetConsole();
// Makes AllocConsole fail (a process that cannot have a console).
KX_PLATFORM_API void SetConsoleAvailable(bool available);

}  // namespace kx::test
