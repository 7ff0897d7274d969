#pragma once
// Keyboard state and screen work area as tests set them. Unset keys follow
// Qt's modifier state when a Qt GUI application exists; the cursor is set
// with SetCursorPos.
#include "WinUser.h"

namespace kx::test {
KX_PLATFORM_API void SetKeyDown(int virtualKey, bool down);
KX_PLATFORM_API void ResetKeys();
// The primary monitor's work area (SPI_GETWORKAREA); default 0,0-1920,1040.
KX_PLATFORM_API void SetWorkArea(const RECT& area);
}  // namespace kx::test
