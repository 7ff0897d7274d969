// The program's command line and exit codes, run as a process on the fake
// machine with its own copy of the package.
#include "InstallerTestSupport.h"
#include "KxInstallKind.h"
#include "KxInstallerPaths.h"
#include "KxPluginFiles.h"
#include "KxSanitizerFinding.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <filesystem>
#include <fstream>

namespace {

using kxinst::FakeMachine;
using kxinst::kX6Exe64;
namespace fs = std::filesystem;

const std::string kX6Image = "\\Device\\HarddiskVolume2\\Program Files\\Corel\\CorelDRAW Graphics Suite X6\\Programs64\\CorelDRW.exe";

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
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KX_MSGBOX_SCRIPT", folder + "/answers");
    environment.insert("KX_MSGBOX_LOG", folder + "/boxes");
    environment.insert("KX_SHELL_LOG", folder + "/shell");
    process.setProcessEnvironment(environment);
    process.start(QString::fromStdString(program_), arguments);
    Outcome outcome;
    if (!process.waitForFinished(60000)) {
      process.kill();
      process.waitForFinished();
      ADD_FAILURE() << "the program did not end";
      return outcome;
    }
    outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    kxtest::ExpectNoSanitizerFinding("KxPluginInit", outcome.exitCode,
                                     QString::fromUtf8(process.readAllStandardError()));
    outcome.boxes = Read(folder + "/boxes");
    outcome.shell = Read(folder + "/shell");
    return outcome;
  }

 private:
  static std::string Read(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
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

}  // namespace
