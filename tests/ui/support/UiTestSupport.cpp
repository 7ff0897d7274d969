/*
 * Helps UI tests drive real dialogs. WhenShown polls the top-level widgets from the event loop,
 * and WaitFor spins that loop until a condition holds. ScopedFolders and ScopedEnv point
 * environment variables at private locations for a test's lifetime. The host window helpers create
 * and destroy a native main window that dialogs can use as their parent.
 */
#include "UiTestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdlib>

namespace UiTest {

// The timer is parented to qApp, so it outlives the caller's scope, and it checks every 5 ms.
void WhenShown(const QString& objectName, std::function<void(QWidget*)> action) {
  auto* poll = new QTimer(qApp);
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, [poll, objectName, action]() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->isVisible() && widget->objectName() == objectName) {
        // It stops before running action, because action may open a modal loop whose nested event
        // processing would otherwise fire this timeout again.
        poll->stop();
        poll->deleteLater();
        action(widget);
        return;
      }
    }
  });
  poll->start();
}

bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  // done is checked before the clock, so a condition already true returns at once; each round
  // processes events for at most 10 ms.
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

ScopedFolders::ScopedFolders() {
  // The subfolders must exist before the variables point at them, and the temporary folder is
  // removed together with dir_.
  QDir(dir_.path()).mkpath("common");
  QDir(dir_.path()).mkpath("user");
  qputenv("KX_COMMON_APPDATA", (dir_.path() + "/common").toUtf8());
  qputenv("KX_USER_APPDATA", (dir_.path() + "/user").toUtf8());
}

ScopedFolders::~ScopedFolders() {
  // Removes the variables rather than restoring any earlier values.
  qunsetenv("KX_COMMON_APPDATA");
  qunsetenv("KX_USER_APPDATA");
}

QString ScopedFolders::ConfigFolder() const { return dir_.path() + "/common/RaDiza/KxCorelDRAW/configs"; }

// Records whether the variable was set, so the destructor can either restore the old value or
// remove the variable.
ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name), hadOld_(qEnvironmentVariableIsSet(name)) {
  if (hadOld_) old_ = qgetenv(name);
  if (value)
    qputenv(name, value);
  else
    qunsetenv(name);
}

ScopedEnv::~ScopedEnv() {
  if (hadOld_)
    qputenv(name_.constData(), old_);
  else
    qunsetenv(name_.constData());
}

}  // namespace UiTest

#include <kxplatform/HostWindow.h>

#include <windows.h>

namespace UiTest {

HWND CreateHostWindow(const QRect& screenRect) {
  kx::HostWindowOptions options;
  options.title = L"CorelDRAW X6";
  // QRect's right() and bottom() are inclusive, so the exclusive edges are taken as left plus
  // width and top plus height.
  options.rect = RECT{screenRect.left(), screenRect.top(), screenRect.left() + screenRect.width(),
                      screenRect.top() + screenRect.height()};
  QImage icon(16, 16, QImage::Format_ARGB32);
  icon.fill(Qt::darkGreen);
  options.smallIcon = icon;
  return kx::CreateHostMainWindow(options);
}

void DestroyHostWindow(HWND host) {
  // A null handle is ignored.
  if (host) DestroyWindow(host);
}

}  // namespace UiTest
