// The remembered users ("user.db") end to end: the host program with the core
// and the docker, a logout in "设置" and a login with "记住我", against a
// store that cannot take the change. The user is told which file and why,
// and the file is kept, or set aside when damaged, as the settings are.

#include "KxFullDisk.h"
#include "KxLocalConfig.h"
#include "KxSanitizerFinding.h"
#include "KxSessionEnvironment.h"
#include "RememberedTester.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <functional>

namespace {

QString BinDir() { return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section('/', 0, -2); }

class UserStoreEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    for (const char* file : {"/kxhost", "/libKxCorelDRAWCore_X6_x64.so", "/libKxCorelDRAWATL.so"})
      if (!QFile::exists(BinDir() + file)) GTEST_SKIP() << file << " is not built";
  }

  // A remembered user, written through the store.
  void RememberTester() {
    qputenv("KX_COMMON_APPDATA", (dir.path() + "/common").toUtf8());
    {
      KxLocalConfig config(nullptr);
      UiTest::RememberTester(config);
    }
    qunsetenv("KX_COMMON_APPDATA");
  }
  QString Config(const char* name) const { return dir.path() + "/common/RaDiza/KxCorelDRAW/configs/" + name; }
  QByteArray Bytes(const QString& path) const {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  bool Write(const QString& path, const QByteArray& bytes) const {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
  }

  // Runs the script; the message boxes it met.
  QString Run(const QString& script) {
    QFile::remove(dir.path() + "/msgbox.log");
    QProcess process;
    QProcessEnvironment env = kxtest::KxSessionEnvironment(dir.path());
    env.insert("KX_INTERNAL_USER", "inside");
    env.insert("KX_INTERNAL_PASSWORD", "secret");
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(BinDir() + "/kxhost", {"--core", BinDir() + "/libKxCorelDRAWCore_X6_x64.so", "--docker",
                                         BinDir() + "/libKxCorelDRAWATL.so", "--script", "-"});
    process.write(script.toUtf8());
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(-1));  // a hang is left to ctest
    const QString output = QString::fromUtf8(process.readAll());
    kxtest::ExpectNoSanitizerFinding("kxhost", process.exitCode(), output);
    EXPECT_EQ(process.exitCode(), 0) << output.toStdString();
    return QString::fromUtf8(Bytes(dir.path() + "/msgbox.log")) + output;
  }

  // The login of the internal account at the login gate, "记住我" unchecked;
  // `told` queues the answer of the box that is to come.
  static QString LoginWithoutRememberMe(bool told) {
    return QString(
               "dialog KxLoginDialog set ddl_UserName=inside txb_Password=secret cb_IsRememberMe=0\n"
               "dialog KxLoginDialog click btn_Login\n") +
           (told ? "answer ok\n" : "") + "dialog KxOptionsDialog close\nclick pb_setting\nquit\n";
  }

  QTemporaryDir dir;
};

ino_t InodeOf(const QString& path) {
  struct stat info {};
  return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

TEST_F(UserStoreEndToEnd, ALogoutThatCannotBeStoredIsTold) {
  RememberTester();
  const QByteArray sound = Bytes(Config("user.db"));
  const QByteArray damaged = sound + "\x0F garbage";
  const QString path = Config("user.db"), aside = Config("user.db.damaged");
  const QString unsaved = "退出登录未保存.";
  const struct {
    const char* what;
    std::function<bool()> make;
    QString told;
    QByteArray kept;  // what user.db holds afterwards; empty: the damaged file was replaced
  } rows[] = {
      {"a read-only file", [&] { return QFile::setPermissions(path, QFileDevice::ReadOwner); },
       "保存登录信息失败: 无法写入配置文件“" + path + "”: it is read-only. " + unsaved, sound},
      {"a damaged file", [&] { return Write(path, damaged); },
       "配置文件“user.db”已经损坏, 已另存为“user.db.damaged”, 新的配置文件不再记住此账号.", QByteArray()},
      {"a damaged file whose older copy is read-only",
       [&] {
         return Write(path, damaged) && Write(aside, "older") && QFile::setPermissions(aside, QFileDevice::ReadOwner);
       },
       "保存登录信息失败: 配置文件“user.db”已经损坏, 且无法另存为“" + aside + "”: it is read-only. " + unsaved,
       damaged},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_TRUE(row.make());
    const QString boxes = Run("dialog KxOptionsDialog click btn_Logout\nanswer ok\nclick pb_setting\nquit\n");
    EXPECT_TRUE(boxes.contains("MessageBox\t警告\t" + row.told + "\t")) << boxes.toStdString();
    if (row.kept.isEmpty()) {
      EXPECT_EQ(Bytes(aside), damaged);
      EXPECT_FALSE(Bytes(path).contains("tester")) << "the logout is in the new file";
    } else {
      EXPECT_EQ(Bytes(path), row.kept);
    }
    QFile::setPermissions(aside, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::remove(aside);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(Write(path, sound));
  }
}

TEST_F(UserStoreEndToEnd, ARememberedLoginThatCannotBeStoredIsTold) {
  QDir().mkpath(Config(""));
  const QString path = Config("user.db");
  const QString unsaved = "“记住我”未保存.";
  const struct {
    const char* what;
    std::function<bool()> make;
    QString told;
  } rows[] = {
      {"a read-only file", [&] { return Write(path, "") && QFile::setPermissions(path, QFileDevice::ReadOwner); },
       "保存登录信息失败: 无法写入配置文件“" + path + "”: it is read-only. " + unsaved},
      {"a folder", [&] { return QDir().mkpath(path); },
       "保存登录信息失败: 无法读取配置文件“" + path + "”: 它是文件夹, 不是文件. " + unsaved},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_TRUE(row.make());
    const QString boxes =
        Run("dialog KxLoginDialog set ddl_UserName=inside txb_Password=secret cb_IsRememberMe=1\n"
            "dialog KxLoginDialog click btn_Login\nanswer ok\ndialog KxOptionsDialog close\nclick pb_setting\nquit\n");
    EXPECT_TRUE(boxes.contains("MessageBox\t警告\t" + row.told + "\t")) << boxes.toStdString();
    EXPECT_TRUE(Bytes(path).isEmpty());
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QDir(path).removeRecursively();
    QFile::remove(path);
  }
}

}  // namespace

namespace {

// The configuration folder is shared by every account of the machine. A
// login without "记住我" forgets an account the store does not hold without
// a word and without a write: a read-only store of another account is left
// as it was. A damaged store may hold the account in what could not be read:
// it is set aside, and the box says what the new store holds.
TEST_F(UserStoreEndToEnd, ALoginWithoutRememberMeLeavesAStoreWithoutTheAccountAlone) {
  QDir().mkpath(Config(""));
  const QString path = Config("user.db"), aside = Config("user.db.damaged");
  const QByteArray damaged = QByteArray("\x0F garbage") + "\x0A\x09\x0A\x07_RaDiza";
  const struct {
    const char* what;
    std::function<bool()> make;
    QString told;  // empty: no box
  } rows[] = {
      {"another account's read-only store",
       [&] {
         return Write(path, "") &&
                QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
       },
       ""},
      {"a damaged store", [&] { return Write(path, damaged); },
       "配置文件“user.db”已经损坏, 已另存为“user.db.damaged”, 新的配置文件不再记住此账号."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_TRUE(row.make());
    const ino_t inode = InodeOf(path);
    const QFileDevice::Permissions mode = QFile::permissions(path);
    const QString boxes = Run(LoginWithoutRememberMe(!row.told.isEmpty()));
    if (row.told.isEmpty()) {
      EXPECT_FALSE(boxes.contains("MessageBox\t")) << boxes.toStdString();
      EXPECT_TRUE(Bytes(path).isEmpty());
      EXPECT_EQ(InodeOf(path), inode) << "left untouched";
      EXPECT_EQ(QFile::permissions(path), mode);
    } else {
      EXPECT_TRUE(boxes.contains("MessageBox\t警告\t" + row.told + "\t")) << boxes.toStdString();
      EXPECT_EQ(Bytes(aside), damaged);
      EXPECT_FALSE(Bytes(path).contains("_RaDiza")) << "the account is forgotten in the new store";
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::remove(path);
    QFile::remove(aside);
  }
}

// No store, in a configuration folder this account cannot write (here a
// read-only file system): the login without "记住我" writes nothing and
// says nothing.
TEST_F(UserStoreEndToEnd, ALoginWithoutRememberMeNeedsNoStoreItCannotWrite) {
  if (!kxtest::CanMakeFullDisk()) GTEST_SKIP() << "no file system of the test's own can be made here";
  QDir(dir.path()).mkpath("seed");
  QDir().mkpath(Config(""));
  QFile session(dir.path() + "/session.txt");
  ASSERT_TRUE(session.open(QIODevice::WriteOnly));
  session.write(LoginWithoutRememberMe(false).toUtf8());
  session.close();
  QProcessEnvironment env = kxtest::KxSessionEnvironment(dir.path());
  env.insert("KX_INTERNAL_USER", "inside");
  env.insert("KX_INTERNAL_PASSWORD", "secret");
  const kxtest::KxFullDiskRun run =
      kxtest::RunOnReadOnlyDisk(Config(""), dir.path() + "/seed", dir.path() + "/after", BinDir() + "/kxhost",
                                {"--core", BinDir() + "/libKxCorelDRAWCore_X6_x64.so", "--docker",
                                 BinDir() + "/libKxCorelDRAWATL.so", "--script", session.fileName()},
                                env);
  const QString output = run.out + run.err;
  kxtest::ExpectNoSanitizerFinding("kxhost", run.exitCode, output);
  EXPECT_EQ(run.exitCode, 0) << output.toStdString();
  const QString boxes = QString::fromUtf8(Bytes(dir.path() + "/msgbox.log"));
  EXPECT_FALSE(boxes.contains("MessageBox\t")) << boxes.toStdString();
  EXPECT_FALSE(QFile::exists(dir.path() + "/after/user.db"));
}

}  // namespace
