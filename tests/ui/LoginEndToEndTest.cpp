// The host program with the core and the fake print service: what the
// login dialog sends is what was typed, or it refuses with a reason.
#include "KxFakePrintService.h"
#include "KxSanitizerFinding.h"
#include "KxSessionEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>

namespace {

QString BinDir() { return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section('/', 0, -2); }
QString Sample() { return QString::fromUtf8(std::getenv("KX_TEST_SOURCE_DIR")) + "/samples/business-cards.cdr"; }

// Runs kxhost with the core on `script` (a file, since it may hold a zero
// character) against the fake service; what it printed.
QString RunSession(const QTemporaryDir& dir, const kxtest::KxFakePrintService& fake, const std::string& script,
                   const QString& stallSeconds = QString()) {
  QFile file(dir.path() + "/session.txt");
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(script.data(), static_cast<qint64>(script.size()));
  file.close();
  QProcess process;
  QProcessEnvironment env = kxtest::KxSessionEnvironment(dir.path());
  env.insert("KX_PRODUCT_API_URL", QString::fromStdString(fake.BaseUrl()));
  if (!stallSeconds.isEmpty()) env.insert("KX_TRANSFER_STALL_SECONDS", stallSeconds);
  process.setProcessEnvironment(env);
  process.setWorkingDirectory(dir.path());
  process.start(BinDir() + "/kxhost",
                {"--core", BinDir() + "/libKxCorelDRAWCore_X6_x64.so", "--script", file.fileName()});
  EXPECT_TRUE(process.waitForFinished(-1));  // a hang is left to ctest
  const QString err = QString::fromUtf8(process.readAllStandardError());
  kxtest::ExpectNoSanitizerFinding("kxhost", process.exitCode(), err);
  EXPECT_EQ(0, process.exitCode()) << err.toStdString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

// A zero character cannot travel in the zero-terminated texts the login
// is sent as: the dialog says so and sends nothing, rather than a name or
// password cut short at it ("sec") or an empty one.
TEST(LoginEndToEnd, AZeroCharacterIsRefusedNotSentCutShort) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  if (!QFile::exists(BinDir() + "/kxhost")) GTEST_SKIP() << "the host program is not built";
  kxtest::KxFakePrintService fake;
  fake.Script("lorvantix.Login", kxtest::KxFakeAnswer::Envelope(0, "用户名或密码错误"));
  const std::string zero(1, '\0');
  const struct {
    std::string name, password;
    const char* shown;
  } rows[] = {
      {"zhang", "sec" + zero + "ret", "密码含有不可用的字符 (U+0000)"},
      {"zhang", zero + "secret", "密码含有不可用的字符 (U+0000)"},
      {"zh" + zero + "ang", "secret", "用户名含有不可用的字符 (U+0000)"},
  };
  for (const auto& row : rows) {
    fake.ClearRequests();
    const std::string script = "open " + Sample().toStdString() +
                               "\n"
                               "dialog KxLoginDialog set ddl_UserName=" +
                               row.name + " txb_Password=" + row.password +
                               "\n"
                               "dialog KxLoginDialog click btn_Login\n"
                               // Enabled again once a login has ended (or none started).
                               "dialog KxLoginDialog set cb_IsRememberMe=0\n"
                               "dialog KxLoginDialog show l_ErrorMessage\n"
                               "dialog KxLoginDialog close\n"
                               "send 1029\n"  // auto group: the login gate asks first
                               "quit\n";
    const QString out = RunSession(dir, fake, script);
    EXPECT_TRUE(out.contains(QString::fromUtf8("l_ErrorMessage ") + QString::fromUtf8(row.shown) + "\n"))
        << row.shown << "\n"
        << out.toStdString();
    EXPECT_TRUE(fake.RequestsFor("lorvantix.Login").empty()) << "nothing was sent: " << row.shown;
  }
}

// A service that accepts the login and then sends nothing: the login ends
// within the bound (here 1 s) with the reason on the error line, and the
// dialog, closed and opened again, logs in anew.
TEST(LoginEndToEnd, AStalledLoginEndsAndCanBeTriedAgain) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  if (!QFile::exists(BinDir() + "/kxhost")) GTEST_SKIP() << "the host program is not built";
  kxtest::KxFakePrintService fake;
  kxtest::KxFakeAnswer silent = kxtest::KxFakeAnswer::Envelope(1);
  silent.delayMs = 30000;
  fake.Script("lorvantix.Login", silent);
  fake.Script("lorvantix.Login", kxtest::KxFakeAnswer::Envelope(0, "用户名或密码错误"));
  const std::string attempt =
      "dialog KxLoginDialog set ddl_UserName=zhang txb_Password=secret\n"
      "dialog KxLoginDialog click btn_Login\n"
      // Enabled again once the login has ended.
      "dialog KxLoginDialog set cb_IsRememberMe=0\n"
      "dialog KxLoginDialog show l_ErrorMessage\n"
      "dialog KxLoginDialog close\n"
      "send 1029\n";
  const std::string script = "open " + Sample().toStdString() + "\n" + attempt + attempt + "quit\n";
  const QString out = RunSession(dir, fake, script, "1");
  EXPECT_TRUE(out.contains(QString::fromUtf8("l_ErrorMessage 网络传输出错: Operation too slow"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QString::fromUtf8("l_ErrorMessage 用户名或密码错误\n"))) << out.toStdString();
  EXPECT_EQ(2u, fake.RequestsFor("lorvantix.Login").size());
}
