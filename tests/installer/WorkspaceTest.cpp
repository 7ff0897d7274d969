// The workspace files and the clean-up of the plug-in's bars from the user's
// other workspaces.
#include "InstallerTestSupport.h"
#include "KxInstallKind.h"
#include "KxInstallerPaths.h"
#include "KxWorkspaceFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using kxinst::FakeMachine;
namespace fs = std::filesystem;

const QString kRoot = "C:\\Corel\\Suite";
const char* const kFiles[] = {"Brisken-Tulvane.CW_", "Brisken-Tulvane/CorelDraw.ini",
                              "Brisken-Tulvane/DRAWUIConfig.xml", "Brisken-Tulvane/FiltMan.ini"};

TEST(Workspace, InstallCopiesToTheUserAndTheProgramFolders) {
  struct Row {
    int kind;
    const char* version;
    const char* source;
    const char* programFolder;
  } rows[] = {{kKindX4, "X4", "Workspace_X4", "Workspace\\CorelDRAW"},
              {kKindX6, "X6", "Workspace_X6", "Draw\\Workspace"},
              {kKindX6_64, "X6", "Workspace_X6", "Draw\\Workspace"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    FakeMachine machine;
    // Without the user's folder for the version nothing is copied.
    EXPECT_FALSE(InstallWorkspace(kRoot, row.kind));
    EXPECT_FALSE(machine.Exists(KxInstallerPaths::Join(kRoot, row.programFolder)));

    const QString user = machine.MakeUserWorkspaceFolder(row.version);
    ASSERT_TRUE(InstallWorkspace(kRoot, row.kind));
    const QString program = KxInstallerPaths::Join(kRoot, row.programFolder);
    for (const char* file : kFiles) {
      const std::string expected = machine.Read(machine.PackageFolder() + "/" + row.source + "/" + file);
      EXPECT_EQ(machine.Read(user + "/" + file), expected) << file;
      EXPECT_EQ(machine.Read(program + "\\" + file), expected) << file;
    }
    ASSERT_TRUE(RemoveWorkspace(kRoot, row.kind));
    EXPECT_FALSE(machine.Exists(user + "/Brisken-Tulvane.CW_"));
    EXPECT_FALSE(machine.Exists(user + "/Brisken-Tulvane"));
    EXPECT_FALSE(machine.Exists(program + "\\Brisken-Tulvane"));
    EXPECT_TRUE(machine.Exists(user));
  }
}

TEST(Workspace, RemoveWithoutTheUserFolderCleansTheProgramFolderOnly) {
  FakeMachine machine;
  const QString program = KxInstallerPaths::Join(kRoot, "Draw\\Workspace");
  machine.Write(program + "\\Brisken-Tulvane.CW_", "w");
  machine.Write(program + "\\Brisken-Tulvane\\CorelDraw.ini", "i");
  machine.Write(program + "\\Other.CW_", "the user's");
  EXPECT_TRUE(RemoveWorkspace(kRoot, kKindX6_64));
  EXPECT_FALSE(machine.Exists(program + "\\Brisken-Tulvane.CW_"));
  EXPECT_FALSE(machine.Exists(program + "\\Brisken-Tulvane"));
  EXPECT_EQ(machine.Read(program + "\\Other.CW_"), "the user's");
}

// Interface files before and after the clean-up; "" after means unchanged
// (byte for byte).
struct XmlRow {
  const char* what;
  const char* before;
  const char* after;
};

const XmlRow kXmlRows[] = {
    {"a lane keeps other bars, comments and the lanes that only held its bars go",
     "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
     "<uiConfig>\n"
     "    <frame>\n"
     "        <dockBar dock=\"top\">\n"
     "            <cmdBarLane>\n"
     "                <commandBar guidRef=\"D991563D-509C-4C0C-8915-065FBCD77524\" />\n"
     "                <commandBar guidRef=\"11111111-0000-0000-0000-000000000001\" />\n"
     "            </cmdBarLane>\n"
     "            <cmdBarLane>\n"
     "                <commandBar guidRef=\"93FABD27-7B31-4262-8DA3-3BBB257B5EDA\" />\n"
     "            </cmdBarLane>\n"
     "            <cmdBarLane>\n"
     "                <!--the user's note-->\n"
     "                <commandBar guidRef=\"93FABD27-7B31-4262-8DA3-3BBB257B5EDA\" />\n"
     "            </cmdBarLane>\n"
     "        </dockBar>\n"
     "        <dockBar dock=\"left\">\n"
     "            <cmdBarLane>\n"
     "                <commandBar guidRef=\"d991563d-509c-4c0c-8915-065fbcd77524\" />\n"
     "            </cmdBarLane>\n"
     "            <cmdBarLane>\n"
     "                <commandBar />\n"
     "            </cmdBarLane>\n"
     "        </dockBar>\n"
     "    </frame>\n"
     "    <commandBars>\n"
     "        <commandBarData guid=\"D991563D-509C-4C0C-8915-065FBCD77524\" />\n"
     "        <commandBarData />\n"
     "        <commandBarData guid=\"93fabd27-7b31-4262-8da3-3bbb257b5eda\" />\n"
     "        <commandBarData guid=\"11111111-0000-0000-0000-000000000001\" />\n"
     "    </commandBars>\n"
     "</uiConfig>\n",
     "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
     "<uiConfig>\n"
     "    <frame>\n"
     "        <dockBar dock=\"top\">\n"
     "            <cmdBarLane>\n"
     "                <commandBar guidRef=\"11111111-0000-0000-0000-000000000001\" />\n"
     "            </cmdBarLane>\n"
     "            <cmdBarLane>\n"
     "                <!--the user's note-->\n"
     "            </cmdBarLane>\n"
     "        </dockBar>\n"
     "        <dockBar dock=\"left\">\n"
     "            <cmdBarLane>\n"
     "                <commandBar />\n"
     "            </cmdBarLane>\n"
     "        </dockBar>\n"
     "    </frame>\n"
     "    <commandBars>\n"
     "        <commandBarData />\n"
     "        <commandBarData guid=\"11111111-0000-0000-0000-000000000001\" />\n"
     "    </commandBars>\n"
     "</uiConfig>\n"},
    {"only the bar data is there", "<uiConfig><commandBars><commandBarData guid=\"D991563D-509C-4C0C-8915-065FBCD77524\"/>"
     "</commandBars></uiConfig>",
     "<uiConfig>\n    <commandBars />\n</uiConfig>\n"},
    {"no plug-in bar: unchanged", "<uiConfig>  <frame><dockBar><cmdBarLane><commandBar guidRef=\"X\"/></cmdBarLane>"
     "</dockBar></frame></uiConfig>", ""},
    {"no uiConfig: unchanged", "<other><frame><dockBar><cmdBarLane><commandBar "
     "guidRef=\"D991563D-509C-4C0C-8915-065FBCD77524\"/></cmdBarLane></dockBar></frame></other>", ""},
    {"an id in braces is another id", "<uiConfig><commandBars><commandBarData "
     "guid=\"{D991563D-509C-4C0C-8915-065FBCD77524}\"/></commandBars></uiConfig>", ""},
    {"malformed: unchanged", "<uiConfig><commandBars><commandBarData guid=\"D991563D-509C-4C0C-8915-065FBCD77524\">"
     "</commandBars>", ""},
};

TEST(Workspace, RemoveStripsThePluginBarsFromTheUsersOtherWorkspaces) {
  for (const XmlRow& row : kXmlRows) {
    SCOPED_TRACE(row.what);
    FakeMachine machine;
    const QString user = machine.MakeUserWorkspaceFolder("X6");
    machine.Write(user + "/Mine/DRAWUIConfig.xml", row.before);
    machine.Write(user + "/Brisken-Tulvane/DRAWUIConfig.xml", row.before);
    const auto written = fs::last_write_time(machine.Native(user + "/Mine/DRAWUIConfig.xml"));
    EXPECT_TRUE(RemoveWorkspace(kRoot, kKindX6_64));
    EXPECT_EQ(machine.Read(user + "/Mine/DRAWUIConfig.xml"), *row.after ? row.after : row.before);
    if (!*row.after) {
      EXPECT_EQ(fs::last_write_time(machine.Native(user + "/Mine/DRAWUIConfig.xml")), written);
    }
    EXPECT_FALSE(machine.Exists(user + "/Brisken-Tulvane"));
    EXPECT_EQ(fs::directory_iterator(machine.Native(user + "/Mine"))->path().filename(), "DRAWUIConfig.xml");
  }
}

TEST(Workspace, AByteOrderMarkStaysAndAReadOnlyFileIsLeftAlone) {
  FakeMachine machine;
  const QString user = machine.MakeUserWorkspaceFolder("X4");
  const std::string withBom = "\xEF\xBB\xBF<uiConfig><commandBars><commandBarData "
                              "guid=\"D991563D-509C-4C0C-8915-065FBCD77524\"/></commandBars></uiConfig>";
  machine.Write(user + "/A/DRAWUIConfig.xml", withBom);
  machine.Write(user + "/B/DRAWUIConfig.xml", withBom);
  fs::permissions(machine.Native(user + "/B/DRAWUIConfig.xml"), fs::perms::owner_read | fs::perms::group_read);
  EXPECT_TRUE(RemoveWorkspace(kRoot, kKindX4));
  EXPECT_EQ(machine.Read(user + "/A/DRAWUIConfig.xml"), "\xEF\xBB\xBF<uiConfig>\n    <commandBars />\n</uiConfig>\n");
  EXPECT_EQ(machine.Read(user + "/B/DRAWUIConfig.xml"), withBom);
}

}  // namespace
