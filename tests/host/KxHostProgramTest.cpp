// The host program end to end: sessions on the bundled sample, its errors,
// and the core and docker when their libraries are built.
#include "KxSessionEnvironment.h"
#include "KxFolderPeeker.h"
#include "KxStandingFiles.h"
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

using rendertest::EnsureGuiApplication;
using rendertest::kPointTolerance;
using rendertest::MmToPt;
using rendertest::ProcessResult;

// Resolves the link /proc/self/exe to the test binary and takes its folder, where kxhost, the
// libraries and kxdemo-config are looked for.
QString BinDir() { return QFileInfo(QFile::symLinkTarget("/proc/self/exe")).absolutePath(); }
// Built from the KX_TEST_SOURCE_DIR environment variable; when it is unset the path starts at
// "/samples", which SetUp then reports as missing.
QString Sample() { return QString::fromLocal8Bit(qgetenv("KX_TEST_SOURCE_DIR")) + "/samples/business-cards.cdr"; }

class KxHostProgramTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }
  // A failed assertion here fails the test and skips its body, so each body may rely on kxhost and
  // the sample being present.
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFileInfo::exists(BinDir() + "/kxhost")) << "kxhost is built beside the tests";
    ASSERT_TRUE(QFileInfo::exists(Sample()));
  }
  QString Out(const QString& name) const { return dir.filePath(name); }
  // Everything the plug-in writes stays in the temporary folder.
  QProcessEnvironment Environment() const { return kxtest::KxSessionEnvironment(dir.path()); }
  // The options go before "--script -", and the script is written to kxhost's standard input as
  // UTF-8, so non-ASCII paths reach it unchanged.
  ProcessResult Session(const QString& script, const QStringList& options = {}) const {
    return rendertest::Run(BinDir() + "/kxhost", options + QStringList{"--script", "-"}, script.toUtf8(),
                           Environment());
  }

  QTemporaryDir dir;
};

TEST_F(KxHostProgramTest, HelpListsOptionsAndCommands) {
  const ProcessResult r = rendertest::Run(BinDir() + "/kxhost", {"--help"});
  EXPECT_EQ(r.exitCode, 0);
  for (const char* item :
       {"--script",    "--core",      "--docker",     "--devmode",       "--host-version", "--threaded-preflight",
        "open PATH",   "render PATH", "publish PATH", "send CODE",       "answer ok",      "set NAME=VALUE",
        "click NAME",  "show NAME",   "wait MS",      "dialog NAME set", "window NAME",    "answer file",
        "answer menu", "bar NAME",    "command ID",   "--wait-limit"})
    EXPECT_TRUE(r.out.contains(item)) << item;
}

// The commands --help lists: the first word of each two-space line in the
// blocks under the command headings (the blocks after "options:").
QStringList ListedCommands(const QString& help) {
  QStringList names;
  // Blocks are split at blank lines; in a command block a line indented by exactly two spaces
  // starts a command and deeper lines continue its text, so "files:\n  open PATH  opens\n
  // more" gives "open".
  for (const QString& block : help.split("\n\n")) {
    const QStringList lines = block.split('\n');
    // split always returns at least one piece, so lines[0] exists even for an empty block;
    // headings that are indented, lack a colon or are the options heading are passed over.
    if (!lines[0].endsWith(':') || lines[0].startsWith(' ') || lines[0] == "options:") continue;
    for (const QString& line : lines.mid(1)) {
      if (!line.startsWith("  ") || line.startsWith("   ")) continue;
      const QString name = line.mid(2).section(' ', 0, 0);
      if (!names.contains(name)) names << name;
    }
  }
  return names;
}

TEST_F(KxHostProgramTest, EveryCommandTheHelpListsIsDispatched) {
  const ProcessResult help = rendertest::Run(BinDir() + "/kxhost", {"--help"});
  ASSERT_EQ(help.exitCode, 0);
  const QStringList names = ListedCommands(help.out);
  // If the help's layout changed so the parser found nothing, these commands would be missing and
  // the test would fail here.
  for (const char* name : {"open", "render", "quit", "send", "answer", "command", "dialog", "window", "show"})
    EXPECT_TRUE(names.contains(name)) << name << " is listed under a command heading";
  for (const QString& name : names) {
    // Alone, a command runs or fails on its arguments or state, never as unknown.
    const ProcessResult r = Session(name + "\n");
    EXPECT_FALSE(r.err.contains("unknown command")) << name.toStdString() << ": " << r.err.toStdString();
  }
}

TEST_F(KxHostProgramTest, RendersAndPublishesTheSample) {
  const ProcessResult r =
      Session(QString("open \"%1\"\n"
                      "render \"%2\"\n"
                      "render \"%3\" 2 --dpi 300\n"
                      "render \"%4\" 3\n"
                      "publish \"%5\"\n"
                      "dump \"%6\"\n"
                      "quit\n")
                  .arg(Sample(), Out("p1.png"), Out("p2.png"), Out("p3.png"), Out("cards.pdf"), Out("dump.json")));
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();

  const QImage front(Out("p1.png"));
  // Pixel sizes are millimetres times dpi over 25.4: 200 mm at 96 dpi is 755.9, written as 756 px.
  ASSERT_EQ(front.size(), QSize(756, 756));                   // 200 x 200 mm at 96 dpi
  // At 300 dpi 100 mm is 1181.1 and 64 mm is 755.9, so the image is 1182 by 756.
  EXPECT_EQ(QImage(Out("p2.png")).size(), QSize(1182, 756));  // 100 x 64 mm at 300 dpi
  const QImage notes(Out("p3.png"));
  // 130 mm at 96 dpi is 491.3, so rounding up gives 492 rather than 491.
  ASSERT_EQ(notes.size(), QSize(756, 492));  // 200 x 130 mm at 96 dpi, whole pixels up
  // About 3.78 pixels per millimetre. Page coordinates rise from the bottom while image rows run
  // down, so a point 150 mm up the 200 mm page is 50 mm, about 189 rows, from the top.
  const double px = 96 / 25.4;
  // The container card's frame fill, CMYK 100/70/0/30.
  EXPECT_EQ(front.pixel(static_cast<int>(120 * px), static_cast<int>((200 - 150) * px)), qRgb(0, 54, 179));
  // The proof notes' red note lies on a layer that does not print.
  int red = 0;
  // Scans the band 115 to 195 mm across and 18 to 26 mm above the bottom of the notes page,
  // counting strongly red pixels; any count above zero means the non-printing layer was drawn.
  for (int x = static_cast<int>(115 * px); x < static_cast<int>(195 * px); ++x)
    for (int y = static_cast<int>((130 - 26) * px); y < static_cast<int>((130 - 18) * px); ++y) {
      const QRgb c = notes.pixel(x, y);
      red += qRed(c) > 200 && qGreen(c) < 90 && qBlue(c) < 90;
    }
  EXPECT_EQ(red, 0);

  const auto info = rendertest::ReadPdfInfo(Out("cards.pdf"));
  ASSERT_EQ(info.pages, 3);
  const std::pair<double, double> sizes[] = {{200, 200}, {100, 64}, {200, 130}};
  // PDF page sizes are in points, compared page by page within the shared tolerance.
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(info.sizes[i].first, MmToPt(sizes[i].first), kPointTolerance) << "page " << i + 1;
    EXPECT_NEAR(info.sizes[i].second, MmToPt(sizes[i].second), kPointTolerance) << "page " << i + 1;
  }
  EXPECT_EQ(info.title, QStringLiteral("business-cards.cdr"));

  QFile dump(Out("dump.json"));
  ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
  EXPECT_TRUE(dump.readAll().contains("\"pages\""));
}

TEST_F(KxHostProgramTest, SaveNewAndSelectRunWithoutPlugins) {
  const ProcessResult r = Session(QString("# a new document, saved and opened again\n"
                                          "new 90 54\n"
                                          "select all\n"
                                          "save \"%1\"\n"
                                          "close\n"
                                          "open \"%1\"\n"
                                          "select none\n"
                                          "render \"%2\" --dpi 25.4\n")
                                      .arg(Out("new.cdr"), Out("new.png")));
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  // At 25.4 dpi one pixel is one millimetre, so the 90 by 54 mm page renders as 90 by 54 px.
  EXPECT_EQ(QImage(Out("new.png")).size(), QSize(90, 54));
}

TEST_F(KxHostProgramTest, FailingCommandStopsTheSessionWithAClearMessage) {
  {
    // The inner block closes the file before any session reads it; its only page has a width of 0.
    QFile bad(Out("bad.cdr"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(R"({"format": "kx-standin-document", "version": 1, "pages": [{"size": [0, 10]}]})");
  }
  // Each message is matched as a substring of standard error; some carry the script name and line,
  // as "<stdin>:3:", where the blank line is counted too.
  struct Case {
    QString script;
    QString message;
  } cases[] = {
      {"frobnicate\n", "<stdin>:1: frobnicate: unknown command 'frobnicate'"},
      {QString("open \"%1\"\n\nrender\n").arg(Sample()), "<stdin>:3: render: usage: render PATH"},
      {QString("open \"%1\"\nrender x.png 7\n").arg(Sample()), "the document has no page 7"},
      {QString("open \"%1\"\nselect 99999\n").arg(Sample()), "no shape has the StaticID 99999"},
      {"open /no/such/file.cdr\n", "no such file"},
      {QString("open \"%1\"\n").arg(Out("bad.cdr")), "bad.cdr: pages[0].size: a page size is positive"},
      {QString("open \"%1\"\npublish \"%2\"\n").arg(Sample(), Out("missing/x.pdf")), "host error 0x80070005"},
      {"render x.png\n", "no document is open"},
      {"send WM_USER+1\n", "no core is loaded"},
      {"click btn_autobleed\n", "no docker is loaded"},
      {"answer maybe\n", "ok, yes, no or cancel"},
      {"open \"unterminated\n", "unterminated quote"},
      // Script numbers are bounded where they would overflow.
      {"wait 9223372036854775807\n", "<stdin>:1: wait 9223372036854775807: MS is out of range (0 to 3600000)"},
      {"wait 99999999999999999999\n", "MS is out of range (0 to 3600000)"},
      {"wait -1\n", "MS is out of range (0 to 3600000)"},
      {"wait 5ms\n", "MS must be a whole number, not '5ms'"},
      {"new inf 54\n", "WIDTH must be a number above 0, not 'inf'"},
      {QString("open \"%1\"\nrender x.png 4294967297\n").arg(Sample()), "PAGE is out of range (1 to 2147483647)"},
      {QString("open \"%1\"\nselect 4294967297\n").arg(Sample()), "a StaticID is out of range"},
  };
  for (const Case& c : cases) {
    // A dump follows the failing command: if its file appears, the session went on past the
    // failure.
    const ProcessResult r = Session(c.script + QString("dump \"%1\"\n").arg(Out("after.json")));
    EXPECT_EQ(r.exitCode, 1) << c.script.toStdString();
    EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(Out("after.json"))) << "the session stops at the failing command";
  }
}

TEST_F(KxHostProgramTest, BadOptionsAreRefused) {
  // A host version it refuses, an unknown option, no options at all, and a script file that does
  // not exist.
  for (const QStringList& args : {QStringList{"--host-version", "15", "--script", "-"}, QStringList{"--bogus"},
                                  QStringList{}, QStringList{"--script", Out("none.txt")}}) {
    const ProcessResult r = rendertest::Run(BinDir() + "/kxhost", args, {}, Environment());
    // Refused options end with code 2, unlike the 1 of a failing command, and give a reason on
    // standard error.
    EXPECT_EQ(r.exitCode, 2) << args.join(' ').toStdString();
    EXPECT_FALSE(r.err.isEmpty());
  }
}

TEST_F(KxHostProgramTest, DockerFieldsAreSetAndShownByName) {
  const QString docker = BinDir() + "/libKxCorelDRAWATL.so";
  if (!QFileInfo::exists(docker)) GTEST_SKIP() << "the docker control is not built";
  const ProcessResult r =
      Session("set dBox_sizeW=90.5 dBox_sizeH=54\nshow dBox_sizeW\nshow dBox_sizeH\n", {"--docker", docker});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  // show prints a number with two decimals, so 54 reads back as 54.00.
  EXPECT_TRUE(r.out.contains("dBox_sizeW 90.50\n")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("dBox_sizeH 54.00\n")) << r.out.toStdString();
}

TEST_F(KxHostProgramTest, CoreIsStartedFedEventsAndStopped) {
  const QString core = BinDir() + "/libKxCorelDRAWCore_X6_x64.so";
  if (!QFileInfo::exists(core)) GTEST_SKIP() << "the core library is not built";
  const ProcessResult r = Session(
      QString("open \"%1\"\nselect all\nsave \"%2\"\nclose\nquit\n").arg(Sample(), Out("saved.cdr")), {"--core", core});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(QFileInfo::exists(Out("saved.cdr")));
}

// The wait limit counts only waiting for input: commands that work far past
// it finish, whatever the load.
TEST_F(KxHostProgramTest, CommandsThatWorkPastTheWaitLimitFinish) {
  // The 300 below is reported as 0.3 s, so the limit is in milliseconds: 1 ms here, which a 300
  // dpi render or a publish outlasts by far.
  const ProcessResult r = Session(QString("open \"%1\"\nrender \"%2\" 1 --dpi 300\npublish \"%3\"\nquit\n")
                                      .arg(Sample(), Out("p1.png"), Out("cards.pdf")),
                                  {"--wait-limit", "1"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_FALSE(r.err.contains("watchdog")) << r.err.toStdString();
  EXPECT_FALSE(QImage(Out("p1.png")).isNull());
  EXPECT_GT(QFileInfo(Out("cards.pdf")).size(), 0);
}

// A dialog left waiting for a field that never comes is closed once it has
// waited the limit (the steps' polling does not start the wait again), and
// the command fails naming it.
TEST_F(KxHostProgramTest, AWindowLeftWaitingIsClosedAndNamed) {
  const QString core = BinDir() + "/libKxCorelDRAWCore_X6_x64.so";
  if (!QFileInfo::exists(core)) GTEST_SKIP() << "the core library is not built";
  // The set names a field the login dialog does not have, so the dialog waits; with the 300 ms
  // limit the message reports 0.3 s.
  const ProcessResult r = Session(QString("open \"%1\"\n"
                                          "dialog KxLoginDialog set noSuchField=1\n"
                                          "send 1029\n"  // auto group: the login gate asks first
                                          "quit\n")
                                      .arg(Sample()),
                                  {"--core", core, "--wait-limit", "300"});
  // The session fails at the send, and the message names the window by its class and caption.
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains(
      QString::fromUtf8("send 1029: the window KxLoginDialog \"登录\" waited for input that no script command gives; "
                        "it was closed after 0.3 s of waiting\n")))
      << r.err.toStdString();
}

// Each mirror bleed on the sample makes bitmaps of the cards with their
// strips, and the next run's strips are copies of those bitmaps: saved after
// each run, the file grows by about the same each time (a copy of every
// source in every strip once made it eleven times larger per run).
TEST_F(KxHostProgramTest, RepeatedBleedsGrowTheSavedFileLinearly) {
  const QString core = BinDir() + "/libKxCorelDRAWCore_X6_x64.so", docker = BinDir() + "/libKxCorelDRAWATL.so";
  // A missing part skips the test rather than failing it.
  for (const QString& part : {core, docker, BinDir() + "/kxdemo-config"})
    if (!QFileInfo::exists(part)) GTEST_SKIP() << part.toStdString() << " is not built";
  // A remembered user passes the login gate.
  ASSERT_EQ(rendertest::Run(BinDir() + "/kxdemo-config", {"演示用户", "星河印务有限公司"}, {}, Environment()).exitCode,
            0);
  // The first run groups the loose cards first (it asks).
  QString script = QString(
                       "open \"%1\"\nset dBox_bleedwidth=1 dBox_edgefault=0.2 dBox_W=90 dBox_H=54 cb_bleed=0\n"
                       "answer yes\n")
                       .arg(Sample());
  // Each run clicks the bleed button once and saves to its own file, run1 to run4, all in one
  // session.
  for (int run = 1; run <= 4; ++run)
    script += QString("click pb_autoBleed\nsave \"%1\"\n").arg(Out(QString("run%1.cdr").arg(run)));
  const ProcessResult r = Session(script + "quit\n", {"--core", core, "--docker", docker});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  std::vector<qint64> sizes;
  for (int run = 1; run <= 4; ++run) sizes.push_back(QFileInfo(Out(QString("run%1.cdr").arg(run))).size());
  const QString seen = QString("%1, %2, %3, %4 bytes").arg(sizes[0]).arg(sizes[1]).arg(sizes[2]).arg(sizes[3]);
  // Each run must have added to the file; a save that wrote nothing new fails here first.
  for (int run = 1; run < 4; ++run) ASSERT_GT(sizes[run], sizes[run - 1]) << "every run saved: " << seen.toStdString();
  // The last step must be under twice the first and the fourth file under five times the first:
  // with 100, 150, 200 and 250 KB, 50 < 100 and 250 < 500, while growth that multiplies each run
  // fails both.
  EXPECT_LT(sizes[3] - sizes[2], 2 * (sizes[1] - sizes[0])) << seen.toStdString();
  EXPECT_LT(sizes[3], 5 * sizes[0]) << seen.toStdString();
}

}  // namespace

// Every output of the program follows the rule a save follows, with the
// save's error: what may not be replaced stays as it is, a link is followed
// to what it names and stays a link.
TEST_F(KxHostProgramTest, EveryOutputFollowsTheRuleOfSave) {
  // make builds the entry at the output path, with other as a link's target, and returns false
  // when it needs the superuser; an empty refusal means the output must be written.
  struct Row {
    const char* what;
    std::function<bool(const QString& path, const QString& other)> make;  // false: skipped
    const char* refusal;  // the reason given; "" when the output is written
  };
  // Wraps MakeStanding with "old" as the content, so a file that was kept can be told from one
  // that was written.
  const auto standing = [](kxtest::KxStanding what) {
    return [what](const QString& p, const QString& o) {
      return kxtest::MakeStanding(what, p.toStdString(), o.toStdString(), "old");
    };
  };
  const Row rows[] = {
      {"read-only file", standing(kxtest::KxStanding::kReadOnlyFile), "it is read-only"},
      {"named pipe", standing(kxtest::KxStanding::kNamedPipe), "it is not a file"},
      {"folder", standing(kxtest::KxStanding::kFolder), "it is not a file"},
      {"link to a read-only file", standing(kxtest::KxStanding::kLinkToReadOnlyFile), "it is read-only"},
      {"link to the user's file", standing(kxtest::KxStanding::kLinkToUsersFile), ""},
      {"dangling link", standing(kxtest::KxStanding::kDanglingLink), ""},
      {"device node", standing(kxtest::KxStanding::kDevice), "it is not a file"},
      {"link to a device node", standing(kxtest::KxStanding::kLinkToDevice), "it is not a file"},
      {"another user's link in a sticky shared folder", standing(kxtest::KxStanding::kStickyFolderLink),
       "Permission denied"},
  };
  // Every row is tried with each of the four commands that write a file.
  const char* const commands[] = {"save", "publish", "render", "dump"};
  for (const Row& row : rows) {
    for (const char* command : commands) {
      SCOPED_TRACE(std::string(row.what) + ", " + command);
      QTemporaryDir folder;
      const QString path = folder.filePath("out"), other = folder.filePath("other");
      // break drops the rest of this row's commands, which would need the superuser too, and goes
      // on with the next row; a printed note is used instead of a skip so the other rows still
      // run.
      if (!row.make(path, other)) {
        std::printf("skipped: %s (needs the superuser)\n", row.what);
        break;
      }
      const QFileInfo before(path);
      const bool wasLink = before.isSymLink(), wasDir = before.isDir();
      // For a link, the permissions that must survive are those of its target.
      const QFile::Permissions permissions = QFileInfo(wasLink ? other : path).permissions();
      const ProcessResult r = Session(QString("open \"%1\"\n%2 \"%3\"\n").arg(Sample(), command, path));
      const QFileInfo after(path);
      EXPECT_EQ(after.isSymLink(), wasLink) << "a link stays a link, and nothing else becomes one";
      EXPECT_EQ(after.isDir(), wasDir);
      // A non-empty refusal means the command must fail with access denied and give this reason.
      if (*row.refusal) {
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(
            r.err.contains(QString("host error 0x80070005 Access is denied.: %1: the file cannot be written: %2")
                               .arg(path, row.refusal)))
            << r.err.toStdString();
        const QString stands = wasLink ? other : path;
        // Checked only when a regular file stands there: its content is still "old" and its
        // permissions are as before.
        if (QFileInfo(stands).isFile()) {
          QFile file(stands);
          ASSERT_TRUE(file.open(QIODevice::ReadOnly));
          EXPECT_EQ(file.readAll(), QByteArray("old"));
          EXPECT_EQ(file.permissions(), permissions);
        }
        if (wasDir) {
          // A refused folder must still hold just its one entry "inside".
          EXPECT_EQ(QDir(path).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"inside"});
        }
        struct stat info {};
        // stat follows links; an entry that is neither file nor folder must still be a character
        // device or a named pipe.
        if (::stat(stands.toLocal8Bit().constData(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
          EXPECT_TRUE(S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)) << "still what it was";
        }
      } else {
        // Both writable rows are links, so the output lands in the target, even where the dangling
        // link's target did not exist before.
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        QFile written(other);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "the link's target holds the output";
        EXPECT_NE(written.readAll(), QByteArray("old"));
      }
      // filter keeps names containing ".kxnew"; hidden and system entries are listed too, so a
      // leftover temporary file is found.
      EXPECT_EQ(QDir(folder.path())
                    .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System | QDir::Hidden)
                    .filter(".kxnew"),
                QStringList())
          << "no temporary file left";
    }
  }
}

// Every output replacing a file keeps who may read and write it (owner,
// group, mode, ACL, attributes), and a private file's new content is never
// open to another user watching the folder while it is written.
TEST_F(KxHostProgramTest, EveryOutputKeepsWhoMayReadAndWriteTheFile) {
  using kxtest::KxStanding;
  // Ownership by another user or by another group, an access control entry, and a user attribute
  // on the file.
  const KxStanding rows[] = {KxStanding::kOtherOwner, KxStanding::kOtherGroup, KxStanding::kAccessEntry,
                             KxStanding::kUserAttribute};
  for (const char* command : {"save", "publish", "render", "dump"}) {
    for (const KxStanding what : rows) {
      SCOPED_TRACE(std::string(kxtest::KxStandingName(what)) + ", " + command);
      QTemporaryDir folder;
      const std::string path = folder.filePath("out").toStdString();
      // continue moves on to the next kind with the same command.
      if (!kxtest::MakeStanding(what, path, "", "old")) {
        std::printf("skipped: %s (needs the superuser)\n", kxtest::KxStandingName(what));
        continue;
      }
      // The file's identity, taken before the command, must be the same after it.
      const std::string identity = kxtest::KxFileIdentity(path);
      const ProcessResult r =
          Session(QString("open \"%1\"\n%2 \"%3\"\n").arg(Sample(), command, folder.filePath("out")));
      EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
      EXPECT_EQ(kxtest::KxFileIdentity(path), identity);
      // Hidden entries are listed too, so only "out" may remain, with no temporary file beside it.
      EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
                QStringList{"out"});
    }

    SCOPED_TRACE(std::string("a private file watched while written, ") + command);
    QTemporaryDir folder;
    // The folder is opened to others (0755) so another user may list it and try to read its
    // entries while the private 0600 file is replaced.
    ASSERT_EQ(::chmod(folder.path().toLocal8Bit().constData(), 0755), 0);
    const std::string path = folder.filePath("out").toStdString();
    ASSERT_TRUE(kxtest::MakeFileWithMode(path, "old", 0600));
    kxtest::KxFolderPeeker peeker(folder.path().toStdString(), kxtest::kOtherUid, kxtest::kOtherGid);
    if (!peeker.Started()) {
      std::printf("skipped: a private file watched while written (needs the superuser)\n");
      // continue skips to the next command, whose kinds above are still tried.
      continue;
    }
    const ProcessResult r = Session(QString("open \"%1\"\n%2 \"%3\"\n").arg(Sample(), command, folder.filePath("out")));
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_FALSE(peeker.ReadAnything()) << "another user read the private file's new content";
    // At least one entry must have been seen, so a peeker that saw nothing cannot pass the read
    // check above.
    EXPECT_GE(peeker.EntriesSeen(), 1);
  }
}

// A name that is not UTF-8 text is refused, never saved under another name
// (its odd bytes replaced) that may be another document.
TEST_F(KxHostProgramTest, ANameThatIsNotUtf8TextIsRefused) {
  QTemporaryDir folder;
  // The name is built as bytes so the odd byte reaches kxhost as written, without passing through
  // QString.
  const QByteArray odd = QFile::encodeName(folder.path()) + "/caf\xe9.cdr";
  const QString substitute = folder.filePath(QString::fromUtf8("caf\xef\xbf\xbd.cdr"));
  // A separate document at the name with the odd byte replaced; it must come through untouched.
  QFile other(substitute);
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.write("another document");
  other.close();
  for (const char* command : {"save", "publish"}) {
    SCOPED_TRACE(command);
    // Built as a QByteArray for the same reason: a QString would change the odd byte before it
    // reached standard input.
    const QByteArray script = QString("open \"%1\"\n").arg(Sample()).toUtf8() + command + " \"" + odd + "\"\n";
    const ProcessResult r = rendertest::Run(BinDir() + "/kxhost", {"--script", "-"}, script, Environment());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("the name is not UTF-8 text")) << r.err.toStdString();
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), QByteArray("another document"));
    other.close();
    // access with F_OK fails when no entry exists, so the command wrote under neither name.
    EXPECT_NE(::access(odd.constData(), F_OK), 0) << "nor under its own";
  }
}

// A full disk of our own: a small file system, filled, in a user namespace.
TEST_F(KxHostProgramTest, AFullDiskIsReportedAsSuchAndLeavesNothing) {
  // Checks whether unprivileged user and mount namespaces can be made here; without them no
  // private file system can be mounted.
  if (rendertest::Run("unshare", {"-r", "-m", "true"}).exitCode != 0)
    GTEST_SKIP() << "no user namespace here to make a full disk in";
  const QString full = Out("full");
  QDir().mkpath(full);
  const struct {
    const char* command;
    const char* message;
  } cases[] = {
      {"save", "There is not enough space on the disk."},
      {"publish", "There is not enough space on the disk."},
      {"render", "There is not enough space on the disk."},
      {"dump", "There is not enough space on the disk."},
  };
  for (const auto& c : cases) {
    const QString script = QString("open \"%1\"\n%2 \"%3/out\"\n").arg(Sample(), c.command, full);
    // sh -c takes full as $0 and kxhost with its options as the rest: it mounts a 256 KB tmpfs
    // over full, fills it with zeros until dd runs out of space, runs kxhost, lists what is left
    // to standard error and exits with kxhost's status, or with 99 when the mount fails.
    const QString shell =
        "mount -t tmpfs -o size=256k tmpfs \"$0\" || exit 99; "
        "dd if=/dev/zero of=\"$0/fill\" bs=4k 2>/dev/null; "
        "\"$@\"; s=$?; ls -A \"$0\" >&2; exit $s";
    // The mount exists only in the new namespace, so the filled disk goes away with it.
    const ProcessResult r =
        rendertest::Run("unshare", {"-r", "-m", "sh", "-c", shell, full, BinDir() + "/kxhost", "--script", "-"},
                        script.toUtf8(), Environment());
    EXPECT_EQ(r.exitCode, 1) << c.command << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(c.message)) << c.command << ": " << r.err.toStdString();
    // ls -A writes its names last, one per line, so the error text must end with the filler's
    // name.
    EXPECT_TRUE(r.err.endsWith("fill\n")) << c.command << ": only the filler is left: " << r.err.toStdString();
  }
}
