/*
 * Maps each install kind to the plug-in's package sources and destinations under a CorelDRAW root,
 * then installs, removes or checks them. Installs copy over existing files, the add-on's through a
 * held-open KxPluginFolder; removals count an absent file as success; the installed test needs all
 * three parts.
 */
#include "KxPluginFiles.h"

#include "KxFileSteps.h"
#include "KxInstallKind.h"
#include "KxInstallerPaths.h"
#include "KxPluginFolder.h"

using KxInstallerPaths::Exists;
using KxInstallerPaths::Join;
using KxInstallerPaths::PackageSource;

namespace {

// The add-on page's files, copied in this order; the first failed copy stops InstallAddon.
const char* const kPageFiles[] = {"AppUI.xslt", "UserDraw.xslt", "AtlCtl.htm"};

// Each kind has its own package file beside the installer; an unknown kind gives an empty path.
QString ModuleSource(int kind) {
  switch (kind) {
    case kKindX4: return PackageSource("..\\CDR\\KxCorelDRAW_X4.cpg");
    case kKindX6: return PackageSource("..\\CDR\\KxCorelDRAW_X6.cpg");
    case kKindX6_64: return PackageSource("..\\CDR\\KxCorelDRAW_X6_x64.cpg");
    default: return QString();
  }
}

QString MacroSource(int kind) {
  switch (kind) {
    case kKindX4: return PackageSource("..\\CDR\\KxCorelDRAW_X4.gms");
    case kKindX6: return PackageSource("..\\CDR\\KxCorelDRAW_X6.gms");
    case kKindX6_64: return PackageSource("..\\CDR\\KxCorelDRAW_X6_x64.gms");
    default: return QString();
  }
}

// Only the 64-bit X6 has folders of its own; the 32-bit X6 shares X4's plug-in folder.
QString ModuleDestination(const QString& root, int kind) {
  return Join(root, kind == kKindX6_64 ? "Draw\\Plugins64\\KxCorelDRAW.cpg" : "Draw\\Plugins\\KxCorelDRAW.cpg");
}

// Every kind writes the same macro name, so RemoveMacroFile takes no kind.
QString MacroDestination(const QString& root) { return Join(root, "Draw\\GMS\\KxCorelDRAW2.gms"); }

// X4 nests its add-on under Addons\Draw; an unknown kind gives an empty path, which ValidKind
// keeps from use.
QString AddonFolder(const QString& root, int kind) {
  switch (kind) {
    case kKindX4: return Join(root, "Programs\\Addons\\Draw\\KxCorelDRAW2");
    case kKindX6: return Join(root, "Programs\\Addons\\KxCorelDRAW2");
    case kKindX6_64: return Join(root, "Programs64\\Addons\\KxCorelDRAW2");
    default: return QString();
  }
}

// The install and remove steps that take a kind check it first, so an unknown kind fails without
// touching any file.
bool ValidKind(int kind) { return kind == kKindX4 || kind == kKindX6 || kind == kKindX6_64; }

}  // namespace

bool InstallPluginModule(const QString& root, int kind) {
  return ValidKind(kind) && CopyFileReplacing(ModuleSource(kind), ModuleDestination(root, kind));
}

bool InstallMacroFile(const QString& root, int kind) {
  return ValidKind(kind) && CopyFileReplacing(MacroSource(kind), MacroDestination(root));
}

bool InstallAddon(const QString& root, int kind) {
  if (!ValidKind(kind)) return false;
  // Opening the folder removes a link at its name and makes missing folders above; when it cannot
  // be had, every CopyIn below fails.
  const KxPluginFolder folder(AddonFolder(root, kind));
  for (const char* file : kPageFiles) {
    if (!folder.CopyIn(PackageSource(QString("..\\CDR\\Addons\\KxCorelDRAW\\") + file), file)) return false;
  }
  // Made only where none is; the host's own is kept.
  return folder.MakeEmptyFileUnlessPresent("Coreldrw.addon");
}

bool RemovePluginModule(const QString& root, int kind) {
  return ValidKind(kind) && RemoveFileIfPresent(ModuleDestination(root, kind));
}

bool RemoveMacroFile(const QString& root) { return RemoveFileIfPresent(MacroDestination(root)); }

bool RemoveAddon(const QString& root, int kind) {
  return ValidKind(kind) && RemoveDirIfPresent(AddonFolder(root, kind));
}

bool HasPluginModule(const QString& root, int kind) { return Exists(ModuleDestination(root, kind)); }

bool HasMacroFile(const QString& root) { return Exists(MacroDestination(root)); }

// The three page files are checked by path; any one missing, or an unknown kind, gives false.
bool HasAddonFiles(const QString& root, int kind) {
  if (!ValidKind(kind)) return false;
  const QString folder = AddonFolder(root, kind);
  for (const char* file : {"AppUI.xslt", "AtlCtl.htm", "UserDraw.xslt"})
    if (!Exists(Join(folder, file))) return false;
  return true;
}

bool IsPluginInstalled(const QString& root, int kind) {
  return HasPluginModule(root, kind) && HasMacroFile(root) && HasAddonFiles(root, kind);
}
