/*
 * Builds an environment from the test's own, points the session's data, desktop, log and runtime
 * locations under `root`, removes four inherited variables, and creates the folders.
 */
#include "KxSessionEnvironment.h"

#include <QDir>
#include <QFile>

namespace kxtest {

QProcessEnvironment KxSessionEnvironment(const QString& root) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("KX_COMMON_APPDATA", root + "/common");
  env.insert("KX_USER_APPDATA", root + "/user");
  env.insert("KX_DESKTOP", root + "/desktop");
  env.insert("KX_MSGBOX_LOG", root + "/msgbox.log");
  env.insert("KX_SHELL_LOG", root + "/shell.log");
  env.insert("XDG_RUNTIME_DIR", root + "/runtime");
  // Removed so that values from the test's own environment cannot reach the session.
  for (const char* name : {"KX_PRODUCT_API_URL", "KX_UPDATE_API_URL", "KX_SHELL_OPEN", "KX_MSGBOX_SCRIPT"})
    env.remove(name);
  for (const char* folder : {"common", "user", "desktop", "runtime"}) QDir(root).mkpath(folder);
  // Mode 0700, the owner-only runtime folder that the XDG base directory rules ask for.
  QFile(root + "/runtime").setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return env;
}

}  // namespace kxtest
