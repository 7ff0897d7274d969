// Install, repair and uninstall runs: closing a running CorelDRAW, the
// report, starting CorelDRAW, and the device paths of running programs.
#include "InstallerTestSupport.h"
#include "KxDevicePaths.h"
#include "KxInstallKind.h"
#include "KxInstallerPaths.h"
#include "KxPluginFiles.h"
#include "ZaRovavozInit.h"

#include <gtest/gtest.h>
#include <kxplatform/ProcessRecord.h>
#include <kxplatform/ScriptedDialogs.h>
#include <kxplatform/ShellRecord.h>
#include <windows.h>

#include <QLabel>

#include <filesystem>

namespace {

using kxinst::FakeMachine;
using kxinst::kX4Exe;
using kxinst::kX6Exe64;
using kxinst::RegisterServer;
namespace fs = std::filesystem;

// Each line is a drive root, a tab, then its device name; with these drives kX6Image and kX4Image
// resolve to C: paths, and the test below expects the X6 image to match kX6Exe64.
const char* const kDrives = "A:\\\t\\Device\\Floppy0\nC:\\\t\\Device\\HarddiskVolume2\n";
const std::string kX6Image =
    "\\Device\\HarddiskVolume2\\Program Files\\Corel\\CorelDRAW Graphics Suite X6\\Programs64\\CorelDRW.exe";
const std::string kX4Image =
    "\\Device\\HarddiskVolume2\\Program Files (x86)\\Corel\\CorelDRAW Graphics Suite X4\\Programs\\CorelDRW.exe";

// DevicePathToDosPath matches the device prefix without regard to case, and only when a path
// separator or the end of the string follows it. So HarddiskVolume10 goes to F: rather than E:,
// and an unknown device returns false with the input copied out unchanged.
TEST(Runs, DevicePathsBecomeDrivePaths) {
  FakeMachine machine;
  machine.SetDrives(
      "A:\\\t\\Device\\HarddiskVolume1\n"  // drive A is never looked at
      "D:\\\t!fail\n"                      // a drive that cannot be queried is passed over
      "E:\\\t\\Device\\HarddiskVolume1\n"
      "F:\\\t\\Device\\HarddiskVolume10\n");
  // converted is the expected return value; dos is what the buffer must hold afterwards, whether
  // or not the call converted anything.
  struct Row {
    const char* device;
    bool converted;
    const char* dos;
  } rows[] = {
      {"\\Device\\HarddiskVolume1\\Corel\\CorelDRW.exe", true, "E:\\Corel\\CorelDRW.exe"},
      {"\\device\\harddiskvolume10\\Corel\\CorelDRW.exe", true, "F:\\Corel\\CorelDRW.exe"},  // not E:
      {"\\Device\\HarddiskVolume10", true, "F:"},
      {"\\Device\\HarddiskVolume7\\x.exe", false, "\\Device\\HarddiskVolume7\\x.exe"},
  };
  for (const Row& row : rows) {
    // Filling the buffer with a marker first shows that the function writes the output even when
    // no drive matches.
    char dos[MAX_PATH] = "unchanged";
    EXPECT_EQ(DevicePathToDosPath(row.device, dos, sizeof dos), row.converted) << row.device;
    EXPECT_STREQ(dos, row.dos) << row.device;
  }
  // Eight bytes hold only the first seven characters plus the terminator. The result is truncated
  // to "\Device" and the call reports failure.
  char tiny[8];
  EXPECT_FALSE(DevicePathToDosPath(rows[0].device, tiny, sizeof tiny));
  EXPECT_STREQ(tiny, "\\Device");
  EXPECT_FALSE(DevicePathToDosPath(nullptr, tiny, sizeof tiny));
  // When the drive listing itself fails, the call returns false and leaves the device path in the
  // buffer.
  machine.SetDrives("!fail\n");
  char dos[MAX_PATH];
  EXPECT_FALSE(DevicePathToDosPath(rows[0].device, dos, sizeof dos));
  EXPECT_STREQ(dos, rows[0].device);
}

// Two instances of X6, one of X4, one that cannot be opened.
void RunningPrograms(FakeMachine& machine) {
  machine.SetDrives(kDrives);
  // Process 4 cannot be opened, so it is never asked about. Process 200 is X4 and does not match
  // the X6 executable. Only processes 100 and 300 are candidates, and they are asked about in that
  // order.
  machine.SetProcesses("4\t" + kX6Image + "\tdenied\n" + "100\t" + kX6Image + "\n" + "200\t" + kX4Image + "\n" +
                       "300\t" + kX6Image + "\n");
}

// Collects the ids of recorded terminations in the order they happened, so a row can compare the
// order as well as the set.
std::vector<DWORD> Terminated() {
  std::vector<DWORD> ids;
  for (const auto& t : kx::test::Terminations()) ids.push_back(t.processId);
  return ids;
}

// A yes terminates the instance just asked about. The first no ends the loop and makes
// CloseRunningCorelDRAW return false.
TEST(Runs, EveryRunningInstanceIsAskedAboutUntilOneIsDeclined) {
  const std::wstring question = L"检查到有CorelDRAW X6在运行，是否关闭程序？";
  struct Row {
    const char* what;
    std::vector<int> answers;
    bool goesOn;
    std::vector<DWORD> terminated;
  } rows[] = {
      {"yes, yes", {IDYES, IDYES}, true, {100, 300}},
      {"yes, no", {IDYES, IDNO}, false, {100}},
      {"no: the second is not asked", {IDNO}, false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    FakeMachine machine;
    RunningPrograms(machine);
    machine.MakeExe(kX6Exe64, 16, true);
    ZaRovavozInit window;
    kx::test::ScriptedDialogs dialogs;
    for (int answer : row.answers) dialogs.ExpectMessageBox(L"提示", question, answer);
    // The termination record outlives each FakeMachine, so it is cleared per row to keep earlier
    // rows out of the comparison.
    kx::test::ClearTerminations();
    EXPECT_EQ(window.CloseRunningCorelDRAW(kX6Exe64, "CorelDRAW X6"), row.goesOn);
    EXPECT_EQ(Terminated(), row.terminated);
    // The number of dialogs equals the number of scripted answers, which proves nothing is asked
    // after a no.
    EXPECT_EQ(dialogs.Requests().size(), row.answers.size());
    EXPECT_TRUE(dialogs.Failures().empty());
  }
  // A listing that fails, or a program that is not there, lets the run go on.
  FakeMachine machine;
  machine.MakeExe(kX6Exe64, 16, true);
  ZaRovavozInit window;
  kx::test::ScriptedDialogs dialogs;
  machine.SetDrives(kDrives);
  // The leading failure line makes the listing fail even though a matching process follows it, and
  // the run still goes on.
  machine.SetProcesses("!fail\n100\t" + kX6Image + "\n");
  EXPECT_TRUE(window.CloseRunningCorelDRAW(kX6Exe64, "CorelDRAW X6"));
  EXPECT_TRUE(window.CloseRunningCorelDRAW("C:\\Nowhere\\CorelDRW.exe", "CorelDRAW X6"));
  EXPECT_TRUE(dialogs.Requests().empty());
}

// X4 and 64-bit X6 registered and present; the user's workspace folders exist.
void TwoInstallations(FakeMachine& machine) {
  machine.MakeExe(kX4Exe, 14, false);
  machine.MakeExe(kX6Exe64, 16, true);
  // Registers each application's server under its ProgID, pointing at the executable made above.
  machine.SetRegistry(RegisterServer("CorelDRAW.Application.14", "{C4}", kX4Exe) +
                      RegisterServer("CorelDRAW.Application.16.1", "{C6}", kX6Exe64));
  machine.MakeUserWorkspaceFolder("X4");
  machine.MakeUserWorkspaceFolder("X6");
}

// Looks the status label up by its object name on the window.
QString StatusText(ZaRovavozInit& window, const char* name) { return window.findChild<QLabel*>(name)->text(); }

TEST(Runs, AnInteractiveInstallReportsAndStartsOnlyWhatSucceeded) {
  FakeMachine machine;
  TwoInstallations(machine);
  // Removing X4's workspace folder makes only X4's workspace step fail. The report marks X4
  // failed, while its module, macro and add-on are still installed.
  fs::remove_all(machine.UserWorkspaceFolder("X4").toStdString());  // X4's workspace step fails
  ZaRovavozInit window;
  kx::test::ScriptedDialogs dialogs;
  dialogs.ExpectMessageBox(L"提示", L"CorelDRAW X4 插件修复安装失败!\nCorelDRAW X6 插件修复安装成功!\n", IDOK);
  kx::test::ClearShellCalls();
  // A result of 2 reports that at least one version failed. Only the version that succeeded, X6,
  // is opened through the shell afterwards.
  EXPECT_EQ(window.InstallPlugins(false), 2);
  EXPECT_TRUE(dialogs.Failures().empty());
  ASSERT_EQ(kx::test::ShellCalls().size(), 1u);
  EXPECT_EQ(kx::test::ShellCalls()[0].verb, L"OPEN");
  EXPECT_EQ(kx::test::ShellCalls()[0].file, QString(kX6Exe64).toStdWString());
  // X4's module, macro and add-on are in place, yet its label keeps its text.
  EXPECT_TRUE(IsPluginInstalled(KxInstallerPaths::RootOf(kX4Exe), kKindX4));
  EXPECT_EQ(StatusText(window, "l_ZaRovavozStatus"), "CorelDRAW_X4 插件未安装");
  EXPECT_EQ(StatusText(window, "l_ZaRovavozStatus_X6"), "CorelDRAW_X6 插件已安装");
}

// A silent run stops at the first declined question and returns 1 without touching X6. An
// interactive run marks X4 failed and goes on: X6 has two running instances, 100 and 300, and each
// is asked about.
TEST(Runs, ADeclinedQuestionStopsASilentRunAndFailsAnInteractiveOne) {
  const std::wstring question = L"检查到有CorelDRAW X4在运行，是否关闭程序？";
  {
    FakeMachine machine;
    TwoInstallations(machine);
    RunningPrograms(machine);
    ZaRovavozInit window;
    kx::test::ScriptedDialogs dialogs;
    dialogs.ExpectMessageBox(L"提示", question, IDNO);
    EXPECT_EQ(window.InstallPlugins(true), 1);
    EXPECT_FALSE(HasPluginModule(KxInstallerPaths::RootOf(kX6Exe64), kKindX6_64));  // X6 not touched
    EXPECT_EQ(dialogs.Requests().size(), 1u);
  }
  {
    FakeMachine machine;
    TwoInstallations(machine);
    RunningPrograms(machine);
    ZaRovavozInit window;
    kx::test::ScriptedDialogs dialogs;
    dialogs.ExpectMessageBox(L"提示", question, IDNO);
    dialogs.ExpectMessageBox(L"提示", L"检查到有CorelDRAW X6在运行", IDYES);
    dialogs.ExpectMessageBox(L"提示", L"检查到有CorelDRAW X6在运行", IDYES);
    dialogs.ExpectMessageBox(L"提示", L"CorelDRAW X4 插件修复安装失败!\nCorelDRAW X6 插件修复安装成功!\n", IDOK);
    EXPECT_EQ(window.InstallPlugins(false), 2);
    EXPECT_TRUE(IsPluginInstalled(KxInstallerPaths::RootOf(kX6Exe64), kKindX6_64));
    EXPECT_TRUE(dialogs.Failures().empty());
    EXPECT_EQ(dialogs.PendingExpectations(), 0u);
  }
}

TEST(Runs, AnUninstallThatCannotDeleteTheModuleStillRemovesTheWorkspace) {
  FakeMachine machine;
  TwoInstallations(machine);
  ZaRovavozInit window;
  ASSERT_EQ(window.InstallPlugins(true), 0);
  const QString root = KxInstallerPaths::RootOf(kX6Exe64);
  // The module replaced by a folder nobody can delete.
  const QString module = KxInstallerPaths::Join(root, "Draw\\Plugins64\\KxCorelDRAW.cpg");
  // Replaces the module file with a folder that holds a file, so deleting it as a file fails.
  fs::remove(machine.Native(module));
  machine.Write(module + "\\held", "x");
  const QString user = machine.UserWorkspaceFolder("X6");
  ASSERT_TRUE(fs::exists((user + "/Brisken-Tulvane.CW_").toStdString()));
  kx::test::ScriptedDialogs dialogs;
  dialogs.ExpectMessageBox(L"提示", L"CorelDRAW X4 插件卸载成功!\nCorelDRAW X6 插件卸载失败!\n", IDOK);
  kx::test::ClearShellCalls();
  // X6 is reported failed and keeps its macro, add-on and "installed" label. Its workspace file is
  // removed all the same.
  EXPECT_EQ(window.UninstallPlugins(false), 2);
  EXPECT_TRUE(dialogs.Failures().empty());
  EXPECT_TRUE(HasMacroFile(root));
  EXPECT_TRUE(HasAddonFiles(root, kKindX6_64));
  EXPECT_FALSE(fs::exists((user + "/Brisken-Tulvane.CW_").toStdString()));
  EXPECT_FALSE(IsPluginInstalled(KxInstallerPaths::RootOf(kX4Exe), kKindX4));
  EXPECT_EQ(StatusText(window, "l_ZaRovavozStatus"), "CorelDRAW_X4 插件未安装");
  EXPECT_EQ(StatusText(window, "l_ZaRovavozStatus_X6"), "CorelDRAW_X6 插件已安装");
  EXPECT_TRUE(kx::test::ShellCalls().empty());  // an uninstall starts nothing
}

// A DRAWUIConfig.xml that is a folder is skipped and listed in the report by its native path. The
// uninstall still returns 0.
TEST(Runs, TheReportNamesTheInterfaceFilesPassedOver) {
  FakeMachine machine;
  TwoInstallations(machine);
  ZaRovavozInit window;
  ASSERT_EQ(window.InstallPlugins(true), 0);
  const QString odd = machine.UserWorkspaceFolder("X6") + "/Odd/DRAWUIConfig.xml";
  // Writing a file beneath the name turns DRAWUIConfig.xml into a folder.
  machine.Write(odd + "/inside", "a folder by that name");
  kx::test::ScriptedDialogs dialogs;
  dialogs.ExpectMessageBox(L"提示",
                           L"CorelDRAW X4 插件卸载成功!\nCorelDRAW X6 插件卸载成功!\n" +
                               QString::fromStdString(machine.Native(odd)).toStdWString() + L" 不是文件，已跳过\n",
                           IDOK);
  EXPECT_EQ(window.UninstallPlugins(false), 0);
  EXPECT_TRUE(dialogs.Failures().empty());
  EXPECT_EQ(dialogs.PendingExpectations(), 0u);
}

// With no installation present, a silent install shows nothing and returns 0. An interactive one
// still shows a single box whose report is empty.
TEST(Runs, NothingSelected) {
  FakeMachine machine;
  ZaRovavozInit window;
  kx::test::ScriptedDialogs dialogs;
  EXPECT_EQ(window.InstallPlugins(true), 0);
  EXPECT_TRUE(dialogs.Requests().empty());
  dialogs.ExpectMessageBox(L"提示", L"", IDOK);
  EXPECT_EQ(window.InstallPlugins(false), 0);
  ASSERT_EQ(dialogs.Requests().size(), 1u);
  EXPECT_EQ(dialogs.Requests()[0].text, L"");
}

}  // namespace
