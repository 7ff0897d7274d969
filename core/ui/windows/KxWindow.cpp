#include "KxWindow.h"

#include "IKxCorelDRAWUI.h"

#include <windows.h>

#include <QCloseEvent>
#include <QHideEvent>
#include <QIcon>
#include <QShowEvent>
#include <QtWin>

#include <cwchar>

KxWindow::KxWindow(HWND host, IKxCorelDRAWUI* owner, QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), host_(host), owner_(owner) {
  // When the host's class has no small icon, Qt's default icon stays.
  HICON icon = reinterpret_cast<HICON>(GetClassLongPtrW(host_, GCLP_HICONSM));
  if (icon) setWindowIcon(QIcon(QtWin::fromHICON(icon)));
}

KxWindow::~KxWindow() {
  LogWithTitle(L"销毁\"", L"\"窗口");
  if (standInWindow_) DestroyWindow(standInWindow_);
}

void KxWindow::Open() {
  // show() comes first so the native window exists before its owner is read and set.
  show();
  HWND self = NativeWindow();
  if (reinterpret_cast<HWND>(GetWindowLongPtrW(self, GWLP_HWNDPARENT)) != host_)
    SetWindowLongPtrW(self, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(host_));
  emit shown();
}

HWND KxWindow::NativeWindow() const {
#ifdef _WIN32
  return reinterpret_cast<HWND>(winId());
#else
  if (!standInWindow_) {
    static const wchar_t kClassName[] = L"KxQtWindow";
    static const bool registered = [] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof(wc);
      wc.lpfnWndProc = DefWindowProcW;
      wc.lpszClassName = kClassName;
      return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
    standInWindow_ = CreateWindowExW(0, kClassName, windowTitle().toStdWString().c_str(), WS_POPUP, 0, 0, 0, 0, nullptr,
                                     nullptr, nullptr, nullptr);
  }
  return standInWindow_;
#endif
}

void KxWindow::showEvent(QShowEvent* event) {
  LogWithTitle(L"显示\"", L"\"窗口");
  QWidget::showEvent(event);
}

void KxWindow::hideEvent(QHideEvent* event) {
  LogWithTitle(L"隐藏\"", L"\"窗口");
  QWidget::hideEvent(event);
}

void KxWindow::closeEvent(QCloseEvent* event) {
  LogWithTitle(L"关闭\"", L"\"窗口");
  event->accept();
}

void KxWindow::LogWithTitle(const wchar_t* before, const wchar_t* after) {
  if (!owner_) return;
  std::wstring line(before);
  line += windowTitle().toStdWString();
  line += after;
  // One line fits the buffer: longer titles are cut, never overrun.
  const size_t capacity = sizeof(logBuffer_) / sizeof(logBuffer_[0]) - 1;
  // The buffer holds 259 characters plus the terminator, so a 300-character line is cut to 259.
  size_t length = line.size() < capacity ? line.size() : capacity;
  wmemcpy(logBuffer_, line.data(), length);
  logBuffer_[length] = L'\0';
  // The text sits in the member buffer, so the pointer stays valid until the next log line
  // overwrites it.
  owner_->WindowLog(logBuffer_);
}
