#pragma once
// The host application's main window as a stand-in window, and icons.
#include <QImage>

#include <string>

#include "WinUser.h"

namespace kx {

struct HostWindowOptions {
  std::wstring title = L"CorelDRAW";
  RECT rect{100, 100, 1380, 900};  // screen rectangle
  QImage smallIcon;                // the class's small icon; none when null
  WNDPROC windowProc = nullptr;    // DefWindowProcW when null
};

// Creates a visible, enabled top-level window of class "KxHostFrame".
KX_PLATFORM_API HWND CreateHostMainWindow(const HostWindowOptions& options = {});

// Icon handles hold a picture; DestroyIcon releases one.
KX_PLATFORM_API HICON CreateIconFromImage(const QImage& image);
KX_PLATFORM_API QImage IconImage(HICON icon);

}  // namespace kx

extern "C" KX_PLATFORM_API BOOL DestroyIcon(HICON icon);
