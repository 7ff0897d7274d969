#pragma once
// A fake Windows machine in a temporary folder for the installer: drive C,
// the user's application data, the registry, process and drive tables, and a
// copy of the installer's package.
#include "KxScopedEnvironment.h"

#include <QApplication>
#include <QString>
#include <QTemporaryDir>

#include <string>

namespace kxinst {

QApplication& App();

// Typical executables, in Windows form.
extern const char* const kX4Exe;
extern const char* const kX6Exe64;
extern const char* const kX6Exe32;

class FakeMachine {
 public:
  FakeMachine();
  ~FakeMachine();
  FakeMachine(const FakeMachine&) = delete;
  FakeMachine& operator=(const FakeMachine&) = delete;

  // The file here for a Windows path ("C:\...") or a native one.
  std::string Native(const QString& path) const;
  void Write(const QString& path, const std::string& content) const;
  std::string Read(const QString& path) const;
  bool Exists(const QString& path) const;

  // A fake CorelDRW.exe: a PE header of the given machine and a version
  // resource with that major version (none when major < 0).
  void MakeExe(const QString& path, int major, bool is64Bit) const;
  // The user's workspace folder of a version ("X4" or "X6"), created.
  QString MakeUserWorkspaceFolder(const char* version) const;
  QString UserWorkspaceFolder(const char* version) const;

  void SetRegistry(const std::string& text);
  void SetProcesses(const std::string& text);
  void SetDrives(const std::string& text);

  // The package copy the installer reads ("<tmp>/package/CDR").
  QString PackageFolder() const;
  QString InstallerFolder() const;

  kxtest::KxScopedEnvironment env;

 private:
  QTemporaryDir dir_;
};

// Registry text registering `exe` for a ProgID through a class id.
std::string RegisterServer(const std::string& progId, const std::string& clsid, const std::string& commandLine,
                           bool wow64Node = false);

}  // namespace kxinst
