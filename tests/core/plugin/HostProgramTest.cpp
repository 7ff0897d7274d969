// The host program loading each core library, as a user's session does.
#include "KxSanitizerFinding.h"
#include "KxSessionEnvironment.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#ifdef KX_HOST_PROGRAM

namespace {

// exitCode stays -1 and log stays empty when the host does not finish; a missing log file also
// leaves log empty.
struct Session {
  QString log;
  QString output;
  int exitCode = -1;
};

// Runs the host in developer mode with the given core and host version on a script that opens,
// closes and quits the sample. It then reads the log the core wrote for today under the temporary
// folder.
Session RunSession(const char* coreLibrary, const QString& hostVersion) {
  QTemporaryDir dir;
  QFile script(dir.filePath("session.txt"));
  script.open(QIODevice::WriteOnly);
  script.write("open " KX_SAMPLES "/business-cards.cdr\nclose\nquit\n");
  script.close();

  QProcess host;
  host.setProcessEnvironment(kxtest::KxSessionEnvironment(dir.path()));
  // Standard error is merged into output, so readAll below returns both, and the sanitizer check
  // sees the error text.
  host.setProcessChannelMode(QProcess::MergedChannels);
  host.start(KX_HOST_PROGRAM,
             {"--script", script.fileName(), "--core", coreLibrary, "--devmode", "--host-version", hostVersion});
  Session session;
  if (!host.waitForFinished(-1)) return session;  // a hang is left to ctest
  session.exitCode = host.exitCode();
  session.output = QString::fromUtf8(host.readAll());
  kxtest::ExpectNoSanitizerFinding("kxhost", session.exitCode, session.output);
  // The log is found by today's date: a folder named by year and month holding a file named by the
  // full date.
  const QDate today = QDate::currentDate();
  QFile log(dir.filePath(
      QString("common/RaDiza/KxCorelDRAW/log/%1/%2.log").arg(today.toString("yyyy-MM"), today.toString("yyyy-MM-dd"))));
  if (log.open(QIODevice::ReadOnly)) session.log = QString::fromUtf8(log.readAll());
  return session;
}

}  // namespace

TEST(HostProgram, DeveloperSessionWritesTheDaysLog) {
  const Session session = RunSession(KX_CORE_X6, "16");
  ASSERT_EQ(session.exitCode, 0) << session.output.toStdString();
  const QString separator = "/*---------------------------------*/";
  EXPECT_TRUE(session.log.contains(" INFO KxP : " + separator + "\n")) << session.log.toStdString();
  EXPECT_TRUE(session.log.contains("DEBUG KxP : 创建消息窗口[0x"));
  EXPECT_TRUE(session.log.contains("DEBUG KxP : OnDocumentOpen: business-cards.cdr\n"));
  EXPECT_TRUE(session.log.contains("DEBUG KxP : OnDocumentClose: business-cards.cdr\n"));
  // The log must end with the separator followed by carriage return, newline and one more newline,
  // so the separator is the last entry written.
  EXPECT_TRUE(session.log.endsWith(separator + "\r\n\n"));
}

// The same session with the X4 core and host version 14; only the document-open line is required
// here.
TEST(HostProgram, X4BuildRunsInAnX4Host) {
  const Session session = RunSession(KX_CORE_X4, "14");
  ASSERT_EQ(session.exitCode, 0) << session.output.toStdString();
  EXPECT_TRUE(session.log.contains("DEBUG KxP : OnDocumentOpen: business-cards.cdr\n"));
}

#endif
