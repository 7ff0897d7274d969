/*
 * Builds a fake Windows machine inside a QTemporaryDir, for the installer code to run against. The
 * constructor makes drive C, the roaming application-data folder and the package/bin folder, then
 * points KX_ variables at them through the scoped `env`. It clears the registry, process, drive
 * and message-box variables so each test sets only what it needs, and copies the source package
 * into package/CDR. It also registers the installer folder and sets the process word size to 32;
 * the destructor resets both. Write, Read and Exists resolve Windows paths through Native.
 * SetRegistry, SetProcesses and SetDrives each write a text file in the temporary folder and point
 * the matching variable at it.
 */
#include "InstallerTestSupport.h"

#include "KxInstallerPaths.h"

#include <kxplatform/Paths.h>
#include <kxplatform/WinSysInfo.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace kxinst {

const char* const kX4Exe = "C:\\Program Files (x86)\\Corel\\CorelDRAW Graphics Suite X4\\Programs\\CorelDRW.exe";
const char* const kX6Exe64 = "C:\\Program Files\\Corel\\CorelDRAW Graphics Suite X6\\Programs64\\CorelDRW.exe";
const char* const kX6Exe32 = "C:\\Program Files (x86)\\Corel\\CorelDRAW Graphics Suite X6\\Programs\\CorelDRW.exe";

// argc and argv are static because QApplication keeps references to them after construction. The
// application is made once, on the first call, and never deleted.
QApplication& App() {
  static int argc = 1;
  static char name[] = "installer_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);  // kept until the process ends
  return *app;
}

FakeMachine::FakeMachine() {
  // Makes sure a QApplication exists before any Qt widget or path code runs.
  App();
  const std::string root = dir_.path().toStdString();
  fs::create_directories(root + "/C");
  fs::create_directories(root + "/AppData/Roaming");
  fs::create_directories(root + "/package/bin");
  env.Set("KX_DRIVE_C", root + "/C");
  env.Set("KX_USER_APPDATA", root + "/AppData/Roaming");
  env.Set("KX_NATIVE_ARCH", "x64");
  env.Set("KX_SHELL_LOG", root + "/shell.log");
  env.Unset("KX_REGISTRY");
  env.Unset("KX_PROCESSES");
  env.Unset("KX_DRIVES");
  env.Unset("KX_MSGBOX_SCRIPT");
  const char* source = std::getenv("KX_TEST_SOURCE_DIR");
  // Copied recursively; a missing source package makes std::filesystem::copy throw.
  fs::copy(std::string(source ? source : ".") + "/installer/package", root + "/package/CDR",
           fs::copy_options::recursive);
  KxInstallerPaths::SetInstallerFolder(InstallerFolder());
  // Held at 32 while the machine exists; the destructor sets it back to 64.
  kx::SetProcessWordSize(32);
}

FakeMachine::~FakeMachine() {
  KxInstallerPaths::SetInstallerFolder(QString());
  kx::SetProcessWordSize(64);
}

std::string FakeMachine::Native(const QString& path) const {
  return kx::NativePath(std::string_view(path.toStdString())).string();
}

void FakeMachine::Write(const QString& path, const std::string& content) const {
  const fs::path file = Native(path);
  // Parent folders are created first, so a write to a path that does not exist yet still succeeds.
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
}

std::string FakeMachine::Read(const QString& path) const {
  // A missing file reads as an empty string.
  std::ifstream in(Native(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool FakeMachine::Exists(const QString& path) const { return fs::exists(Native(path)); }

void FakeMachine::MakeExe(const QString& path, int major, bool is64Bit) const {
  // A 64-byte zeroed DOS header with "MZ" at the start. It is followed by the "PE\0\0" signature,
  // a 2-byte machine field chosen by is64Bit, and the remaining 18 bytes of the 20-byte file
  // header, all zero.
  std::string image(64, '\0');
  image[0] = 'M';
  image[1] = 'Z';
  image[60] = 64;  // the PE header follows the DOS header
  image += std::string("PE\0\0", 4);
  image += is64Bit ? std::string("\x64\x86", 2) : std::string("\x4c\x01", 2);
  image += std::string(18, '\0');
  Write(path, image);
  // The version sits beside the executable, in a ".versioninfo" file. For example, major 16 gives
  // FileVersion=16.1.0.843.
  if (major >= 0)
    Write(path + ".versioninfo",
          "[Translation]\npairs=0409:04b0\n[040904b0]\nFileVersion=" + std::to_string(major) + ".1.0.843\n");
}

QString FakeMachine::UserWorkspaceFolder(const char* version) const {
  const QString base = dir_.path() + "/AppData/Roaming/";
  // Only the exact string "X4" selects the X4 folder; any other string gives the X6 folder.
  return std::string(version) == "X4" ? base + "Corel/CorelDRAW Graphics Suite X4/User Workspace/CorelDRAW"
                                      : base + "Corel/CorelDRAW Graphics Suite X6/Draw/Workspace";
}

QString FakeMachine::MakeUserWorkspaceFolder(const char* version) const {
  const QString folder = UserWorkspaceFolder(version);
  fs::create_directories(folder.toStdString());
  return folder;
}

void FakeMachine::SetRegistry(const std::string& text) {
  const std::string path = dir_.path().toStdString() + "/machine.reg";
  // The text is prefixed with the header line of the registry export format.
  std::ofstream(path, std::ios::binary) << "Windows Registry Editor Version 5.00\n\n" << text;
  env.Set("KX_REGISTRY", path);
}

void FakeMachine::SetProcesses(const std::string& text) {
  const std::string path = dir_.path().toStdString() + "/processes";
  std::ofstream(path, std::ios::binary) << text;
  env.Set("KX_PROCESSES", path);
}

void FakeMachine::SetDrives(const std::string& text) {
  const std::string path = dir_.path().toStdString() + "/drives";
  std::ofstream(path, std::ios::binary) << text;
  env.Set("KX_DRIVES", path);
}

QString FakeMachine::PackageFolder() const { return dir_.path() + "/package/CDR"; }
QString FakeMachine::InstallerFolder() const { return dir_.path() + "/package/bin"; }

namespace {
// Escapes each backslash and double quote with a backslash, as values in registry text require.
// For example, C:\a"b becomes C:\\a\"b.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out;
}
}  // namespace

// Emits two keys. The ProgID's CLSID default value names `clsid`, and that class's LocalServer32
// default value holds the escaped command line, under Wow6432Node when wow64Node is set. For
// example, ("P", "{C6}", "x") gives [HKEY_CLASSES_ROOT\P\CLSID] @="{C6}" and
// [HKEY_CLASSES_ROOT\CLSID\{C6}\LocalServer32] @="x".
std::string RegisterServer(const std::string& progId, const std::string& clsid, const std::string& commandLine,
                           bool wow64Node) {
  return "[HKEY_CLASSES_ROOT\\" + progId + "\\CLSID]\n@=\"" + clsid + "\"\n[HKEY_CLASSES_ROOT\\" +
         (wow64Node ? "Wow6432Node\\" : "") + "CLSID\\" + clsid + "\\LocalServer32]\n@=\"" + Escaped(commandLine) +
         "\"\n";
}

}  // namespace kxinst
