/*
 * Makes one QCoreApplication for the test program, only when none exists yet.
 */
#include "KxQtTestApp.h"

#include <QCoreApplication>

namespace kxtest {

void EnsureCoreApplication() {
  if (QCoreApplication::instance()) return;
  // Static, because QCoreApplication keeps using argc and argv while it lives.
  static int argc = 1;
  static char name[] = "kx_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* application = new QCoreApplication(argc, argv);
  (void)application;
}

}  // namespace kxtest
