/*
 * Drives the built host program end to end and reads back what it leaves behind. Each test owns a
 * temporary folder: helpers write a remembered user and product models into its configuration and
 * fixture documents into the folder itself. Run starts the host with the core and the docker,
 * feeds the script on standard input, and collects the merged output, the core's log files and,
 * through MessageBoxes, the message box log. DumpedDocument parses the JSON the script's dump
 * writes, and the free functions count lines in a run's log. Tests skip when the host program or
 * the docker library has not been built.
 */
#include "HostProgramRun.h"

#include <KxLocalConfig.h>
#include <KxProductModelRecord.h>
#include <KxSanitizerFinding.h>
#include <KxSessionEnvironment.h>
#include <KxUser.h>
#include <kxhost/Shape.h>
#include <standin/Host.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTime>

#include <cstdlib>
#include <functional>

void HostProgramTest::SetUp() {
  // All configuration, logs, fixtures and dumps live under this temporary folder.
  ASSERT_TRUE(dir.isValid());
  // Skipping rather than failing lets the suite run in builds without the host program or the
  // docker.
  if (!QFile::exists(BinDir() + "/kxhost") || !QFile::exists(BinDir() + "/libKxCorelDRAWATL.so"))
    GTEST_SKIP() << "the host program or the docker is not built";
}

QString HostProgramTest::BinDir() {
  // The folder of the running test program, found through the /proc/self/exe link and cut at its
  // last slash.
  return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section('/', 0, -2);
}

QString HostProgramTest::SourceDir() { return QString::fromUtf8(std::getenv("KX_TEST_SOURCE_DIR")); }

namespace {

// Runs the step with the configuration folders of the test set in the environment.
void WithConfiguration(const QString& root, const std::function<void(KxLocalConfig&)>& step) {
  // The variables are set before KxLocalConfig is built, and its inner block ends before they are
  // unset, so the object lives and dies while they point at the test folders.
  qputenv("KX_COMMON_APPDATA", (root + "/common").toUtf8());
  qputenv("KX_USER_APPDATA", (root + "/user").toUtf8());
  {
    KxLocalConfig config(nullptr);
    step(config);
  }
  qunsetenv("KX_COMMON_APPDATA");
  qunsetenv("KX_USER_APPDATA");
}

}  // namespace

void HostProgramTest::RememberUser() {
  WithConfiguration(dir.path(), [](KxLocalConfig& config) {
    KxUI::Models::KxUser user(nullptr);
    user.SetUserID(QStringLiteral("1"));
    user.SetUserName(QStringLiteral("tester"));
    user.SetLoginTime(QDateTime(QDate(2024, 1, 1), QTime(9, 0), Qt::UTC));
    config.SaveUser(&user);
  });
}

void HostProgramTest::StoreProductModels(const std::vector<KxProductModelRecord>& models) {
  WithConfiguration(dir.path(), [&](KxLocalConfig& config) {
    // Copies the records so the configuration gets non-const pointers without touching the
    // caller's vector; the pointers are valid only inside this lambda.
    std::vector<KxProductModelRecord> copies(models);
    std::vector<KxProductModelRecord*> pointers;
    for (KxProductModelRecord& model : copies) pointers.push_back(&model);
    config.SaveProductModels(pointers);
  });
}

QString HostProgramTest::MessageBoxes() const {
  QFile file(dir.path() + "/msgbox.log");
  // An empty string when the log file does not exist.
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

HostRun HostProgramTest::Run(const QString& script) {
  // Each run reads only its own log lines.
  QDirIterator oldLogs(dir.path() + "/common", {"*.log"}, QDir::Files, QDirIterator::Subdirectories);
  while (oldLogs.hasNext()) QFile::remove(oldLogs.next());
  QProcess process;
  // The session environment is built for the test folder, so the host uses the scratch
  // configuration.
  process.setProcessEnvironment(kxtest::KxSessionEnvironment(dir.path()));
  // Merged channels put standard output and error into one interleaved output.
  process.setProcessChannelMode(QProcess::MergedChannels);
  // The script argument "-" makes the host read its script from standard input, which the next two
  // lines fill and then close.
  process.start(BinDir() + "/kxhost", {"--core", BinDir() + "/libKxCorelDRAWCore_X6_x64.so", "--docker",
                                       BinDir() + "/libKxCorelDRAWATL.so", "--devmode", "--script", "-"});
  process.write(script.toUtf8());
  process.closeWriteChannel();
  EXPECT_TRUE(process.waitForFinished(-1));  // however long it works; a hang is left to ctest
  HostRun run;
  run.exitCode = process.exitCode();
  run.output = QString::fromUtf8(process.readAll());
  // A run whose output reports a sanitizer finding fails the test here.
  kxtest::ExpectNoSanitizerFinding("kxhost", run.exitCode, run.output);
  // Every log file under common, in any subfolder, is appended in iteration order, so run.log
  // holds this run's lines from all of them.
  QDirIterator logs(dir.path() + "/common", {"*.log"}, QDir::Files, QDirIterator::Subdirectories);
  while (logs.hasNext()) {
    QFile file(logs.next());
    if (file.open(QIODevice::ReadOnly)) run.log += QString::fromUtf8(file.readAll());
  }
  return run;
}

QString HostProgramTest::WriteDocument(const std::string& name, const std::string& json) {
  const QString path = dir.path() + "/" + QString::fromStdString(name);
  QFile file(path);
  // Truncate lets a second fixture with the same name replace the first.
  EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(json.data(), static_cast<qint64>(json.size()));
  return path;
}

long HostProgramTest::IdOf(const QString& path, const std::string& label) {
  standin::Host host;
  kxhost::Document document = host.openFile(path.toStdString());
  return document.byLabel(label).StaticID();
}

DumpedDocument::DumpedDocument(const QString& path) {
  QFile file(path);
  // root_ stays empty when the file is missing or not a JSON object, which IsValid reports.
  if (file.open(QIODevice::ReadOnly)) root_ = QJsonDocument::fromJson(file.readAll()).object();
}

std::vector<std::string> DumpedDocument::PageNames() const {
  std::vector<std::string> names;
  for (const QJsonValue& page : root_["pages"].toArray()) names.push_back(page["name"].toString().toStdString());
  return names;
}

std::array<double, 2> DumpedDocument::PageSize(int pageNumber) const {
  // pageNumber counts from 1; a page out of range yields an empty array, and both sizes read as 0.
  const QJsonArray size = root_["pages"].toArray().at(pageNumber - 1)["size"].toArray();
  return {size.at(0).toDouble(), size.at(1).toDouble()};
}

namespace {

// The shape object with that id among the shapes and their members, or an empty object.
QJsonObject FindShape(const QJsonArray& shapes, long id) {
  for (const QJsonValue& value : shapes) {
    const QJsonObject shape = value.toObject();
    // Ids are JSON numbers, so they are compared as doubles.
    if (shape["id"].toDouble() == static_cast<double>(id)) return shape;
    // Searches group members and sub shapes depth first, so the first match in document order
    // wins.
    for (const char* nested : {"members", "subShapes"}) {
      const QJsonObject found = FindShape(shape[nested].toArray(), id);
      if (!found.isEmpty()) return found;
    }
  }
  return {};
}

QJsonObject FindOnPage(const QJsonObject& page, long id) {
  for (const QJsonValue& layer : page["layers"].toArray()) {
    const QJsonObject found = FindShape(layer["shapes"].toArray(), id);
    if (!found.isEmpty()) return found;
  }
  return {};
}

}  // namespace

std::array<double, 4> DumpedDocument::Box(long id) const {
  for (const QJsonValue& page : root_["pages"].toArray()) {
    const QJsonArray box = FindOnPage(page.toObject(), id)["bbox"].toArray();
    // A match without a four-element bbox is passed over, and the search goes on with later pages.
    if (box.size() == 4)
      return {box.at(0).toDouble(), box.at(1).toDouble(), box.at(2).toDouble(), box.at(3).toDouble()};
  }
  return {0, 0, 0, 0};
}

int DumpedDocument::PageOf(long id) const {
  const QJsonArray pages = root_["pages"].toArray();
  for (int i = 0; i < pages.size(); ++i) {
    if (!FindOnPage(pages.at(i).toObject(), id).isEmpty()) return i + 1;
  }
  return 0;
}

int CommandGroups(const HostRun& run, const char* name) {
  // With a name, the trailing newline keeps a name that is a prefix of another from matching;
  // without one, every command group start counts.
  return name ? run.log.count(QString("开始命令组: %1\n").arg(QString::fromUtf8(name))) : run.log.count("开始命令组: ");
}

int Rollbacks(const HostRun& run) { return run.log.count("执行结果不成功, 则回滚操作"); }
