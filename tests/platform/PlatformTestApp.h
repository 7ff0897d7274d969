#pragma once
// One QApplication for the platform tests that need Qt widgets.
#include <QApplication>

namespace kxtest {

inline QApplication& App() {
  static int argc = 1;
  static char name[] = "platform_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);  // kept until the process ends
  return *app;
}

}  // namespace kxtest
