#pragma once
// The environment of a kxhost session started by a test: everything the
// plug-in writes stays under one folder, the windows are offscreen, and no
// web service, shell command or message-box script leaks in from the test's
// own environment. A test adds what its session needs (a fake service's
// address, a font folder) on top.
//
//   ROOT/common       KX_COMMON_APPDATA (the core's logs and configuration)
//   ROOT/user         KX_USER_APPDATA
//   ROOT/desktop      KX_DESKTOP
//   ROOT/msgbox.log   KX_MSGBOX_LOG
//   ROOT/shell.log    KX_SHELL_LOG
//   ROOT/runtime      XDG_RUNTIME_DIR
// The folders are made, the runtime folder private to its owner.
#include <QProcessEnvironment>
#include <QString>

namespace kxtest {

QProcessEnvironment KxSessionEnvironment(const QString& root);

}  // namespace kxtest
