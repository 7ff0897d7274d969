// The stand-in host main window and icon handles.
#include "kxplatform/HostWindow.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QtWin>

#include <map>
#include <mutex>
#include <string>

#include "Handles.h"

namespace {

std::mutex iconMutex;
// Maps icon handle numbers to images. The map is never freed, so lookups stay valid however late
// they run.
std::map<int32_t, QImage>& icons() {
  static auto* i = new std::map<int32_t, QImage>;
  return *i;
}

}  // namespace

namespace kx {

// A null image gets no handle and no entry.
HICON CreateIconFromImage(const QImage& image) {
  if (image.isNull()) return nullptr;
  std::lock_guard<std::mutex> lock(iconMutex);
  HICON icon = detail::HandleFromNumber<HICON>(detail::NextHandleNumber());
  icons()[detail::NumberFromHandle(icon)] = image;
  return icon;
}

// An unknown or destroyed handle gives a null image.
QImage IconImage(HICON icon) {
  std::lock_guard<std::mutex> lock(iconMutex);
  auto it = icons().find(detail::NumberFromHandle(icon));
  return it == icons().end() ? QImage() : it->second;
}

HWND CreateHostMainWindow(const HostWindowOptions& options) {
  // Each host window gets its own class, so that each keeps its own icon.
  static std::mutex classMutex;
  static int classes = 0;
  std::wstring className;
  {
    std::lock_guard<std::mutex> lock(classMutex);
    // Names run KxHostFrame, KxHostFrame.1, KxHostFrame.2 and so on.
    className = classes == 0 ? L"KxHostFrame" : L"KxHostFrame." + std::to_wstring(classes);
    ++classes;
  }
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = options.windowProc ? options.windowProc : DefWindowProcW;
  wc.lpszClassName = className.c_str();
  // Only the small icon is set from the options; a failed registration returns null.
  wc.hIconSm = CreateIconFromImage(options.smallIcon);
  if (!RegisterClassExW(&wc)) return nullptr;
  const RECT& r = options.rect;
  // The rect's corners become position and size: right − left by bottom − top.
  return CreateWindowExW(0, className.c_str(), options.title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, r.left, r.top,
                         r.right - r.left, r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace kx

namespace QtWin {
QPixmap fromHICON(HICON icon) {
  QImage image = kx::IconImage(icon);
  // A pixmap needs a QGuiApplication, so without one an empty pixmap comes back even for a known
  // icon.
  if (image.isNull() || !qGuiApp) return QPixmap();
  return QPixmap::fromImage(image);
}
}  // namespace QtWin

extern "C" BOOL DestroyIcon(HICON icon) {
  std::lock_guard<std::mutex> lock(iconMutex);
  // Returns FALSE for a handle not in the map, including one already destroyed.
  return icons().erase(kx::detail::NumberFromHandle(icon)) ? TRUE : FALSE;
}
