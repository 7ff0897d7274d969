// KxPluginInit: installs, repairs or removes the plug-in for CorelDRAW X4 and X6.
//   KxPluginInit            the window
//   KxPluginInit /I [/W]    install silently (/W: with the report, and start CorelDRAW)
//   KxPluginInit /U         uninstall silently
#include "ZaRovavozInit.h"

#include <kxplatform/WinSysInfo.h>

#include <QApplication>

int main(int argc, char** argv) {
  kx::SetProcessWordSize(32);  // the program is built for 32-bit Windows
  QApplication application(argc, argv);
  ZaRovavozInit window;  // finds the installations before the command line is looked at

  const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (mode.compare("/I", Qt::CaseInsensitive) == 0) {
    const bool report = argc > 2 && QString::fromLocal8Bit(argv[2]).compare("/W", Qt::CaseInsensitive) == 0;
    const int result = window.InstallPlugins(!report);
    window.close();
    return result;
  }
  if (mode.compare("/U", Qt::CaseInsensitive) == 0) {
    const int result = window.UninstallPlugins(true);
    window.close();
    return result;
  }
  window.show();
  return application.exec();
}
