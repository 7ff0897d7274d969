#pragma once
// GDI+ start-up and shut-down. Tokens are counted so callers and tests can
// see that every start-up is matched by a shut-down.
#include "kxplatform/WinTypes.h"

namespace Gdiplus {

enum Status { Ok = 0, GenericError = 1, InvalidParameter = 2, UnsupportedGdiplusVersion = 17 };

typedef void (*DebugEventProc)(int level, char* message);

struct GdiplusStartupInput {
  uint32_t GdiplusVersion = 1;
  DebugEventProc DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;
};

struct GdiplusStartupOutput {
  void* NotificationHook = nullptr;
  void* NotificationUnhook = nullptr;
};

KX_PLATFORM_API Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input,
                                      GdiplusStartupOutput* output);
KX_PLATFORM_API void GdiplusShutdown(ULONG_PTR token);

}  // namespace Gdiplus

namespace kx::test {
// Tokens handed out by GdiplusStartup and not yet shut down.
KX_PLATFORM_API int GdiplusLiveTokens();
}  // namespace kx::test
