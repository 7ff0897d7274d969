// kxdemo-config: prepares the demo's local configuration through the
// plug-in's own store, so that the demo runs without a network and without
// a login: it remembers one user, who becomes the current user at start-up.
// The folders come from the environment like everywhere else
// (KX_COMMON_APPDATA and friends).
//
// usage: kxdemo-config USER-NAME [COMPANY]
#include <KxLocalConfig.h>
#include <KxUser.h>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || argv[1][0] == '\0') {
    std::fprintf(stderr, "usage: %s USER-NAME [COMPANY]\n", argv[0]);
    return 2;
  }
  KxLocalConfig config(nullptr);
  if (config.IsPathless()) {
    std::fprintf(stderr, "kxdemo-config: no configuration folder could be made\n");
    return 1;
  }
  KxUI::Models::KxUser user(nullptr);
  user.SetUserID(QStringLiteral("1"));
  user.SetUserName(QString::fromUtf8(argv[1]));
  if (argc == 3) user.SetCompanyName(QString::fromUtf8(argv[2]));
  // A fixed time keeps the demo's files the same from run to run.
  user.SetLoginTime(QDateTime(QDate(2024, 1, 1), QTime(9, 0), Qt::UTC));
  user.SetUserType(0);
  config.SaveUser(&user);
  std::printf("Remembered user \"%s\" in %s\n", argv[1], config.GetConfigFolder());
  return 0;
}
