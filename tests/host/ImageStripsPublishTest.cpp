// Publishing what image-strip bleeds leave: each strip is a bitmap whose
// sources the next press's strips name again, so one image of shared sources
// is drawn on the pages and into the images of the strips around it. The
// PDF embeds each such image once, whichever drew it first.
#include "KxSanitizerFinding.h"
#include "KxSessionEnvironment.h"
#include "PublishSupport.h"
#include "RenderTestSupport.h"
#include "standin/Host.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QString BinDir() { return QFileInfo(QFile::symLinkTarget("/proc/self/exe")).absolutePath(); }

// The entries of a saved document's "sources" table: the lists of sources
// that more than one bitmap names, each written once.
int SharedSourcesIn(const QString& document) {
  QFile file(document);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  return QJsonDocument::fromJson(file.readAll()).object().value("sources").toArray().size();
}

}  // namespace

// The sample after 4 and after 8 presses of "自动出血" in image-strip mode,
// as the bench's bleeds table makes it. Every bitmap there names its shared
// sources at one matrix at conversion, so each entry of the saved file's
// sources table is one image in the PDF (61 and 141). An image that was
// embedded again each time it came back to the page after being drawn into
// another made them 124 and 568.
TEST(ImageStripsPublish, EachImageOfSharedSourcesIsEmbeddedOnce) {
  const QString core = BinDir() + "/libKxCorelDRAWCore_X6_x64.so", docker = BinDir() + "/libKxCorelDRAWATL.so";
  for (const QString& part : {core, docker, BinDir() + "/kxdemo-config"})
    if (!QFileInfo::exists(part)) GTEST_SKIP() << part.toStdString() << " is not built";
  rendertest::EnsureGuiApplication();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QProcessEnvironment env = kxtest::KxSessionEnvironment(dir.path());
  // A remembered user passes the login gate.
  ASSERT_EQ(rendertest::Run(BinDir() + "/kxdemo-config", {"演示用户", "星河印务有限公司"}, {}, env).exitCode, 0);

  const int published[] = {4, 8};
  QString script = QString("open \"%1\"\n")
                       .arg(QString::fromLocal8Bit(qgetenv("KX_TEST_SOURCE_DIR")) + "/samples/business-cards.cdr");
  for (int press = 1; press <= 8; ++press) {
    // Each press takes the cards as they are now for the finished size; the
    // first offers to group the loose shapes first.
    script += QString("set dBox_bleedwidth=1 dBox_edgefault=0.2 dBox_W=%1 dBox_H=%2 cb_bleed=1\n%3click pb_autoBleed\n")
                  .arg(88 + 2 * press)
                  .arg(52 + 2 * press)
                  .arg(press == 1 ? "answer yes\n" : "");
    for (int n : published)
      if (press == n) script += QString("save \"%1\"\n").arg(dir.filePath(QString("bled-%1.cdr").arg(n)));
  }
  QProcess host;
  host.setProcessEnvironment(env);
  host.start(BinDir() + "/kxhost", {"--core", core, "--docker", docker, "--script", "-"});
  ASSERT_TRUE(host.waitForStarted(-1));
  host.write((script + "quit\n").toUtf8());
  host.closeWriteChannel();
  host.waitForFinished(-1);  // however long eight presses take; a hang is left to ctest
  const int exitCode = host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1;
  const QString err = QString::fromUtf8(host.readAllStandardError());
  kxtest::ExpectNoSanitizerFinding("kxhost", exitCode, err);
  ASSERT_EQ(exitCode, 0) << err.toStdString();

  // Published here rather than by kxhost, whose script commands are each
  // given a minute: publishing the eighth press under the sanitizers on a
  // busy machine may take longer. What is saved opens with the same sharing.
  for (int n : published) {
    SCOPED_TRACE(QString("after %1 presses").arg(n).toStdString());
    const QString document = dir.filePath(QString("bled-%1.cdr").arg(n)),
                  pdf = dir.filePath(QString("bled-%1.pdf").arg(n));
    {
      standin::Host reader;
      reader.openFile(document.toStdString()).PublishToPDF(pdf.toStdWString());
    }
    const int shared = SharedSourcesIn(document);
    const auto [drawn, objects] = rendertest::ImagesIn(pdf);
    ASSERT_GT(shared, 1);
    EXPECT_GT(drawn, objects) << "the images are shared";
    EXPECT_EQ(objects, shared) << drawn << " images drawn";
  }
}
