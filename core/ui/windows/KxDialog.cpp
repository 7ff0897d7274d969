#include "KxDialog.h"

#include <windows.h>

#include <QCloseEvent>
#include <QLayout>
#include <QScreen>
#include <QShowEvent>

KxDialog::KxDialog(HWND host, IKxCorelDRAWUI* owner, QWidget* parent, Qt::WindowFlags flags)
    : KxWindow(host, owner, parent, flags) {}

QPoint KxDialog::CentredPosition(LONG left, LONG top, LONG right, LONG bottom, int width, int height) {
  LONG x = left / 2 + right / 2 - width / 2;
  LONG y = top / 2 + bottom / 2 - height / 2;
  return QPoint(x < 0 ? 0 : int(x), y < 0 ? 0 : int(y));
}

void KxDialog::Open() {
  Result = Cancelled;

  RECT rect{};
  if (GetWindowRect(host_, &rect)) {
    QSize size = this->size();
    move(CentredPosition(rect.left, rect.top, rect.right, rect.bottom, size.width(), size.height()));
  }

  KxWindow::Open();
  if (!IsShownModally() || isHidden()) return;

  // The nested loop serves every message of the thread, Qt's own included,
  // so the dialog and its worker threads' signals stay live. Our close posts
  // the quit message that ends it.
  bool outerLoop = loopRunning_;
  loopRunning_ = true;
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  loopRunning_ = outerLoop;
}

bool KxDialog::IsShownModally() const {
  return host_ != nullptr && NativeWindow() != host_ && windowModality() != Qt::NonModal;
}

void KxDialog::showEvent(QShowEvent* event) {
  KxWindow::showEvent(event);
  if (IsShownModally()) {
    LogWithTitle(L"\"", L"\"窗口: 启动模态");
    EnableWindow(host_, FALSE);
  }
}

void KxDialog::closeEvent(QCloseEvent* event) {
  KxWindow::closeEvent(event);
  if (IsShownModally()) {
    LogWithTitle(L"\"", L"\"窗口: 关闭模态");
    EnableWindow(host_, TRUE);
    // Only a close that ends our own running loop posts the quit: a stray
    // quit would end whichever loop runs now (an outer dialog's or the
    // host's).
    if (loopRunning_) PostQuitMessage(0);
  }
}

void KxDialog::AdjustDialogFlags() {
  Qt::WindowFlags flags = windowFlags();
  flags &= ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
  flags |= Qt::MSWindowsFixedSizeDialogHint;
  setWindowFlags(flags);
}

void KxDialog::LogCreated() { LogWithTitle(L"创建\"", L"\"窗口"); }

QSize KxDialog::FittedFormSize(const QSize& formSize) const {
  // Nested layouts keep their measures until the layout is activated again:
  // without this a text just changed would be measured at its old width.
  if (layout()) layout()->activate();
  QSize size = formSize.expandedTo(minimumSizeHint());
  if (const QScreen* screen = this->screen()) size = size.boundedTo(screen->availableGeometry().size());
  return size;
}

void KxDialog::FixFormSize(const QSize& formSize) {
  const QSize size = FittedFormSize(formSize);
  setMinimumSize(size);
  setMaximumSize(size);
  resize(size);
}

void KxDialog::LimitFormSize(const QSize& formSize) {
  const QSize size = FittedFormSize(formSize);
  setMaximumSize(size);
  resize(size);
}
