// The settings dialog end to end: the host program with the core and the
// docker, the docker's "设置" button, dialog steps, then the two files, the
// quick-size buttons, a quick-size command and the docker's product models.

#include "KxFullDisk.h"
#include "KxLocalConfig.h"
#include "KxProductModelRecord.h"
#include "KxSanitizerFinding.h"
#include "KxSessionEnvironment.h"
#include "RememberedTester.h"
#include "KxStandingFiles.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRectF>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>

namespace {

// Resolves the /proc/self/exe link to the running test binary and cuts off its last path part,
// which leaves the folder that the host and both libraries are looked up in.
QString BinDir() { return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section('/', 0, -2); }
// The root of the source tree, from the environment, holding the sample documents and the ProtoBuf
// schema that Decode passes to protoc.
QString SourceDir() { return QString::fromUtf8(std::getenv("KX_TEST_SOURCE_DIR")); }

// What Run hands back: the host's exit code and everything it printed, with standard output and
// standard error merged into one text.
struct Session {
  int exitCode = -1;
  QString output;
};

// Each test gets its own QTemporaryDir as the session's home, where the config folder, the logs
// and msgbox.log are written, and the folder is removed with the fixture.
class SettingsEndToEnd : public ::testing::Test {
 protected:
  // The test is skipped, not failed, when the host or either library is missing beside the test
  // binary, or when protoc cannot run, since Decode depends on it.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    for (const char* file : {"/kxhost", "/libKxCorelDRAWCore_X6_x64.so", "/libKxCorelDRAWATL.so"})
      if (!QFile::exists(BinDir() + file)) GTEST_SKIP() << file << " is not built";
    if (QProcess::execute("protoc", {"--version"}) != 0) GTEST_SKIP() << "no protoc";
  }

  // A remembered user and one product model, written through the store.
  void PrepareConfig() {
    // KxLocalConfig runs in this process, so the variable points it at dir/common, the same root
    // that Config() builds on; the braces end config's life before the variable is removed.
    qputenv("KX_COMMON_APPDATA", (dir.path() + "/common").toUtf8());
    {
      KxLocalConfig config(nullptr);
      UiTest::RememberTester(config);
      // One record, so the models file starts with one ProductModelSizeList entry; the first
      // test's table edit adds the second.
      KxProductModelRecord card{"名片", 2, 5, 90, 54};
      config.SaveProductModels({&card});
    }
    qunsetenv("KX_COMMON_APPDATA");
  }
  // Config("") gives the configs folder itself with a trailing slash, which RunSaving lists and
  // copies from.
  QString Config(const char* name) const { return dir.path() + "/common/RaDiza/KxCorelDRAW/configs/" + name; }
  // A file that cannot be opened reads as an empty array, so a missing file compares equal to an
  // empty one.
  QByteArray Bytes(const QString& path) const {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // The file decoded with protoc and the project's schema.
  QString Decode(const QString& path, const char* type, const char* proto) const {
    QProcess protoc;
    protoc.setStandardInputFile(path);
    protoc.start("protoc", {QString("--decode=KxUI.ProtoBuf.") + type, "--proto_path=" + SourceDir() + "/ProtoBuf",
                            SourceDir() + "/ProtoBuf/ZaRovavoz/" + proto});
    EXPECT_TRUE(protoc.waitForFinished(-1));  // a hang is left to ctest
    return QString::fromUtf8(protoc.readAllStandardOutput());
  }

  // Starts the host with the core and the docker, reads the script from standard input ("-"), and
  // uses a session environment rooted at the temporary folder, so the host's files land under dir.
  Session Run(const QString& script) {
    QProcess process;
    process.setProcessEnvironment(kxtest::KxSessionEnvironment(dir.path()));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(BinDir() + "/kxhost", {"--core", BinDir() + "/libKxCorelDRAWCore_X6_x64.so", "--docker",
                                         BinDir() + "/libKxCorelDRAWATL.so", "--script", "-"});
    process.write(script.toUtf8());
    // Closing standard input marks the end of the script for the host, which reads it from "-".
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(-1));  // a hang is left to ctest
    const Session session{process.exitCode(), QString::fromUtf8(process.readAll())};
    // Each run is also checked for sanitizer reports in its exit code and output, so a memory
    // error fails the test even when the script succeeds.
    kxtest::ExpectNoSanitizerFinding("kxhost", session.exitCode, session.output);
    return session;
  }

  // The union box of the shapes of the dump's first page, as width and height.
  static QSizeF ShapesSize(const QString& dumpPath) {
    QFile file(dumpPath);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QJsonObject page = QJsonDocument::fromJson(file.readAll()).object()["pages"].toArray()[0].toObject();
    QRectF box;
    for (const QJsonValue& layer : page["layers"].toArray()) {
      for (const QJsonValue& shape : layer.toObject()["shapes"].toArray()) {
        const QJsonArray b = shape.toObject()["bbox"].toArray();
        // The two corners are passed as points, so the rectangle comes out right whichever way the
        // corner pairs are ordered.
        box |= QRectF(QPointF(b[0].toDouble(), b[1].toDouble()), QPointF(b[2].toDouble(), b[3].toDouble()));
      }
    }
    return box.size();
  }

  QTemporaryDir dir;
};

TEST_F(SettingsEndToEnd, SaveReachesTheFilesTheBarTheCommandAndTheDocker) {
  PrepareConfig();
  const QString document = dir.path() + "/cards.cdr";
  // The session edits and saves a copy, so the sample in the source tree stays as it is.
  QFile(SourceDir() + "/samples/business-cards.cdr").copy(document);
  const QString dump = dir.path() + "/after.json";
  // The dialog steps are queued for the next showing of KxOptionsDialog: "show" prints l_UserName,
  // the first "set" puts quick size 3 at 100x60, the second fills table row 1, and btn_Save saves.
  // "click pb_setting" then opens the dialog, which runs the steps. Afterwards the script lists
  // the bar, applies Size3 to the selection, dumps the document and shows combo item 1.
  const Session saved = Run(QString(R"(open "%1"
select all
dialog KxOptionsDialog show l_UserName
dialog KxOptionsDialog set tabWidget=1 doubleBox_W3=100 doubleBox_H3=60
dialog KxOptionsDialog set tabWidget=2 tableView[1,0]=画册 tableView[1,1]=3 tableView[1,2]=2 tableView[1,3]=120 tableView[1,4]=80
dialog KxOptionsDialog click btn_Save
click pb_setting
bar 修改尺寸
select all
command Size3
dump "%2"
set cb_ProName=1
show cb_ProName
quit
)")
                                .arg(document, dump));
  ASSERT_EQ(saved.exitCode, 0) << saved.output.toStdString();
  // A show step prints the widget's name, a space, and its text, here the user name stored by
  // PrepareConfig.
  EXPECT_TRUE(saved.output.contains("l_UserName 星河印务")) << saved.output.toStdString();
  // Bar lines are tab-separated: index, command, then two sizes. Size3 now reads 100x60, and Size4
  // below still reads 287x212, so only the edited quick size changed.
  EXPECT_TRUE(saved.output.contains("3\tSize3\t100x60\t100x60\n")) << saved.output.toStdString();
  EXPECT_TRUE(saved.output.contains("4\tSize4\t287x212\t287x212\n"));
  // Item 1 of cb_ProName is the model added in the table, so the docker sees the list saved by the
  // dialog without a restart.
  EXPECT_TRUE(saved.output.contains("cb_ProName 画册")) << saved.output.toStdString();
  const QSizeF size = ShapesSize(dump);
  // Size3 on the whole selection makes the union box exactly 100 by 60 in the dump.
  EXPECT_NEAR(size.width(), 100, 1e-6);
  EXPECT_NEAR(size.height(), 60, 1e-6);

  const QString options = Decode(Config("coreldraw.db"), "KxCorelDRAWDB", "KxCorelDRAWDB.proto");
  // There are six quick sizes in all, one of which is the new 100x60. PDFVersion is still present,
  // so saving the quick sizes kept the other options.
  EXPECT_EQ(options.count("SizeList {"), 6) << options.toStdString();
  EXPECT_TRUE(options.contains("SizeList {\n  Width: 100\n  Height: 60\n}")) << options.toStdString();
  EXPECT_TRUE(options.contains("PDFVersion: kxpPDFVerion14"));
  const QString models = Decode(Config("ProModelInfo.db"), "KxProductModelSize", "KxProductModelSize.proto");
  EXPECT_EQ(models.count("ProductModelSizeList {"), 2) << models.toStdString();
  // The table columns 1 to 4 map to the fields in order: the cells 3, 2, 120 and 80 of row 1
  // become ModelNumH 3, ModelNumV 2, ModelWidth 120 and ModelHeight 80.
  EXPECT_TRUE(models.contains("ModelNumH: 3\n  ModelNumV: 2\n  ModelWidth: 120\n  ModelHeight: 80"))
      << models.toStdString();

  // "取消" writes nothing; a showing without steps closes at once.
  const QByteArray optionsBefore = Bytes(Config("coreldraw.db"));
  const QByteArray modelsBefore = Bytes(Config("ProModelInfo.db"));
  // The first click on pb_setting uses up the queued steps, which end in Cancel. The second click
  // shows the dialog with nothing queued, and the host closes it and prints the line checked
  // below.
  const Session cancelled = Run(R"(dialog KxOptionsDialog set doubleBox_W1=1 tabWidget=2 tableView[0,0]=改
dialog KxOptionsDialog click btn_Cancel
click pb_setting
click pb_setting
quit
)");
  ASSERT_EQ(cancelled.exitCode, 0) << cancelled.output.toStdString();
  EXPECT_TRUE(
      cancelled.output.contains("KxOptionsDialog \"设置\" showed with no step for it; closed as by its close button"))
      << cancelled.output.toStdString();
  EXPECT_EQ(Bytes(Config("coreldraw.db")), optionsBefore);
  EXPECT_EQ(Bytes(Config("ProModelInfo.db")), modelsBefore);
}

}  // namespace

namespace {

TEST_F(SettingsEndToEnd, DamagedFilesAreSetAsideAndTheUserIsToldOnce) {
  PrepareConfig();
  // Three bytes that the store treats as damaged when it reads either file.
  const QByteArray damaged("\x0F\x0F\x0F", 3);
  // Both files written by PrepareConfig are overwritten, so one save meets two damaged files.
  for (const char* name : {"coreldraw.db", "ProModelInfo.db"}) {
    QFile file(Config(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(damaged);
  }
  const QString script = R"(dialog KxOptionsDialog set tabWidget=1 doubleBox_W3=100 doubleBox_H3=60
dialog KxOptionsDialog click btn_Save
click pb_setting
quit
)";
  const Session saved = Run(script);
  ASSERT_EQ(saved.exitCode, 0) << saved.output.toStdString();
  // The host logs each message box to msgbox.log in the temporary folder, one line each, starting
  // "MessageBox", a tab, the title and a tab.
  const QString boxes = QString::fromUtf8(Bytes(dir.path() + "/msgbox.log"));
  // The damage is mentioned twice but there is only one warning box: both files are reported in a
  // single message.
  EXPECT_EQ(boxes.count("已经损坏"), 2) << boxes.toStdString();
  EXPECT_EQ(boxes.count("MessageBox\t警告\t"), 1) << "one message for both files\n" << boxes.toStdString();
  EXPECT_TRUE(
      boxes.contains("配置文件“coreldraw.db”已经损坏, 已另存为“coreldraw.db.damaged”, 设置已保存到新的配置文件."))
      << boxes.toStdString();
  EXPECT_TRUE(boxes.contains("配置文件“ProModelInfo.db”已经损坏, 已另存为“ProModelInfo.db.damaged”"))
      << boxes.toStdString();
  // The copy set aside holds the damaged bytes unchanged.
  EXPECT_EQ(Bytes(Config("coreldraw.db.damaged")), damaged);
  EXPECT_EQ(Bytes(Config("ProModelInfo.db.damaged")), damaged);
  const QString options = Decode(Config("coreldraw.db"), "KxCorelDRAWDB", "KxCorelDRAWDB.proto");
  EXPECT_TRUE(options.contains("SizeList {\n  Width: 100\n  Height: 60\n}")) << options.toStdString();
  const QString models = Decode(Config("ProModelInfo.db"), "KxProductModelSize", "KxProductModelSize.proto");
  // Nothing could be read from the damaged models file, so the new file written in its place holds
  // no entries.
  EXPECT_EQ(models.count("ProductModelSizeList {"), 0) << "the damaged list held nothing readable\n"
                                                       << models.toStdString();
  // The log keeps its line for the damaged file.
  QString logs;
  // All files under the log folder, at any depth, are joined into one text, so the check does not
  // depend on a log file's name.
  QDirIterator it(dir.path() + "/common/RaDiza/KxCorelDRAW/log", QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) logs += QString::fromUtf8(Bytes(it.next()));
  EXPECT_TRUE(logs.contains("读取CDR本地配置文件失败, 配置文件已经损坏.")) << logs.toStdString();

  // The files are sound now: the next save says nothing.
  QFile(dir.path() + "/msgbox.log").remove();
  const Session again = Run(script);
  ASSERT_EQ(again.exitCode, 0) << again.output.toStdString();
  EXPECT_FALSE(QString::fromUtf8(Bytes(dir.path() + "/msgbox.log")).contains("损坏"));
}

}  // namespace

namespace {

// How the thing at a path looks from outside, to see it was left alone.
std::string Look(const QString& path) {
  // lstat does not follow links, so a link is described by its target text and never by what it
  // points to.
  struct stat info;
  const QByteArray local = QFile::encodeName(path);
  if (::lstat(local.constData(), &info) != 0) return "gone";
  if (S_ISFIFO(info.st_mode)) return "pipe";
  if (S_ISCHR(info.st_mode)) return "device";
  if (S_ISLNK(info.st_mode)) return "link to " + QFile::symLinkTarget(path).toStdString();
  if (S_ISDIR(info.st_mode)) return "folder";
  QFile file(path);
  // The permission bits are printed in decimal: mode 0644 appears as 420. Together with the first
  // 64 bytes in hex and the size, this tells whether a save touched the file.
  return "file of mode " + std::to_string(info.st_mode & 07777) + ": " +
         (file.open(QIODevice::ReadOnly) ? file.read(64).toHex().toStdString() : "unread") + " (" +
         std::to_string(info.st_size) + " bytes)";
}

// What a settings file holds, as the message names it.
QString NotSaved(const char* name) {
  // Every name other than ProModelInfo.db gets the options and quick size sentence.
  return QString(name) == "ProModelInfo.db" ? "产品模型未保存." : "选项和快捷尺寸未保存.";
}

// Saves quick size 3 as 100x60, the save that every failure row tries.
const char kSaveQuickSize[] = R"(dialog KxOptionsDialog set tabWidget=1 doubleBox_W3=100 doubleBox_H3=60
dialog KxOptionsDialog click btn_Save
click pb_setting
quit
)";

class SettingsSaveFailures : public SettingsEndToEnd {
 protected:
  // The message boxes of the latest session; RunSaving deletes the log first, so older sessions do
  // not show.
  QString Boxes() const { return QString::fromUtf8(Bytes(dir.path() + "/msgbox.log")); }

  // The session, with the configuration folder as it is or on a small file
  // system of its own ("full" or "readonly") that starts with what the
  // folder holds; what that file system holds afterwards is in After().
  // False when no such file system can be made here.
  bool RunSaving(const QString& disk) {
    QFile::remove(dir.path() + "/msgbox.log");
    // An empty disk value runs the host over the real config folder, with the script given on
    // standard input.
    if (disk.isEmpty()) {
      const Session session = Run(kSaveQuickSize);
      EXPECT_EQ(session.exitCode, 0) << session.output.toStdString();
      return true;
    }
    if (!kxtest::CanMakeFullDisk()) return false;
    // The small file system runs take the script as a file path rather than from standard input.
    const QString script = dir.path() + "/session.txt";
    QFile file(script);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(kSaveQuickSize);
    file.close();
    // seed and After() are cleared first, so nothing is carried over from an earlier row. Only
    // regular and hidden files of the config folder are copied into the seed.
    const QString seed = dir.path() + "/seed";
    QDir(seed).removeRecursively();
    QDir(After()).removeRecursively();
    QDir().mkpath(seed);
    for (const QString& name : QDir(Config("")).entryList(QDir::Files | QDir::Hidden))
      EXPECT_TRUE(QFile::copy(Config("") + name, seed + "/" + name)) << name.toStdString();
    const QStringList arguments{"--core",   BinDir() + "/libKxCorelDRAWCore_X6_x64.so",
                                "--docker", BinDir() + "/libKxCorelDRAWATL.so",
                                "--script", script};
    const QProcessEnvironment env = kxtest::KxSessionEnvironment(dir.path());
    // "full" picks the full disk; any other non-empty value runs on the read-only one.
    const kxtest::KxFullDiskRun run =
        disk == "full" ? kxtest::RunOnFullDisk(Config(""), seed, After(), BinDir() + "/kxhost", arguments, env)
                       : kxtest::RunOnReadOnlyDisk(Config(""), seed, After(), BinDir() + "/kxhost", arguments, env);
    kxtest::ExpectNoSanitizerFinding("kxhost", run.exitCode, run.err);
    // An exit code from 97 to 99 counts as the file system not being available here, and the row
    // is skipped instead of failed.
    if (run.exitCode >= 97 && run.exitCode <= 99) return false;
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return true;
  }
  QString After() const { return dir.path() + "/after"; }
};

// What stands at a settings file's name and cannot be read in full, or a
// file that cannot be written: "保存" keeps it as it was, sets nothing aside,
// and says which file and why nothing of it was saved.
TEST_F(SettingsSaveFailures, FilesThatCannotBeReadOrWrittenAreToldAndKept) {
  PrepareConfig();
  // make changes what stands at the row's path, disk chooses "", "full" or "readonly", and told is
  // the exact message the box must contain.
  struct Row {
    const char* what;
    const char* file;
    std::function<bool(const QString& path)> make;  // false: the row cannot be made here
    const char* disk;
    QString told;
  };
  // Turns a standing kind into a row maker that calls MakeStanding at the given path, with empty
  // third and fourth arguments.
  const auto standing = [](kxtest::KxStanding what) {
    return [what](const QString& path) {
      return kxtest::MakeStanding(what, QFile::encodeName(path).toStdString(), "", "");
    };
  };
  // %1 is the full path, %2 the reason and %3 the NotSaved tail. For example, the folder row
  // expects the coreldraw.db path, "它是文件夹, 不是文件" and "选项和快捷尺寸未保存.".
  const QString unread = "保存设置失败: 无法读取配置文件“%1”: %2. %3";
  const QString unwritten = "保存设置失败: 无法写入配置文件“%1”: %2. %3";
  // The pipe row removes the existing file first and makes the pipe only if that removal succeeds.
  // The mount and full disk rows change nothing locally, because the file system under the run is
  // what fails.
  const Row rows[] = {
      {"a folder", "coreldraw.db", standing(kxtest::KxStanding::kFolder), "",
       unread.arg(Config("coreldraw.db"), "它是文件夹, 不是文件", NotSaved("coreldraw.db"))},
      {"a named pipe", "ProModelInfo.db",
       [&](const QString& path) { return QFile::remove(path) && standing(kxtest::KxStanding::kNamedPipe)(path); }, "",
       unread.arg(Config("ProModelInfo.db"), "它是管道, 不是文件", NotSaved("ProModelInfo.db"))},
      {"a read-only file", "ProModelInfo.db",
       [](const QString& path) { return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadOther); },
       "", unwritten.arg(Config("ProModelInfo.db"), "it is read-only", NotSaved("ProModelInfo.db"))},
      {"a read-only mount", "ProModelInfo.db", [](const QString&) { return true; }, "readonly",
       unwritten.arg(Config("ProModelInfo.db"), "Read-only file system", NotSaved("ProModelInfo.db"))},
      {"a full disk", "ProModelInfo.db", [](const QString&) { return true; }, "full",
       unwritten.arg(Config("ProModelInfo.db"), "No space left on device", NotSaved("ProModelInfo.db"))},
  };
  // A snapshot of the models file from PrepareConfig, written back after each row.
  const QByteArray models = Bytes(Config("ProModelInfo.db"));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const QString path = Config(row.file);
    if (!row.make(path)) {
      std::cout << "[ SKIPPED ] " << row.what << ": cannot be made here\n";
      continue;
    }
    // Taken in the real folder before the run. For the small file system rows it is compared with
    // the copy in After(), which started from the seed.
    const std::string before = Look(path);
    if (!RunSaving(row.disk)) {
      std::cout << "[ SKIPPED ] " << row.what << ": no small file system can be made here\n";
      continue;
    }
    const QString boxes = Boxes();
    // Exactly one warning box per failed save.
    EXPECT_EQ(boxes.count("MessageBox\t警告\t"), 1) << boxes.toStdString();
    EXPECT_TRUE(boxes.contains(row.told)) << boxes.toStdString();
    // Rows on a small file system check what that file system holds after the run, not the
    // untouched real folder.
    const QString folder = QString(row.disk).isEmpty() ? Config("") : After() + "/";
    EXPECT_EQ(Look(folder + row.file), before);
    // On a read-only mount neither file can be written, so the coreldraw.db message is expected as
    // well.
    if (QString(row.disk) == "readonly") {
      EXPECT_TRUE(
          boxes.contains(unwritten.arg(Config("coreldraw.db"), "Read-only file system", NotSaved("coreldraw.db"))))
          << boxes.toStdString();
    }
    const QStringList left =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // A failed save leaves neither a .damaged copy nor a .kxnew file in the folder.
    for (const QString& name : left)
      EXPECT_TRUE(!name.contains(".damaged") && !name.contains(".kxnew")) << name.toStdString();

    // Put the row's file back as the next row expects it.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    // removeRecursively handles the folder row, and QFile::remove handles the file and pipe rows.
    // coreldraw.db is removed too, so the next row starts with only the models snapshot.
    QDir(path).removeRecursively();
    QFile::remove(path);
    QFile::remove(Config("coreldraw.db"));
    QFile models_(Config("ProModelInfo.db"));
    ASSERT_TRUE(models_.open(QIODevice::WriteOnly | QIODevice::Truncate));
    models_.write(models);
  }
}

// A damaged file whose copy cannot be set aside: the copy never goes through
// a link at its name, never replaces a read-only copy, and a full disk leaves
// the older copy whole; the damaged file stays, and the user is told why.
TEST_F(SettingsSaveFailures, ADamagedFileThatCannotBeSetAsideIsKeptAndTold) {
  PrepareConfig();
  const QByteArray damaged("\x0F\x0F\x0F", 3);
  const QByteArray older("an older damaged copy");
  // The user's file that the link row points at; the checks below require it to keep its text.
  const QString theirs = dir.path() + "/theirs.txt";
  struct Row {
    const char* what;
    std::function<bool()> make;
    const char* disk;
    const char* reason;
  };
  const QString aside = Config("coreldraw.db.damaged");
  // True only when the file opened and every byte was written.
  auto write = [](const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
  };
  // The link row puts a symbolic link to the user's file at the set-aside name. The read-only row
  // puts an older copy there that cannot be written. The full disk row puts an ordinary older copy
  // there and runs on a full file system.
  const Row rows[] = {
      {"a link to the user's file",
       [&] {
         return kxtest::MakeStanding(kxtest::KxStanding::kLinkToUsersFile, QFile::encodeName(aside).toStdString(),
                                     QFile::encodeName(theirs).toStdString(), "theirs");
       },
       "", "它是符号链接"},
      {"a read-only older copy",
       [&] {
         return kxtest::MakeStanding(kxtest::KxStanding::kReadOnlyFile, QFile::encodeName(aside).toStdString(), "",
                                     older.toStdString());
       },
       "", "it is read-only"},
      {"a full disk", [&] { return write(aside, older); }, "full", "No space left on device"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row starts from the same damaged coreldraw.db.
    ASSERT_TRUE(write(Config("coreldraw.db"), damaged));
    ASSERT_TRUE(row.make());
    const std::string before = Look(aside);
    if (!RunSaving(row.disk)) {
      std::cout << "[ SKIPPED ] " << row.what << ": no small file system can be made here\n";
      continue;
    }
    const QString boxes = Boxes();
    // In every row the message names the set-aside path in the real config folder, followed by the
    // row's reason and the options tail.
    EXPECT_TRUE(boxes.contains("MessageBox\t警告\t保存设置失败: 配置文件“coreldraw.db”已经损坏, 且无法另存为“" + aside +
                               "”: " + row.reason + ". 选项和快捷尺寸未保存."))
        << boxes.toStdString();
    const QString folder = QString(row.disk).isEmpty() ? Config("") : After() + "/";
    EXPECT_EQ(Bytes(folder + "coreldraw.db"), damaged);
    // The set-aside name is exactly as the row left it, whether that is a link, a read-only copy
    // or the older copy.
    EXPECT_EQ(Look(folder + "coreldraw.db.damaged"), before);
    // Bytes of a missing file is empty, so if the user's file does not exist the check expects
    // empty text; otherwise it must still hold "theirs".
    EXPECT_EQ(Bytes(theirs), QByteArray(QFile::exists(theirs) ? "theirs" : ""));
    // The owner's write bit is restored before the removal, so the next row can write at the
    // set-aside name again.
    QFile::setPermissions(aside, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::remove(aside);
  }
}

}  // namespace
