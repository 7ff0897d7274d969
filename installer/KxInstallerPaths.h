#pragma once
// Paths as the installer writes them: Windows form ("C:\...\Programs64",
// "..\CDR\Addons"), joined with "\" and turned into a file here only at the
// moment of access (kx::NativePath, which also maps drive letters).
#include <QString>

#include <filesystem>

namespace KxInstallerPaths {

// "folder\relative".
QString Join(const QString& folder, const QString& relative);
// The folder holding the path's last part ("" when there is none).
QString ParentOf(const QString& path);
// The installation's root: the folder above the one holding CorelDRW.exe.
QString RootOf(const QString& cdrExe);
// The file here.
std::filesystem::path Native(const QString& path);
bool Exists(const QString& path);

// The folder of the running installer; sources are named relative to it.
QString InstallerFolder();
// Tests put a package elsewhere; an empty folder returns to the program's own.
void SetInstallerFolder(const QString& folder);
// A package file: the installer folder joined with "..\CDR\..." text.
QString PackageSource(const QString& relative);

}  // namespace KxInstallerPaths
