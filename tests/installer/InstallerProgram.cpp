/*
 * Runs the installer as its own process against a FakeMachine. The constructor copies the built
 * program into the machine's installer folder and prepares a registered 64-bit X6 executable, the
 * user's X6 workspace folder and a drive table. Run writes the message-box answers, deletes the
 * previous box and shell logs, starts the program with an environment that points those three
 * files into the installer folder, and collects the exit code and both logs. RunOnFullDisk hands
 * the same program path and environment to kxtest::RunOnFullDisk. The machine is held by
 * reference, so it must outlive the Program.
 */
#include "InstallerProgram.h"

#include "KxSanitizerFinding.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kxinst {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a run that never wrote a log gives "".
std::string ReadFile(const QString& path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

Program::Program(FakeMachine& machine) : machine_(machine) {
  program_ = (machine.InstallerFolder() + "/KxPluginInit").toStdString();
  // With default options std::filesystem::copy_file throws if the destination already exists, so
  // each machine can take only one Program.
  fs::copy_file(KX_INSTALLER_PROGRAM, program_);
  machine.MakeExe(kX6Exe64, 16, true);
  machine.SetRegistry(RegisterServer("CorelDRAW.Application.16.1", "{C6}", kX6Exe64));
  machine.MakeUserWorkspaceFolder("X6");
  // One drive per line: the drive's root, a tab, then its device name.
  machine.SetDrives("C:\\\t\\Device\\HarddiskVolume2\n");
}

Outcome Program::Run(const QStringList& arguments, const std::string& answers) {
  const QString folder = machine_.InstallerFolder();
  std::ofstream(folder.toStdString() + "/answers", std::ios::binary) << answers;
  // Old logs are removed so that a run which writes no log leaves an empty field in its Outcome,
  // not the previous run's record.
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
  // A crash or signal gives -1, so it never passes as exit code 0, 1 or 2.
  outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  kxtest::ExpectNoSanitizerFinding("KxPluginInit", outcome.exitCode, QString::fromUtf8(process.readAllStandardError()));
  outcome.boxes = ReadFile(folder + "/boxes");
  outcome.shell = ReadFile(folder + "/shell");
  return outcome;
}

kxtest::KxFullDiskRun Program::RunOnFullDisk(const QStringList& arguments, const QString& folder, const QString& seed,
                                             const QString& afterwards) {
  return kxtest::RunOnFullDisk(folder, seed, afterwards, QString::fromStdString(program_), arguments, Environment());
}

QProcessEnvironment Program::Environment() const {
  const QString folder = machine_.InstallerFolder();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("KX_MSGBOX_SCRIPT", folder + "/answers");
  environment.insert("KX_MSGBOX_LOG", folder + "/boxes");
  environment.insert("KX_SHELL_LOG", folder + "/shell");
  return environment;
}

}  // namespace kxinst
