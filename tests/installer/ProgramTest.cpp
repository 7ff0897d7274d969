// The program's command line and exit codes, run as a process on the fake
// machine with its own copy of the package.
#include "InstallerTestSupport.h"
#include "KxFullDisk.h"
#include "KxInstallKind.h"
#include "KxInstallerPaths.h"
#include "KxPluginFiles.h"
#include "KxSanitizerFinding.h"
#include "KxStandingFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

namespace {

using kxinst::FakeMachine;
using kxinst::kX6Exe64;
namespace fs = std::filesystem;

const std::string kX6Image =
    "\\Device\\HarddiskVolume2\\Program Files\\Corel\\CorelDRAW Graphics Suite X6\\Programs64\\CorelDRW.exe";

struct Outcome {
  int exitCode = -1;
  std::string boxes;  // the message-box record
  std::string shell;  // what was opened
};

class Program {
 public:
  explicit Program(FakeMachine& machine) : machine_(machine) {
    program_ = (machine.InstallerFolder() + "/KxPluginInit").toStdString();
    fs::copy_file(KX_INSTALLER_PROGRAM, program_);
    machine.MakeExe(kX6Exe64, 16, true);
    machine.SetRegistry(kxinst::RegisterServer("CorelDRAW.Application.16.1", "{C6}", kX6Exe64));
    machine.MakeUserWorkspaceFolder("X6");
    machine.SetDrives("C:\\\t\\Device\\HarddiskVolume2\n");
  }

  Outcome Run(const QStringList& arguments, const std::string& answers = "") {
    const QString folder = machine_.InstallerFolder();
    std::ofstream(folder.toStdString() + "/answers", std::ios::binary) << answers;
    fs::remove(folder.toStdString() + "/boxes");
    fs::remove(folder.toStdString() + "/shell");
    QProcess process;
    process.setProcessEnvironment(Environment());
    process.start(QString::fromStdString(program_), arguments);
    Outcome outcome;
    if (!process.waitForFinished(-1)) {  // a hang is left to ctest
      ADD_FAILURE() << "the program did not run";
      return outcome;
    }
    outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    kxtest::ExpectNoSanitizerFinding("KxPluginInit", outcome.exitCode,
                                     QString::fromUtf8(process.readAllStandardError()));
    outcome.boxes = Read(folder + "/boxes");
    outcome.shell = Read(folder + "/shell");
    return outcome;
  }

  // A run while `folder` is a full disk holding what `seed` holds; what it
  // holds afterwards is copied to `afterwards`.
  kxtest::KxFullDiskRun RunOnFullDisk(const QStringList& arguments, const QString& folder, const QString& seed,
                                      const QString& afterwards) {
    return kxtest::RunOnFullDisk(folder, seed, afterwards, QString::fromStdString(program_), arguments, Environment());
  }

 private:
  static std::string Read(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  QProcessEnvironment Environment() const {
    const QString folder = machine_.InstallerFolder();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KX_MSGBOX_SCRIPT", folder + "/answers");
    environment.insert("KX_MSGBOX_LOG", folder + "/boxes");
    environment.insert("KX_SHELL_LOG", folder + "/shell");
    return environment;
  }

  FakeMachine& machine_;
  std::string program_;
};

bool X6Installed() { return IsPluginInstalled(KxInstallerPaths::RootOf(kX6Exe64), kKindX6_64); }

TEST(Program, ExitCodesOfTheCommandLine) {
  FakeMachine machine;
  Program program(machine);

  Outcome silent = program.Run({"/i"});
  EXPECT_EQ(silent.exitCode, 0);
  EXPECT_EQ(silent.boxes, "");
  EXPECT_TRUE(X6Installed());

  // "/W" after "/U" does not make the uninstall interactive.
  Outcome removed = program.Run({"/U", "/W"});
  EXPECT_EQ(removed.exitCode, 0);
  EXPECT_EQ(removed.boxes, "");
  EXPECT_FALSE(X6Installed());

  // With the report, the installation that succeeded is started.
  Outcome shown = program.Run({"/I", "/w"}, "ok|提示|CorelDRAW X6 插件修复安装成功!\n");
  EXPECT_EQ(shown.exitCode, 0);
  EXPECT_EQ(shown.boxes, "MessageBox\t提示\tCorelDRAW X6 插件修复安装成功! \tOK\n");
  EXPECT_EQ(shown.shell, std::string("OPEN\t") + kX6Exe64 + "\t\t\n");

  // A running X6 the user keeps: the silent run stops with 1.
  machine.SetProcesses("100\t" + kX6Image + "\n");
  Outcome declined = program.Run({"/U"}, "no|提示|检查到有CorelDRAW X6在运行\n");
  EXPECT_EQ(declined.exitCode, 1);
  EXPECT_TRUE(X6Installed());
  machine.SetProcesses("");

  // A package file missing: the installation fails with 2; files already there stay.
  fs::remove(machine.PackageFolder().toStdString() + "/KxCorelDRAW_X6_x64.gms");
  Outcome failed = program.Run({"/I"});
  EXPECT_EQ(failed.exitCode, 2);
  EXPECT_TRUE(X6Installed());
}

TEST(Program, NoCorelDRAWMeansNothingToDo) {
  FakeMachine machine;
  Program program(machine);
  machine.SetRegistry("");
  Outcome outcome = program.Run({"/I"});
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_EQ(outcome.boxes, "");
  EXPECT_EQ(outcome.shell, "");
  EXPECT_FALSE(X6Installed());
}

// The installer's own files replace what stands at their names: a link
// planted there is replaced by the file, and neither the user's file it
// points to nor a dangling link's target is ever written.
TEST(Program, ALinkAtAnInstalledFileIsReplacedAndItsTargetNeverOpened) {
  FakeMachine machine;
  Program program(machine);
  const QString root = KxInstallerPaths::RootOf(kX6Exe64);
  const std::string module = machine.Native(KxInstallerPaths::Join(root, "Draw\\Plugins64\\KxCorelDRAW.cpg"));
  const std::string macro = machine.Native(KxInstallerPaths::Join(root, "Draw\\GMS\\KxCorelDRAW2.gms"));
  const fs::path elsewhere = fs::path(machine.InstallerFolder().toStdString()).parent_path() / "elsewhere";
  fs::create_directories(elsewhere);
  std::ofstream(elsewhere / "orders.xlsx", std::ios::binary) << "USER DATA";
  fs::create_directories(fs::path(module).parent_path());
  fs::create_directories(fs::path(macro).parent_path());
  fs::create_symlink(elsewhere / "orders.xlsx", module);
  fs::create_symlink(elsewhere / "made-through-the-link", macro);

  EXPECT_EQ(program.Run({"/I"}).exitCode, 0);
  EXPECT_TRUE(X6Installed());
  for (const auto& [installed, package] : {std::pair{module, std::string("/KxCorelDRAW_X6_x64.cpg")},
                                           std::pair{macro, std::string("/KxCorelDRAW_X6_x64.gms")}}) {
    EXPECT_EQ(fs::symlink_status(installed).type(), fs::file_type::regular) << installed;
    EXPECT_EQ(machine.Read(QString::fromStdString(installed)), machine.Read(machine.PackageFolder() + package.c_str()));
  }
  EXPECT_EQ(machine.Read(QString::fromStdString((elsewhere / "orders.xlsx").string())), "USER DATA");
  EXPECT_FALSE(fs::exists(elsewhere / "made-through-the-link"));
}

// What a folder holds: each entry's name with its bytes and who may read
// and write it; "absent" when there is no folder.
std::map<std::string, std::string> Holding(const fs::path& folder) {
  std::map<std::string, std::string> held;
  if (!fs::exists(fs::symlink_status(folder))) return {{"", "absent"}};
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    held[entry.path().filename().string()] =
        std::string(std::istreambuf_iterator<char>(in), {}) + " | " + kxtest::KxFileIdentity(entry.path().string());
  }
  return held;
}

// The installer's own folders (the workspace folder in the user's and the
// program's workspace, the add-on folder) are never reached through a link.
// What a link planted at one leads to (another user's folder holding files
// by the names the installer writes, or no folder at all) stays as it was:
// an install removes the link and makes a folder in its place, an install
// again uses that folder, and an uninstall removes a link found at or in
// one as a link.
TEST(Program, ALinkAtAnOwnFolderIsReplacedAndItsTargetLeftAlone) {
  FakeMachine machine;
  Program program(machine);
  const QString root = KxInstallerPaths::RootOf(kX6Exe64);
  const struct {
    std::string folder;
    const char* package;  // what the installer puts there, under the package folder
    std::vector<const char*> files;
    bool dangling;  // the link leads to no folder
  } owns[] = {
      {machine.Native(machine.UserWorkspaceFolder("X6") + "/Brisken-Tulvane"),
       "/Workspace_X6/Brisken-Tulvane/",
       {"CorelDraw.ini", "DRAWUIConfig.xml", "FiltMan.ini"},
       false},
      {machine.Native(KxInstallerPaths::Join(root, "Draw\\Workspace\\Brisken-Tulvane")),
       "/Workspace_X6/Brisken-Tulvane/",
       {"CorelDraw.ini", "DRAWUIConfig.xml", "FiltMan.ini"},
       true},
      {machine.Native(KxInstallerPaths::Join(root, "Programs64\\Addons\\KxCorelDRAW2")),
       "/Addons/KxCorelDRAW/",
       {"AppUI.xslt", "UserDraw.xslt", "AtlCtl.htm"},
       false},
  };
  const fs::path others = fs::path(machine.InstallerFolder().toStdString()).parent_path() / "other-user";
  std::vector<fs::path> targets;
  for (const auto& own : owns) {
    const fs::path target = others / std::to_string(targets.size());
    if (!own.dangling) {
      fs::create_directories(target);
      ASSERT_TRUE(kxtest::MakeFileWithMode((target / "CorelDraw.ini").string(), "[the other user's]", 0640));
      ASSERT_TRUE(kxtest::MakeFileWithMode((target / own.files[1]).string(), "the other user's own", 0600));
      if (::geteuid() == 0) {
        for (const auto& entry : fs::directory_iterator(target))
          ASSERT_EQ(::chown(entry.path().c_str(), kxtest::kOtherUid, kxtest::kOtherGid), 0);
      }
    }
    fs::create_directories(fs::path(own.folder).parent_path());
    fs::create_symlink(target, own.folder);
    targets.push_back(target);
  }
  std::vector<std::map<std::string, std::string>> before;
  for (const fs::path& target : targets) before.push_back(Holding(target));
  const auto expectTargetsAsTheyWere = [&] {
    for (size_t i = 0; i < targets.size(); ++i) EXPECT_EQ(Holding(targets[i]), before[i]) << targets[i];
  };

  for (const char* run : {"install", "install again"}) {
    SCOPED_TRACE(run);
    EXPECT_EQ(program.Run({"/I"}).exitCode, 0);
    EXPECT_TRUE(X6Installed());
    for (const auto& own : owns) {
      EXPECT_EQ(fs::symlink_status(own.folder).type(), fs::file_type::directory) << own.folder;
      for (const char* file : own.files)
        EXPECT_EQ(machine.Read(QString::fromStdString(own.folder + "/" + file)),
                  machine.Read(machine.PackageFolder() + own.package + file))
            << own.folder << "/" << file;
    }
    expectTargetsAsTheyWere();
  }

  // The user's workspace folder swapped for a link after the install, and a
  // link put into the program's.
  fs::remove_all(owns[0].folder);
  fs::create_symlink(targets[0], owns[0].folder);
  fs::create_symlink(targets[2], owns[1].folder + "/linked");
  EXPECT_EQ(program.Run({"/U"}).exitCode, 0);
  EXPECT_FALSE(X6Installed());
  for (const auto& own : owns) EXPECT_FALSE(fs::exists(fs::symlink_status(own.folder))) << own.folder;
  expectTargetsAsTheyWere();
}

// Everything under a folder, by relative name: a file's bytes, a link's
// target, and who may read and write each; "absent" when there is no folder.
std::map<std::string, std::string> Tree(const fs::path& folder) {
  if (!fs::exists(fs::symlink_status(folder))) return {{"", "absent"}};
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    if (entry.is_symlink()) {
      tree[name] = "link to " + fs::read_symlink(entry.path()).string();
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    tree[name] = (entry.is_directory() ? std::string("folder") : std::string(std::istreambuf_iterator<char>(in), {})) +
                 " | " + kxtest::KxFileIdentity(entry.path().string());
  }
  return tree;
}

void ChownTree(const fs::path& folder, uid_t uid, gid_t gid) {
  ASSERT_EQ(::lchown(folder.c_str(), uid, gid), 0) << folder;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    ASSERT_EQ(::lchown(entry.path().c_str(), uid, gid), 0) << entry.path();
}

// The superuser's install and uninstall act in a user's workspace with that
// user's rights. A link the user made of their application-data folder, of
// their workspace folder or of another workspace's interface file, to
// another user's, leaves that user's files as they were through an install,
// an install again and an uninstall; the refused copy fails the install and
// is told with its reason. A link to a folder of the user's own keeps
// working (a guard) and what the install makes there is the user's.
TEST(Program, TheSuperusersRunActsInAUsersWorkspaceWithTheUsersRights) {
  if (::geteuid() != 0) GTEST_SKIP() << "making folders of other users needs the superuser";
  const std::string interfaceFile =
      "<uiConfig><commandBars><commandBarData guid=\"D991563D-509C-4C0C-8915-065FBCD77524\"/>"
      "<commandBarData guid=\"theirs\"/></commandBars></uiConfig>\n";
  enum Link { kDataFolderToTheirs, kWorkspaceToTheirs, kInterfaceFileToTheirs, kWorkspaceToTheUsersOwn };
  for (const Link link : {kDataFolderToTheirs, kWorkspaceToTheirs, kInterfaceFileToTheirs, kWorkspaceToTheUsersOwn}) {
    SCOPED_TRACE(link);
    FakeMachine machine;
    Program program(machine);
    const fs::path top = fs::path(machine.InstallerFolder().toStdString()).parent_path().parent_path();
    fs::permissions(top, fs::perms(0755));  // the users pass through it to their folders
    const fs::path data = top / "AppData" / "Roaming";
    const fs::path workspace = machine.Native(machine.UserWorkspaceFolder("X6"));
    const fs::path theirData = top / "other-user" / "Roaming";
    const fs::path theirs = theirData / workspace.lexically_relative(data);
    const fs::path ownElsewhere = top / "other-disk" / "Workspace";
    fs::create_directories(theirs / "Brisken-Tulvane");
    fs::create_directories(theirs / "Theirs");
    fs::create_directories(ownElsewhere);
    ASSERT_TRUE(kxtest::MakeFileWithMode((theirs / "Brisken-Tulvane.CW_").string(), "their workspace", 0644));
    ASSERT_TRUE(kxtest::MakeFileWithMode((theirs / "Brisken-Tulvane/CorelDraw.ini").string(), "[theirs]", 0644));
    ASSERT_TRUE(kxtest::MakeFileWithMode((theirs / "Theirs/DRAWUIConfig.xml").string(), interfaceFile, 0644));
    ASSERT_NO_FATAL_FAILURE(ChownTree(top / "other-user", kxtest::kSecondUid, kxtest::kSecondUid));
    ASSERT_NO_FATAL_FAILURE(ChownTree(top / "other-disk", kxtest::kOtherUid, kxtest::kOtherGid));
    ASSERT_NO_FATAL_FAILURE(ChownTree(data, kxtest::kOtherUid, kxtest::kOtherGid));
    // The user's link, made last.
    const auto plant = [](const fs::path& target, const fs::path& at) {
      fs::remove_all(at);
      fs::create_symlink(target, at);
      ASSERT_EQ(::lchown(at.c_str(), kxtest::kOtherUid, kxtest::kOtherGid), 0);
    };
    switch (link) {
      case kDataFolderToTheirs: plant(theirData, data); break;
      case kWorkspaceToTheirs: plant(theirs, workspace); break;
      case kInterfaceFileToTheirs:
        fs::create_directories(workspace / "Mine");
        ASSERT_EQ(::chown((workspace / "Mine").c_str(), kxtest::kOtherUid, kxtest::kOtherGid), 0);
        plant(theirs / "Theirs/DRAWUIConfig.xml", workspace / "Mine/DRAWUIConfig.xml");
        break;
      case kWorkspaceToTheUsersOwn: plant(ownElsewhere, workspace); break;
    }
    const auto before = Tree(top / "other-user");

    if (link == kDataFolderToTheirs || link == kWorkspaceToTheirs) {
      const Outcome refused = program.Run({"/I", "/W"}, "ok|提示|CorelDRAW X6 插件修复安装失败!\n");
      EXPECT_EQ(refused.exitCode, 2);
      EXPECT_NE(refused.boxes.find((workspace / "Brisken-Tulvane.CW_").string() + " 无法保存（" +
                                   std::strerror(EACCES) + "），文件保持原样"),
                std::string::npos)
          << refused.boxes;
      EXPECT_EQ(program.Run({"/I"}).exitCode, 2);
    } else {
      for (const char* run : {"install", "install again"}) {
        SCOPED_TRACE(run);
        EXPECT_EQ(program.Run({"/I"}).exitCode, 0);
        EXPECT_EQ(machine.Read(QString::fromStdString((workspace / "Brisken-Tulvane/FiltMan.ini").string())),
                  machine.Read(machine.PackageFolder() + "/Workspace_X6/Brisken-Tulvane/FiltMan.ini"));
      }
    }
    if (link == kWorkspaceToTheUsersOwn) {
      for (const char* made : {"Brisken-Tulvane.CW_", "Brisken-Tulvane", "Brisken-Tulvane/CorelDraw.ini"}) {
        struct stat info;
        ASSERT_EQ(::lstat((ownElsewhere / made).c_str(), &info), 0) << made;
        EXPECT_EQ(info.st_uid, kxtest::kOtherUid) << made;
      }
    }
    EXPECT_EQ(program.Run({"/U"}).exitCode, 0);
    EXPECT_FALSE(X6Installed());
    EXPECT_EQ(Tree(top / "other-user"), before);
    if (link == kInterfaceFileToTheirs) {
      EXPECT_EQ(fs::symlink_status(workspace / "Mine/DRAWUIConfig.xml").type(), fs::file_type::symlink);
    }
    if (link == kInterfaceFileToTheirs || link == kWorkspaceToTheUsersOwn) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(workspace / "Brisken-Tulvane.CW_")));
      EXPECT_FALSE(fs::exists(fs::symlink_status(workspace / "Brisken-Tulvane")));
    }
  }
}

// A package file is copied in pieces: installing a 128 MB macro takes no
// more of the installer's memory than a small one.
TEST(Program, ALargePackageFileIsCopiedInPieces) {
  FakeMachine machine;
  Program program(machine);
  // The peak resident size of the largest child reaped so far, in KiB.
  const auto peakOfChildren = [] {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
  };
  ASSERT_EQ(program.Run({"/I"}).exitCode, 0);
  const long small = peakOfChildren();
  constexpr std::uintmax_t kLarge = std::uintmax_t{128} << 20;
  fs::resize_file(machine.PackageFolder().toStdString() + "/KxCorelDRAW_X6_x64.gms", kLarge);  // sparse
  ASSERT_EQ(program.Run({"/I"}).exitCode, 0);
  EXPECT_LT(peakOfChildren() - small, 32 * 1024);
  const std::string macro = machine.Native(KxInstallerPaths::RootOf(kX6Exe64) + "\\Draw\\GMS\\KxCorelDRAW2.gms");
  EXPECT_EQ(fs::file_size(macro), kLarge);
}

// The user's other workspace on a full disk: its interface file cannot be
// saved without the plug-in's bar, so it stays as it was and the uninstall
// says it failed, and why.
TEST(Program, AnUninstallOnAFullDiskLeavesTheInterfaceFileWhole) {
  if (!kxtest::CanMakeFullDisk()) GTEST_SKIP() << "no user namespace here to make a full disk in";
  FakeMachine machine;
  Program program(machine);
  ASSERT_EQ(program.Run({"/I"}).exitCode, 0);
  const std::string config =
      "<uiConfig><commandBars><commandBarData guid=\"D991563D-509C-4C0C-8915-065FBCD77524\"/>"
      "<commandBarData guid=\"11111111-0000-0000-0000-000000000001\"/></commandBars></uiConfig>";
  const QString seed = machine.InstallerFolder() + "/seed";
  machine.Write(seed + "/DRAWUIConfig.xml", config);
  const QString mine = machine.UserWorkspaceFolder("X6") + "/Mine";
  fs::create_directories(mine.toStdString());
  const QString afterwards = machine.InstallerFolder() + "/afterwards";

  const kxtest::KxFullDiskRun run = program.RunOnFullDisk({"/U"}, mine, seed, afterwards);
  EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains("DRAWUIConfig.xml") && run.err.contains("No space left on device"))
      << run.err.toStdString();
  EXPECT_EQ(machine.Read(afterwards + "/DRAWUIConfig.xml"), config);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(afterwards.toStdString()))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"DRAWUIConfig.xml"});  // no temporary file either
  EXPECT_FALSE(X6Installed());                                    // the plug-in's own files went all the same
}

}  // namespace
