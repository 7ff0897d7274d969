// The preflight end to end: the host program with the core and the docker
// opens a document with known defects, "印前检查" lists them in the preflight
// window, a page choice checks that page, a row selects its shape, "自动处理"
// repairs them and the window hides again; code 1041 repairs without it.
// Direct and threaded preflight alike.
#include "KxSanitizerFinding.h"
#include "KxSessionEnvironment.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#if defined(KX_HOST_PROGRAM) && defined(KX_DOCKER_PLUGIN) && defined(KX_DEMO_CONFIG)

namespace {

// Page 1: an RGB card and a hairline card; page 2: an RGB card. Grouped, so
// that the check's grouping leaves them as they are.
const char* const kDocument = R"({"format":"kx-standin-document","version":1,"name":"defects.cdr","pages":[
  {"name":"正面","size":[100,100],"layers":[{"kind":"guides","name":"辅助线"},{"name":"图层 1","shapes":[
    {"type":7,"members":[{"id":101,"type":1,"name":"红卡","box":[10,10,40,30],
      "fill":{"uniform":{"rgb":[200,10,10]}},"outline":{"type":0}}]},
    {"type":7,"members":[{"id":102,"type":1,"box":[50,10,80,30],"fill":{"uniform":{"cmyk":[0,0,0,100]}},
      "outline":{"width":0.03,"color":{"cmyk":[0,0,0,100]}}}]}]}]},
  {"name":"背面","size":[100,100],"layers":[{"kind":"guides","name":"辅助线"},{"name":"图层 1","shapes":[
    {"type":7,"members":[{"id":103,"type":2,"box":[10,10,40,30],"fill":{"uniform":{"rgb":[10,10,200]}},
      "outline":{"type":0}}]}]}]}],
  "nextId":200})";

// Whether the dump's shape with this id (at any depth) is selected.
bool IsSelected(const QJsonValue& value, int id) {
  if (value.isArray()) {
    for (const QJsonValue& each : value.toArray())
      if (IsSelected(each, id)) return true;
    return false;
  }
  if (!value.isObject()) return false;
  const QJsonObject object = value.toObject();
  if (object.contains("bbox") && object["id"].toInt() == id) return object["selected"].toBool();
  for (const QJsonValue& member : object)
    if (IsSelected(member, id)) return true;
  return false;
}

struct ScriptRun {
  int exitCode = -1;
  QString out, err, boxes;
};

class PreflightScript : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    QFile document(dir.filePath("defects.cdr"));
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.write(kDocument);
    document.close();
    env = kxtest::KxSessionEnvironment(dir.path());
    // A remembered user passes the login gate without a dialog.
    QProcess config;
    config.setProcessEnvironment(env);
    config.start(KX_DEMO_CONFIG, {"tester"});
    ASSERT_TRUE(config.waitForFinished(-1));
    ASSERT_EQ(config.exitCode(), 0) << config.readAllStandardError().toStdString();
  }

  ScriptRun Run(const QByteArray& body) {
    QFile file(dir.filePath("session.txt"));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write("open " + dir.filePath("defects.cdr").toUtf8() + "\n" + body + "quit\n");
    file.close();
    QStringList args{"--script", "session.txt", "--core", KX_CORE_X6, "--docker", KX_DOCKER_PLUGIN};
    if (GetParam()) args << "--threaded-preflight";
    QProcess host;
    host.setProcessEnvironment(env);
    host.setWorkingDirectory(dir.path());
    host.start(KX_HOST_PROGRAM, args);
    ScriptRun run;
    if (!host.waitForFinished(-1)) return run;  // a hang is left to ctest
    run.exitCode = host.exitCode();
    run.out = QString::fromUtf8(host.readAllStandardOutput());
    run.err = QString::fromUtf8(host.readAllStandardError());
    kxtest::ExpectNoSanitizerFinding("kxhost", run.exitCode, run.err);
    QFile boxes(dir.filePath("msgbox.log"));
    if (boxes.open(QIODevice::ReadOnly)) run.boxes = QString::fromUtf8(boxes.readAll());
    return run;
  }

  QString Dump(const char* name) {
    QFile file(dir.filePath(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  QTemporaryDir dir;
  QProcessEnvironment env;
};

TEST_P(PreflightScript, WindowListsLocatesRepairsAndHides) {
  const ScriptRun run =
      Run("click pb_preCheck\n"
          "window KxPreflightWindow\n"
          "window KxPreflightWindow show txb_DocName\n"
          "window KxPreflightWindow show tv_TrapTree\n"
          "window KxPreflightWindow set ddl_selectPage=2\n"
          "window KxPreflightWindow show tv_TrapTree\n"
          "window KxPreflightWindow set ddl_selectPage=0\n"
          "window KxPreflightWindow set tv_TrapTree=2\n"
          "dump located.json\n"
          "window KxPreflightWindow click btn_Fix\n"
          "window KxPreflightWindow show txb_DocVersion\n"
          "window KxPreflightWindow show tv_TrapTree\n"
          "window KxPreflightWindow show btn_Fix\n"
          "dump repaired.json\n"
          "click pb_preCheck\n"
          "window KxPreflightWindow\n");
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
  const QStringList lines = run.out.split('\n');
  const QString all = QString::fromUtf8(
      "tv_TrapTree\t0\tRGB色\t2\n"
      "tv_TrapTree\t1\t红卡#101\t正面\n"
      "tv_TrapTree\t1\t#103\t背面\n"
      "tv_TrapTree\t0\t小于0.05mm极细边框\t1\n"
      "tv_TrapTree\t1\t#102\t正面\n");
  EXPECT_TRUE(run.out.contains("KxPreflightWindow visible\n")) << run.out.toStdString();
  EXPECT_TRUE(run.out.contains("txb_DocName defects.cdr\n")) << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(all)) << run.out.toStdString();
  // Page 2 alone.
  EXPECT_TRUE(run.out.contains(QString::fromUtf8("tv_TrapTree\t0\tRGB色\t1\ntv_TrapTree\t1\t#103\t背面\n")))
      << run.out.toStdString();
  // Row 2 is the card on page 2: that page is active and the card selected.
  const QString located = Dump("located.json");
  EXPECT_TRUE(located.contains(QRegularExpression("\"activePage\"\\s*:\\s*2"))) << located.toStdString();
  EXPECT_TRUE(IsSelected(QJsonDocument::fromJson(located.toUtf8()).object(), 103)) << located.toStdString();
  // Repaired: the re-check lists nothing and "自动处理" is off.
  const int repairedAt = lines.indexOf(QRegularExpression("^btn_Fix .*"));
  ASSERT_GT(repairedAt, 0);
  EXPECT_TRUE(lines[repairedAt - 1].startsWith("txb_DocVersion")) << "an empty tree after the repair\n"
                                                                  << run.out.toStdString();
  const QString repaired = Dump("repaired.json");
  EXPECT_FALSE(repaired.contains("\"rgb\"")) << repaired.toStdString();
  EXPECT_TRUE(run.out.contains("KxPreflightWindow hidden\n")) << run.out.toStdString();
  EXPECT_TRUE(run.boxes.isEmpty()) << run.boxes.toStdString();
}

TEST_P(PreflightScript, AutomaticCheckAndRepairByCode) {
  const ScriptRun run = Run("send 1041\ndump repaired.json\n");
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QString repaired = Dump("repaired.json");
  EXPECT_FALSE(repaired.contains("\"rgb\"")) << repaired.toStdString();
  EXPECT_TRUE(repaired.contains("\"width\": 0.05")) << repaired.toStdString();
  EXPECT_TRUE(run.boxes.isEmpty()) << run.boxes.toStdString();
}

// Deactivation alone is covered in process (PreflightEventsTest): the host
// program deactivates the window as it closes the document.
TEST_P(PreflightScript, TheButtonAgainAndClosingHideTheWindow) {
  const ScriptRun run =
      Run("click pb_preCheck\n"
          "window KxPreflightWindow\n"
          "click pb_preCheck\n"
          "window KxPreflightWindow\n"
          "click pb_preCheck\n"
          "window KxPreflightWindow\n"
          "answer no\n"  // the check changed the document: the host asks
          "close\n"
          "window KxPreflightWindow\n");
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_FALSE(run.err.contains("kept open")) << run.err.toStdString();
  const QStringList states = run.out.split('\n').filter(QRegularExpression("^KxPreflightWindow "));
  EXPECT_EQ(states, (QStringList{"KxPreflightWindow visible", "KxPreflightWindow hidden", "KxPreflightWindow visible",
                                 "KxPreflightWindow hidden"}))
      << run.out.toStdString();
}

// The core closes the document itself after publishing: the host tells the
// plug-in as for any close, and the window of the closed document hides.
TEST_P(PreflightScript, PublishingClosesTheDocumentAndHidesTheWindow) {
  const ScriptRun run =
      Run("click pb_preCheck\n"
          "window KxPreflightWindow\n"
          "answer no\n"
          "click pb_PDF\n"
          "window KxPreflightWindow\n");
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(QFile::exists(dir.filePath("defects.pdf"))) << run.err.toStdString() << run.boxes.toStdString();
  const QStringList states = run.out.split('\n').filter(QRegularExpression("^KxPreflightWindow "));
  EXPECT_EQ(states, (QStringList{"KxPreflightWindow visible", "KxPreflightWindow hidden"})) << run.out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(DirectAndThreaded, PreflightScript, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Threaded" : "Direct"; });

}  // namespace

#endif
