/*
 * Helpers for the installer's backslash-form paths: joining, cutting to a parent, mapping to a
 * native path at access, and finding the installer's folder, which tests may override.
 */
#include "KxInstallerPaths.h"

#include <kxplatform/Paths.h>

#include <QCoreApplication>
#include <QDir>

namespace KxInstallerPaths {
namespace {

// A function-local static, so the override exists before its first use; empty means none.
QString& FolderOverride() {
  static QString folder;
  return folder;
}

// Either separator counts; -1 when the path has neither, which ParentOf turns into an empty
// string.
int LastSeparator(const QString& path) {
  return std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
}

}  // namespace

QString Join(const QString& folder, const QString& relative) {
  if (folder.isEmpty()) return relative;
  if (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/'))) return folder + relative;
  return folder + QLatin1Char('\\') + relative;
}

QString ParentOf(const QString& path) {
  const int cut = LastSeparator(path);
  return cut < 0 ? QString() : path.left(cut);
}

// Two levels up: "C:\X\Programs64\CorelDRW.exe" gives "C:\X".
QString RootOf(const QString& cdrExe) { return ParentOf(ParentOf(cdrExe)); }

std::filesystem::path Native(const QString& path) { return kx::NativePath(std::string_view(path.toStdString())); }

bool Exists(const QString& path) {
  std::error_code ec;
  return !path.isEmpty() && std::filesystem::exists(Native(path), ec);
}

QString InstallerFolder() {
  if (!FolderOverride().isEmpty()) return FolderOverride();
  return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

void SetInstallerFolder(const QString& folder) { FolderOverride() = folder; }

QString PackageSource(const QString& relative) { return Join(InstallerFolder(), relative); }

}  // namespace KxInstallerPaths
