#pragma once
// Helpers for driving the real dialogs from a test: acting on a dialog once
// it is shown (inside its modal loop), waiting for worker signals, a host
// window and a private configuration folder.

#include "KxPatience.h"

#include <kxplatform/WinTypes.h>

#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <functional>

class QWidget;

namespace UiTest {

// Runs action once a visible top-level widget with this object name exists;
// polls from the event loop, so it also runs inside a dialog's nested loop.
// Each call handles one showing.
void WhenShown(const QString& objectName, std::function<void(QWidget*)> action);

// Finds a child by object name, failing the test when it is missing.
template <class T>
T* Child(QWidget* parent, const char* name);

// Processes events until done() or the timeout; false on timeout.
bool WaitFor(const std::function<bool()>& done, int timeoutMs = kxtest::kPatienceMs);

// A stand-in host main window with the given screen rectangle (right and
// bottom exclusive, as QRect gives them) and a small icon.
HWND CreateHostWindow(const QRect& screenRect);
void DestroyHostWindow(HWND host);

// A private set of special folders (common and per-user application data)
// for one test; restores the environment when destroyed.
class ScopedFolders {
 public:
  ScopedFolders();
  ~ScopedFolders();
  QString ConfigFolder() const;  // where the store keeps its files
  QString Path() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};

// Sets (or, with a null value, unsets) an environment variable for a scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();

 private:
  QByteArray name_;
  QByteArray old_;
  bool hadOld_;
};

}  // namespace UiTest

#include <QWidget>
#include <gtest/gtest.h>

template <class T>
T* UiTest::Child(QWidget* parent, const char* name) {
  T* child = parent ? parent->findChild<T*>(QString::fromLatin1(name)) : nullptr;
  EXPECT_NE(child, nullptr) << "no child " << name;
  return child;
}
