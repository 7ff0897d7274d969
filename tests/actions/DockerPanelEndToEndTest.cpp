// The host program with the core and the docker: the panel's buttons run
// their actions on the sample, one command group each; without a user whose
// login is cancelled nothing runs.
#include <KxLocalConfig.h>
#include <KxUser.h>
#include <kxhost/Shape.h>
#include <standin/Host.h>

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTime>

#include <cstdlib>

namespace {

// Every program and library of the build lies beside the test program.
QString BinDir() { return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section('/', 0, -2); }
QString Sample() { return QString::fromUtf8(std::getenv("KX_TEST_SOURCE_DIR")) + "/samples/business-cards.cdr"; }

// The StaticID the sample's fixture label gets when the sample is opened.
long SampleId(const std::string& label) {
  standin::Host host;
  kxhost::Document document = host.openFile(Sample().toStdString());
  return document.byLabel(label).StaticID();
}

struct Session {
  int exitCode = -1;
  QString output;
  QString log;  // the core's log of the day
};

class DockerPanelEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    for (const char* sub : {"common", "user", "desktop", "runtime"}) QDir(dir.path()).mkpath(sub);
    QFile::setPermissions(dir.path() + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!QFile::exists(BinDir() + "/kxhost") || !QFile::exists(BinDir() + "/libKxCorelDRAWATL.so"))
      GTEST_SKIP() << "the host program or the docker is not built";
  }

  void RememberUser() {
    qputenv("KX_COMMON_APPDATA", (dir.path() + "/common").toUtf8());
    qputenv("KX_USER_APPDATA", (dir.path() + "/user").toUtf8());
    {
      KxLocalConfig config(nullptr);
      KxUI::Models::KxUser user(nullptr);
      user.SetUserID(QStringLiteral("1"));
      user.SetUserName(QStringLiteral("tester"));
      user.SetLoginTime(QDateTime(QDate(2024, 1, 1), QTime(9, 0), Qt::UTC));
      config.SaveUser(&user);
    }
    qunsetenv("KX_COMMON_APPDATA");
    qunsetenv("KX_USER_APPDATA");
  }

  QString MessageBoxes() const {
    QFile file(dir.path() + "/msgbox.log");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  Session Run(const QString& script) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("KX_COMMON_APPDATA", dir.path() + "/common");
    env.insert("KX_USER_APPDATA", dir.path() + "/user");
    env.insert("KX_DESKTOP", dir.path() + "/desktop");
    env.insert("KX_MSGBOX_LOG", dir.path() + "/msgbox.log");
    env.insert("XDG_RUNTIME_DIR", dir.path() + "/runtime");
    for (const char* name : {"KX_PRODUCT_API_URL", "KX_UPDATE_API_URL", "KX_SHELL_OPEN", "KX_MSGBOX_SCRIPT"})
      env.remove(name);
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(BinDir() + "/kxhost", {"--core", BinDir() + "/libKxCorelDRAWCore_X6_x64.so", "--docker",
                                          BinDir() + "/libKxCorelDRAWATL.so", "--devmode", "--script", "-"});
    process.write(script.toUtf8());
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(200000));
    Session session;
    session.exitCode = process.exitCode();
    session.output = QString::fromUtf8(process.readAll());
    QDirIterator logs(dir.path() + "/common", {"*.log"}, QDir::Files, QDirIterator::Subdirectories);
    while (logs.hasNext()) {
      QFile file(logs.next());
      if (file.open(QIODevice::ReadOnly)) session.log += QString::fromUtf8(file.readAll());
    }
    return session;
  }

  QTemporaryDir dir;
};

TEST_F(DockerPanelEndToEnd, EachButtonRunsItsActionAsOneUndoStep) {
  RememberUser();
  const QString rectangle = QString::number(SampleId("cardB"));
  const QString dump = dir.path() + "/after.json";
  // Standard border, rotation and the two process commands have no button:
  // other windows of the host send their codes (standard border then takes
  // the docker's values).
  const Session session = Run(QString(R"(open "%1"
select %2
set dBox_sizeW=80 dBox_sizeH=50 dBox_bleedwidth=3
send 1033 1 0
select %2
click pb_duplicateH
select %2
click pb_duplicateV
select all
click pb_autoGroup
click pb_bleedLine
click pb_standardSize
select %2
click pb_sameGroup
send 1036 1 0
send 1027 1 0
send 1025 0 0
dump "%3"
quit
)")
                                  .arg(Sample(), rectangle, dump));
  EXPECT_EQ(session.exitCode, 0) << session.output.toStdString();

  // One command group per command, none of them rolled back.
  const char* const names[] = {"统一标准框", "水平复制", "垂直复制", "自动群组", "出血线",
                               "统一尺寸",   "同类群组", "对称旋转", "智能处理", "预处理"};
  for (const char* name : names)
    EXPECT_EQ(session.log.count(QString("开始命令组: %1\n").arg(QString::fromUtf8(name))), 1) << name;
  EXPECT_EQ(session.log.count("开始命令组: "), 10) << session.log.toStdString();
  EXPECT_EQ(session.log.count("结束命令组"), 10);
  EXPECT_EQ(session.log.count("执行结果不成功, 则回滚操作"), 0);
  EXPECT_TRUE(MessageBoxes().isEmpty()) << MessageBoxes().toStdString();

  // The work is in the document: the duplicates added shapes.
  QFile file(dump);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString after = QString::fromUtf8(file.readAll());
  standin::Host host;
  const QString before = QString::fromStdString(standin::dumpCanonical(host.openFile(Sample().toStdString())));
  EXPECT_GT(after.count("\"bbox\""), before.count("\"bbox\""));
}

TEST_F(DockerPanelEndToEnd, RefusedLoginRunsNothing) {
  const Session session = Run(QString(R"(open "%1"
select all
click pb_duplicateH
quit
)")
                                  .arg(Sample()));
  // No step answers the login dialog: it is closed at once, which cancels the login.
  EXPECT_TRUE(session.output.contains("KxLoginDialog \"登录\" showed with no step for it; closed as by its close button"))
      << session.output.toStdString();
  EXPECT_FALSE(session.log.contains("BaseAction Begin..."));
  EXPECT_FALSE(session.log.contains("开始命令组"));
}

}  // namespace
