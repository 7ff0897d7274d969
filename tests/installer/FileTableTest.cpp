// The plug-in's file table and file steps in each kind of installation.
#include "InstallerTestSupport.h"
#include "KxFileSteps.h"
#include "KxInstallKind.h"
#include "KxInstallerPaths.h"
#include "KxPluginFiles.h"
#include "KxPluginFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using kxinst::FakeMachine;
namespace fs = std::filesystem;

// A Windows-form root; FakeMachine maps it into its temporary folder.
const QString kRoot = "C:\\Corel\\Suite";

// One row per install kind, with the destination and package source each kind is expected to use.
struct KindRow {
  int kind;
  const char* module;      // destination under the root
  const char* moduleText;  // the package's module for the kind
  const char* macroSource;
  const char* addonFolder;
};
// X4 and 32-bit X6 share the Plugins destination; only the 64-bit kind uses Plugins64 and
// Programs64.
const KindRow kKinds[] = {
    {kKindX4, "Draw\\Plugins\\KxCorelDRAW.cpg", "KxCorelDRAWCore_X4\n", "KxCorelDRAW_X4.gms",
     "Programs\\Addons\\Draw\\KxCorelDRAW2"},
    // The 32-bit X6 takes the X6 module but shares X4's plug-in folder.
    {kKindX6, "Draw\\Plugins\\KxCorelDRAW.cpg", "KxCorelDRAWCore_X6_x64\n", "KxCorelDRAW_X6.gms",
     "Programs\\Addons\\KxCorelDRAW2"},
    {kKindX6_64, "Draw\\Plugins64\\KxCorelDRAW.cpg", "KxCorelDRAWCore_X6_x64\n", "KxCorelDRAW_X6_x64.gms",
     "Programs64\\Addons\\KxCorelDRAW2"},
};

// Resolves a path relative to kRoot in Windows form, so a row's path can be compared with what the
// installer writes.
QString At(const char* relative) { return KxInstallerPaths::Join(kRoot, relative); }

// Each row gets a fresh machine so kinds share no files. Each runs install, check, remove, then
// remove again.
TEST(FileTable, EachKindInstallsTestsAndRemovesItsFiles) {
  for (const KindRow& row : kKinds) {
    FakeMachine machine;
    // Failures are tagged with the kind's number.
    SCOPED_TRACE(row.kind);
    EXPECT_FALSE(IsPluginInstalled(kRoot, row.kind));
    ASSERT_TRUE(InstallPluginModule(kRoot, row.kind));
    ASSERT_TRUE(InstallMacroFile(kRoot, row.kind));
    ASSERT_TRUE(InstallAddon(kRoot, row.kind));
    EXPECT_EQ(machine.Read(At(row.module)), row.moduleText);
    EXPECT_EQ(machine.Read(At("Draw\\GMS\\KxCorelDRAW2.gms")),
              machine.Read(machine.PackageFolder() + "/" + row.macroSource));
    const QString addon = At(row.addonFolder);
    for (const char* file : {"AppUI.xslt", "UserDraw.xslt", "AtlCtl.htm"})
      EXPECT_EQ(machine.Read(KxInstallerPaths::Join(addon, file)),
                machine.Read(machine.PackageFolder() + "/Addons/KxCorelDRAW/" + file))
          << file;
    // The add-on marker is created empty.
    EXPECT_EQ(machine.Read(KxInstallerPaths::Join(addon, "Coreldrw.addon")), "");
    EXPECT_TRUE(IsPluginInstalled(kRoot, row.kind));
    // The marker is not part of the installed test.
    fs::remove(machine.Native(KxInstallerPaths::Join(addon, "Coreldrw.addon")));
    // The installed check still passes with the marker gone, as the comment above says.
    EXPECT_TRUE(IsPluginInstalled(kRoot, row.kind));

    ASSERT_TRUE(RemovePluginModule(kRoot, row.kind));
    // RemoveMacroFile takes no kind because every kind uses the same macro destination.
    ASSERT_TRUE(RemoveMacroFile(kRoot));
    ASSERT_TRUE(RemoveAddon(kRoot, row.kind));
    EXPECT_FALSE(machine.Exists(At(row.module)));
    EXPECT_FALSE(machine.Exists(addon));
    EXPECT_FALSE(HasMacroFile(kRoot));
    // Removing what is not there succeeds.
    EXPECT_TRUE(RemovePluginModule(kRoot, row.kind) && RemoveMacroFile(kRoot) && RemoveAddon(kRoot, row.kind));
  }
}

// A module found in Plugins counts for X4 and 32-bit X6 but not for the 64-bit kind. Removing as
// the 64-bit kind therefore leaves it, and removing as X6 deletes it.
TEST(FileTable, OnlyTheSixtyFourBitKindLooksInPlugins64) {
  FakeMachine machine;
  machine.Write(At("Draw\\Plugins\\KxCorelDRAW.cpg"), "x");
  EXPECT_TRUE(HasPluginModule(kRoot, kKindX4));
  EXPECT_TRUE(HasPluginModule(kRoot, kKindX6));
  EXPECT_FALSE(HasPluginModule(kRoot, kKindX6_64));
  ASSERT_TRUE(RemovePluginModule(kRoot, kKindX6_64));
  EXPECT_TRUE(machine.Exists(At("Draw\\Plugins\\KxCorelDRAW.cpg")));
  ASSERT_TRUE(RemovePluginModule(kRoot, kKindX6));
  EXPECT_FALSE(machine.Exists(At("Draw\\Plugins\\KxCorelDRAW.cpg")));
}

// The add-on files are copied in order and the copy stops at the first failure. AppUI.xslt, before
// the missing UserDraw.xslt, is there; AtlCtl.htm and the marker, which come after it, are not.
TEST(FileTable, AMissingPackageFileStopsTheAddonBeforeTheRest) {
  FakeMachine machine;
  fs::remove(machine.PackageFolder().toStdString() + "/Addons/KxCorelDRAW/UserDraw.xslt");
  EXPECT_FALSE(InstallAddon(kRoot, kKindX6_64));
  const QString addon = At("Programs64\\Addons\\KxCorelDRAW2");
  EXPECT_TRUE(machine.Exists(KxInstallerPaths::Join(addon, "AppUI.xslt")));
  EXPECT_FALSE(machine.Exists(KxInstallerPaths::Join(addon, "AtlCtl.htm")));
  EXPECT_FALSE(machine.Exists(KxInstallerPaths::Join(addon, "Coreldrw.addon")));
}

// A marker that already exists keeps its contents, while an existing page is overwritten with the
// package's version.
TEST(FileTable, AnExistingMarkerIsKeptAndOldFilesReplaced) {
  FakeMachine machine;
  const QString addon = At("Programs64\\Addons\\KxCorelDRAW2");
  machine.Write(KxInstallerPaths::Join(addon, "Coreldrw.addon"), "the host's own marker");
  machine.Write(KxInstallerPaths::Join(addon, "AtlCtl.htm"), "an old page");
  ASSERT_TRUE(InstallAddon(kRoot, kKindX6_64));
  EXPECT_EQ(machine.Read(KxInstallerPaths::Join(addon, "Coreldrw.addon")), "the host's own marker");
  EXPECT_NE(machine.Read(KxInstallerPaths::Join(addon, "AtlCtl.htm")), "an old page");
}

TEST(FileTable, AnIrreplaceableDestinationFailsAndKeepsWhatIsThere) {
  FakeMachine machine;
  // A non-empty folder where the module goes: no one can replace it, root included.
  const QString module = At("Draw\\Plugins64\\KxCorelDRAW.cpg");
  machine.Write(module + "\\inside", "kept");
  EXPECT_FALSE(InstallPluginModule(kRoot, kKindX6_64));
  EXPECT_FALSE(RemovePluginModule(kRoot, kKindX6_64));
  EXPECT_EQ(machine.Read(module + "\\inside"), "kept");
  // Only the name the module would have may remain in Plugins64, which shows that no temporary
  // file from the failed attempt is left.
  for (const auto& entry : fs::directory_iterator(machine.Native(At("Draw\\Plugins64"))))
    EXPECT_EQ(entry.path().filename(), "KxCorelDRAW.cpg");  // no temporary file left behind
}

// Whether the package source is missing, or CopyFileReplacing is given a missing source directly,
// the copy fails before the destination is touched.
TEST(FileTable, AFailedCopyKeepsTheOldFile) {
  FakeMachine machine;
  const QString destination = At("Draw\\GMS\\KxCorelDRAW2.gms");
  machine.Write(destination, "the macro file before");
  fs::remove(machine.PackageFolder().toStdString() + "/KxCorelDRAW_X6_x64.gms");
  EXPECT_FALSE(InstallMacroFile(kRoot, kKindX6_64));
  EXPECT_EQ(machine.Read(destination), "the macro file before");
  EXPECT_FALSE(CopyFileReplacing(machine.PackageFolder() + "/missing", destination));
  EXPECT_EQ(machine.Read(destination), "the macro file before");
}

// A folder of the plug-in's own is held open while it is filled: swapped
// for a link meanwhile, it still receives the files, and the link's target
// gets none. A file standing at the folder's name is no folder to fill and
// stays as it is.
TEST(FileTable, APluginFolderIsFilledAsOpenedNeverThroughALinkPutInItsPlace) {
  FakeMachine machine;
  const QString addon = At("Programs64\\Addons\\KxCorelDRAW2");
  const fs::path folder = machine.Native(addon);
  const fs::path elsewhere = folder.parent_path() / "elsewhere";
  const fs::path movedAway = folder.parent_path() / "moved-away";
  fs::create_directories(elsewhere);
  const QString page = machine.PackageFolder() + "/Addons/KxCorelDRAW/AppUI.xslt";
  {
    // The folder is opened before the swap, so the rename below moves the opened folder to
    // moved-away while a symlink takes its old name.
    const KxPluginFolder own(addon);
    ASSERT_TRUE(own.IsOpen());
    fs::rename(folder, movedAway);
    fs::create_symlink(elsewhere, folder);
    EXPECT_TRUE(own.CopyIn(page, "AppUI.xslt"));
    EXPECT_TRUE(own.MakeEmptyFileUnlessPresent("Coreldrw.addon"));
  }
  // The files land in the folder that was opened, now at moved-away.
  EXPECT_EQ(machine.Read(QString::fromStdString((movedAway / "AppUI.xslt").string())), machine.Read(page));
  EXPECT_TRUE(fs::exists(movedAway / "Coreldrw.addon"));
  EXPECT_TRUE(fs::is_empty(elsewhere));

  // A plain file now stands at the folder's name. Opening it fails, the add-on install fails, and
  // neither the file nor the symlink's target changes.
  fs::remove(folder);
  machine.Write(addon, "a file of the user's");
  EXPECT_FALSE(KxPluginFolder(addon).IsOpen());
  EXPECT_FALSE(InstallAddon(kRoot, kKindX6_64));
  EXPECT_EQ(machine.Read(addon), "a file of the user's");
  EXPECT_TRUE(fs::is_empty(elsewhere));
}

}  // namespace
