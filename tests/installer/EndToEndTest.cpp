// The installer and the stand-in host together: after "/I" the host loads the
// installed core and docker, after "/U" neither.
#include "InstallerTestSupport.h"
#include "KxSanitizerFinding.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>

#include <cstdlib>

namespace {

using kxinst::FakeMachine;
using kxinst::kX6Exe64;

// exitCode stays -1 if the process never finished or ended abnormally, so such a run cannot match
// the 0 or 1 the checks expect.
struct ProcessRun {
  int exitCode = -1;
  QString output;
  QString errors;
};

// Writes all of `input` to standard input and then closes it, so a host reading its script from
// "-" sees end of input. It waits with no timeout and reads both output streams only after the
// process has exited. It also checks standard error for sanitizer reports.
ProcessRun Start(const QString& program, const QStringList& arguments, const QString& input = QString()) {
  QProcess process;
  process.start(program, arguments);
  process.write(input.toUtf8());
  process.closeWriteChannel();
  ProcessRun run;
  if (!process.waitForFinished(-1)) {  // a hang is left to ctest
    ADD_FAILURE() << "did not run: " << program.toStdString();
    return run;
  }
  // An abnormal exit, such as one caused by a signal, maps to -1 rather than to the meaningless
  // exitCode().
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.output = QString::fromUtf8(process.readAllStandardOutput());
  run.errors = QString::fromUtf8(process.readAllStandardError());
  kxtest::ExpectNoSanitizerFinding(program, run.exitCode, run.errors);
  return run;
}

// Installs for one CorelDRAW, runs the host on it, uninstalls, runs it again.
void InstallRunUninstall(const char* exe, int major, bool is64Bit, const char* progId, const QStringList& hostOptions) {
  // The host, the core and the docker are looked for in the same build folder as the installer
  // program.
  const QString bin = QFileInfo(KX_INSTALLER_PROGRAM).absolutePath();
  if (!QFileInfo::exists(bin + "/kxhost") || !QFileInfo::exists(bin + "/libKxCorelDRAWATL.so") ||
      !QFileInfo::exists(bin + "/libKxCorelDRAWCore_X6_x64.so"))
    GTEST_SKIP() << "the host program, the core or the docker is not built";
  FakeMachine machine;
  machine.MakeExe(exe, major, is64Bit);
  // A 32-bit executable is registered under Wow6432Node (wow64Node = !is64Bit). The command line
  // is the quoted executable path followed by /Automation.
  machine.SetRegistry(kxinst::RegisterServer(progId, "{C6}", std::string("\"") + exe + "\" /Automation", !is64Bit));
  // Major version 14 gets the X4 workspace folder; any other version gets the X6 one.
  machine.MakeUserWorkspaceFolder(major == 14 ? "X4" : "X6");
  const QString common = QString::fromStdString(machine.Native("C:\\ProgramData"));
  const QString runtime = QString::fromStdString(machine.Native("C:\\runtime"));
  // Writing a placeholder file makes Write create both folders on the fake drive.
  machine.Write("C:\\ProgramData\\keep", "");
  machine.Write("C:\\runtime\\keep", "");
  // Qt expects XDG_RUNTIME_DIR to be accessible only to its owner (0700).
  QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  machine.env.Set("KX_COMMON_APPDATA", common.toStdString());
  machine.env.Set("XDG_RUNTIME_DIR", runtime.toStdString());
  // Unset so that values from the outer environment cannot reach the installer or the host.
  machine.env.Unset("KX_PRODUCT_API_URL");
  machine.env.Unset("KX_UPDATE_API_URL");

  const char* source = std::getenv("KX_TEST_SOURCE_DIR");
  // Without KX_TEST_SOURCE_DIR the sample is looked for relative to the working directory.
  const QString sample = QString(source ? source : ".") + "/samples/business-cards.cdr";
  const QString exePath = QString::fromStdString(machine.Native(exe));
  // section('/', 0, -3) drops the last two path parts. For example, ".../Suite
  // X6/Programs64/CorelDRW.exe" becomes ".../Suite X6", the root the host is given. "--script -"
  // reads the script from standard input.
  const QStringList host = hostOptions + QStringList{"--corel-root", exePath.section('/', 0, -3), "--script", "-"};
  const QString script = QString("open \"%1\"\nselect all\nshow dBox_sizeW\nshow dBox_sizeH\nquit\n").arg(sample);

  // The install must succeed; otherwise the host checks that follow would say nothing about it.
  ASSERT_EQ(Start(bin + "/KxPluginInit", {"/I"}).exitCode, 0);
  const ProcessRun installed = Start(bin + "/kxhost", host, script);
  EXPECT_EQ(installed.exitCode, 0) << installed.errors.toStdString();
  // The docker shows the selection's size, which the core sent it.
  EXPECT_TRUE(installed.output.contains("dBox_sizeW 190.00\ndBox_sizeH 185.00\n")) << installed.output.toStdString();

  // After the uninstall, the same host options must still run, but without either module.
  ASSERT_EQ(Start(bin + "/KxPluginInit", {"/U"}).exitCode, 0);
  const ProcessRun removed = Start(bin + "/kxhost", host, QString("open \"%1\"\nselect all\nquit\n").arg(sample));
  EXPECT_EQ(removed.exitCode, 0) << removed.errors.toStdString();
  EXPECT_TRUE(removed.errors.contains("running without the core")) << removed.errors.toStdString();
  EXPECT_TRUE(removed.errors.contains("running without the docker")) << removed.errors.toStdString();
  // With no docker the show command has nothing to answer, and the host exits with 1.
  EXPECT_EQ(Start(bin + "/kxhost", host, "show dBox_sizeW\n").exitCode, 1);
}

TEST(EndToEnd, SixtyFourBitX6LoadsWhatTheInstallerPutInPlace) {
  InstallRunUninstall(kX6Exe64, 16, true, "CorelDRAW.Application.16.1", {});
}

TEST(EndToEnd, X4LoadsWhatTheInstallerPutInPlace) {
  InstallRunUninstall(kxinst::kX4Exe, 14, false, "CorelDRAW.Application.14", {"--host-version", "14"});
}

}  // namespace
