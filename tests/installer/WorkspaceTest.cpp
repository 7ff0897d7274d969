// The workspace files and the clean-up of the plug-in's bars from the user's
// other workspaces.
#include "InstallerTestSupport.h"
#include "KxInstallKind.h"
#include "KxInstallerPaths.h"
#include "KxWorkspaceFiles.h"
#include "KxXmlDepth.h"
#include "KxStandingFiles.h"

#include "KxPluginFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

namespace {

using kxinst::FakeMachine;
namespace fs = std::filesystem;

// The program root handed to install and remove. It is a Windows-style path that the fake machine
// maps onto the host.
const QString kRoot = "C:\\Corel\\Suite";
// The plug-in's workspace: one top-level file plus a folder of three. Install copies all four to
// both the user's folder and the program's folder.
const char* const kFiles[] = {"Brisken-Tulvane.CW_", "Brisken-Tulvane/CorelDraw.ini",
                              "Brisken-Tulvane/DRAWUIConfig.xml", "Brisken-Tulvane/FiltMan.ini"};

// X6 32-bit and 64-bit share a source package and a program subfolder, while X4 uses its own.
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
    // Each installed copy must equal the package's file byte for byte, in both places.
    for (const char* file : kFiles) {
      const std::string expected = machine.Read(machine.PackageFolder() + "/" + row.source + "/" + file);
      EXPECT_EQ(machine.Read(user + "/" + file), expected) << file;
      EXPECT_EQ(machine.Read(program + "\\" + file), expected) << file;
    }
    // Removal deletes the plug-in's file and folder from both places but leaves the user's own
    // workspace folder.
    ASSERT_TRUE(RemoveWorkspace(kRoot, row.kind));
    EXPECT_FALSE(machine.Exists(user + "/Brisken-Tulvane.CW_"));
    EXPECT_FALSE(machine.Exists(user + "/Brisken-Tulvane"));
    EXPECT_FALSE(machine.Exists(program + "\\Brisken-Tulvane"));
    EXPECT_TRUE(machine.Exists(user));
  }
}

// With no user folder, remove still succeeds and deletes only the plug-in's entries in the program
// folder. A workspace of the user's beside them keeps its bytes.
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
  // The first row shows the matching rules. Both bar ids are matched in either case, and a lane
  // that held only plug-in bars is removed. A lane that also held another bar or a comment is
  // kept. Entries without an id are never touched.
  const char* what;
  // The remaining rows show that a file is left alone when it has no plug-in bar, when its root is
  // not uiConfig, when the id is written in braces, and when the XML does not parse.
  const char* before;
  // A rewritten file comes out re-serialized. The one-line input of "only the bar data" returns
  // with four-space indentation, a self-closing commandBars and a trailing newline.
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
    {"only the bar data is there",
     "<uiConfig><commandBars><commandBarData guid=\"D991563D-509C-4C0C-8915-065FBCD77524\"/>"
     "</commandBars></uiConfig>",
     "<uiConfig>\n    <commandBars />\n</uiConfig>\n"},
    {"no plug-in bar: unchanged",
     "<uiConfig>  <frame><dockBar><cmdBarLane><commandBar guidRef=\"X\"/></cmdBarLane>"
     "</dockBar></frame></uiConfig>",
     ""},
    {"no uiConfig: unchanged",
     "<other><frame><dockBar><cmdBarLane><commandBar "
     "guidRef=\"D991563D-509C-4C0C-8915-065FBCD77524\"/></cmdBarLane></dockBar></frame></other>",
     ""},
    {"an id in braces is another id",
     "<uiConfig><commandBars><commandBarData "
     "guid=\"{D991563D-509C-4C0C-8915-065FBCD77524}\"/></commandBars></uiConfig>",
     ""},
    {"malformed: unchanged",
     "<uiConfig><commandBars><commandBarData guid=\"D991563D-509C-4C0C-8915-065FBCD77524\">"
     "</commandBars>",
     ""},
};

// The same file stands in the user's own workspace and in the plug-in's. The plug-in's folder is
// deleted, while the user's copy is cleaned.
TEST(Workspace, RemoveStripsThePluginBarsFromTheUsersOtherWorkspaces) {
  for (const XmlRow& row : kXmlRows) {
    SCOPED_TRACE(row.what);
    FakeMachine machine;
    const QString user = machine.MakeUserWorkspaceFolder("X6");
    machine.Write(user + "/Mine/DRAWUIConfig.xml", row.before);
    machine.Write(user + "/Brisken-Tulvane/DRAWUIConfig.xml", row.before);
    // The timestamp lets unchanged rows prove the file was never rewritten at all, not merely
    // rewritten with the same bytes.
    const auto written = fs::last_write_time(machine.Native(user + "/Mine/DRAWUIConfig.xml"));
    EXPECT_TRUE(RemoveWorkspace(kRoot, kKindX6_64));
    EXPECT_EQ(machine.Read(user + "/Mine/DRAWUIConfig.xml"), *row.after ? row.after : row.before);
    if (!*row.after) {
      EXPECT_EQ(fs::last_write_time(machine.Native(user + "/Mine/DRAWUIConfig.xml")), written);
    }
    EXPECT_FALSE(machine.Exists(user + "/Brisken-Tulvane"));
    // The first entry listed in Mine must still be the interface file itself.
    EXPECT_EQ(fs::directory_iterator(machine.Native(user + "/Mine"))->path().filename(), "DRAWUIConfig.xml");
  }
}

// The byte order mark is kept in front of the rewritten text. A file the owner cannot write is
// skipped without making remove fail.
TEST(Workspace, AByteOrderMarkStaysAndAReadOnlyFileIsLeftAlone) {
  FakeMachine machine;
  const QString user = machine.MakeUserWorkspaceFolder("X4");
  const std::string withBom =
      "\xEF\xBB\xBF<uiConfig><commandBars><commandBarData "
      "guid=\"D991563D-509C-4C0C-8915-065FBCD77524\"/></commandBars></uiConfig>";
  machine.Write(user + "/A/DRAWUIConfig.xml", withBom);
  machine.Write(user + "/B/DRAWUIConfig.xml", withBom);
  // Only read bits remain, so B cannot be rewritten in place.
  fs::permissions(machine.Native(user + "/B/DRAWUIConfig.xml"), fs::perms::owner_read | fs::perms::group_read);
  EXPECT_TRUE(RemoveWorkspace(kRoot, kKindX4));
  EXPECT_EQ(machine.Read(user + "/A/DRAWUIConfig.xml"), "\xEF\xBB\xBF<uiConfig>\n    <commandBars />\n</uiConfig>\n");
  EXPECT_EQ(machine.Read(user + "/B/DRAWUIConfig.xml"), withBom);
}

// An interface file `levels` elements deep that holds one of the plug-in's
// bars: "uiConfig" and its bar data with the bar, then nesting below a
// sibling of "commandBars".
std::string NestedConfig(int levels) {
  // uiConfig and deep account for two levels, and the loop adds levels-2 pairs of n. For example,
  // levels 5 gives uiConfig/deep/n/n/n, which is five deep.
  std::string deep, close;
  for (int i = 2; i < levels; ++i) {
    deep += "<n>";
    close += "</n>";
  }
  return "<uiConfig><commandBars><commandBarData guid=\"D991563D-509C-4C0C-8915-065FBCD77524\"/></commandBars>"
         "<deep>" +
         deep + close + "</deep></uiConfig>";
}

TEST(Workspace, WhatIsNoInterfaceFileIsPassedOverAndTheOthersAreCleaned) {
  const std::string withBar =
      "<uiConfig><commandBars><commandBarData guid=\"D991563D-509C-4C0C-8915-065FBCD77524\"/>"
      "</commandBars></uiConfig>";
  const std::string stripped = "<uiConfig>\n    <commandBars />\n</uiConfig>\n";
  // A depth note must also state the limit, as decimal text.
  const QString tooDeep = QString::number(kMaxInterfaceFileDepth);
  struct Row {
    const char* what;
    std::function<void(const FakeMachine&, const QString&)> make;  // makes the path
    const char* note;                                              // "" when none
  } rows[] = {
      {"a folder", [](const FakeMachine& m, const QString& path) { m.Write(path + "/inside", "x"); }, "不是文件"},
      {"a named pipe",
       [](const FakeMachine& m, const QString& path) {
         // mkfifo makes no parent folders, so they are created first.
         fs::create_directories(fs::path(m.Native(path)).parent_path());
         ASSERT_EQ(mkfifo(m.Native(path).c_str(), 0600), 0);
       },
       "不是文件"},
      {"one level deeper than an interface file can be",
       [](const FakeMachine& m, const QString& path) { m.Write(path, NestedConfig(kMaxInterfaceFileDepth + 1)); },
       "嵌套超过"},
      {"100,000 levels deep", [](const FakeMachine& m, const QString& path) { m.Write(path, NestedConfig(100000)); },
       "嵌套超过"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    FakeMachine machine;
    const QString user = machine.MakeUserWorkspaceFolder("X6");
    const QString odd = user + "/Odd/DRAWUIConfig.xml";
    row.make(machine, odd);
    // symlink_status records what stands at the path without following a link, so any replacement
    // of the entry shows up afterwards.
    const auto before = fs::symlink_status(machine.Native(odd)).type();
    // Only a regular file is read. Opening a pipe for reading would block with no writer.
    const std::string content = fs::is_regular_file(machine.Native(odd)) ? machine.Read(odd) : "";
    machine.Write(user + "/Mine/DRAWUIConfig.xml", withBar);
    // As deep as an interface file may be: read and cleaned.
    machine.Write(user + "/Deep/DRAWUIConfig.xml", NestedConfig(kMaxInterfaceFileDepth));

    QStringList notes;
    // Problems go into `notes` while the call still returns true. The single note must name the
    // odd path and its reason.
    EXPECT_TRUE(RemoveWorkspace(kRoot, kKindX6_64, &notes));
    ASSERT_EQ(notes.size(), 1) << notes.join("\n").toStdString();
    EXPECT_TRUE(notes[0].contains(QString::fromStdString(machine.Native(odd)))) << notes[0].toStdString();
    EXPECT_TRUE(notes[0].contains(QString::fromUtf8(row.note))) << notes[0].toStdString();
    if (QString::fromUtf8(row.note) == "嵌套超过") {
      EXPECT_TRUE(notes[0].contains(tooDeep));
    }
    EXPECT_EQ(fs::symlink_status(machine.Native(odd)).type(), before);
    if (!content.empty()) {
      EXPECT_EQ(machine.Read(odd), content);
    }
    EXPECT_EQ(machine.Read(user + "/Mine/DRAWUIConfig.xml"), stripped);
    // The deep file no longer carries the bar's id anywhere.
    EXPECT_EQ(machine.Read(user + "/Deep/DRAWUIConfig.xml").find("D991563D"), std::string::npos);
  }
}

// What stands at a path the installer writes: the user's other interface
// file (stripped of the plug-in's bars on uninstall) and a file it installs
// (the macro). At the user's file a link is followed and its target
// rewritten, the link kept; at the installer's own file a link is replaced
// by the file and its target never touched. A read-only file, a pipe, a
// folder or a device stays as it is.
TEST(Workspace, WhatStandsAtAWrittenPathIsJudgedByTheRule) {
  const std::string withBar =
      "<uiConfig><commandBars><commandBarData guid=\"D991563D-509C-4C0C-8915-065FBCD77524\"/>"
      "</commandBars></uiConfig>";
  const std::string stripped = "<uiConfig>\n    <commandBars />\n</uiConfig>\n";
  // kTargetRewritten means a link was followed and the file it points to was cleaned. kTargetMade
  // is a dangling link whose target stays absent. kNameReplaced means a regular file now stands in
  // the link's place.
  enum Outcome { kLeftAlone, kTargetRewritten, kTargetMade, kNameReplaced };
  struct Row {
    const char* what;
    // Makes what stands at `path` (`other` a file beside it); false: skipped.
    std::function<bool(const std::string& path, const std::string& other, const std::string& old)> make;
    Outcome outcome;       // at the user's interface file
    Outcome macroOutcome;  // at the installer's macro
    const char* note;      // the uninstall's note on the interface file; "" when none
  };
  // Adapts kxtest::MakeStanding to the row's signature, with the kind of entry bound in.
  const auto standing = [](kxtest::KxStanding what) {
    return [what](const std::string& p, const std::string& o, const std::string& old) {
      return kxtest::MakeStanding(what, p, o, old);
    };
  };
  const Row rows[] = {
      {"read-only file", standing(kxtest::KxStanding::kReadOnlyFile), kLeftAlone, kLeftAlone, ""},
      {"named pipe", standing(kxtest::KxStanding::kNamedPipe), kLeftAlone, kLeftAlone, "不是文件"},
      {"folder", standing(kxtest::KxStanding::kFolder), kLeftAlone, kLeftAlone, "不是文件"},
      {"link to a read-only file", standing(kxtest::KxStanding::kLinkToReadOnlyFile), kLeftAlone, kNameReplaced, ""},
      {"link to the user's shared file", standing(kxtest::KxStanding::kLinkToUsersFile), kTargetRewritten,
       kNameReplaced, ""},
      {"dangling link", standing(kxtest::KxStanding::kDanglingLink), kTargetMade, kNameReplaced, ""},
      {"device node", standing(kxtest::KxStanding::kDevice), kLeftAlone, kLeftAlone, "不是文件"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    FakeMachine machine;
    const QString user = machine.MakeUserWorkspaceFolder("X6");
    const std::string config = machine.Native(user + "/Mine/DRAWUIConfig.xml");
    const std::string macro = machine.Native(kRoot + "\\Draw\\GMS\\KxCorelDRAW2.gms");
    fs::create_directories(fs::path(config).parent_path());
    fs::create_directories(fs::path(macro).parent_path());
    // The same kind of entry is made at the user's file and at the macro. A false return means the
    // setup needs privileges, and the row is skipped.
    if (!row.make(config, config + ".shared", withBar) || !row.make(macro, macro + ".shared", "the macro before")) {
      std::printf("skipped: %s (needs the superuser)\n", row.what);
      continue;
    }
    const fs::file_type configType = fs::symlink_status(config).type(), macroType = fs::symlink_status(macro).type();

    QStringList notes;
    // The macro is installed first and then removal runs, so both writes meet what the row set up.
    const bool installed = InstallMacroFile(kRoot, kKindX6_64);
    EXPECT_TRUE(RemoveWorkspace(kRoot, kKindX6_64, &notes));
    EXPECT_EQ(fs::symlink_status(config).type(), configType) << "what stands at the path stays what it is";
    // Only a replaced name turns into a regular file. Every other entry keeps its type.
    EXPECT_EQ(fs::symlink_status(macro).type(), row.macroOutcome == kNameReplaced ? fs::file_type::regular : macroType);
    // Only a pipe, a folder or a device at the interface file yields a note. Read-only files and
    // links pass silently.
    EXPECT_EQ(notes.size(), *row.note ? 1 : 0) << notes.join("\n").toStdString();
    if (*row.note && !notes.isEmpty()) {
      EXPECT_TRUE(notes[0].contains(QString::fromUtf8(row.note))) << notes[0].toStdString();
    }
    const std::string package = machine.Read(machine.PackageFolder() + "/KxCorelDRAW_X6_x64.gms");
    switch (row.outcome) {
      case kLeftAlone:
        // A regular file left alone keeps its bar, and a folder keeps the file placed inside it.
        if (fs::is_regular_file(config)) {
          EXPECT_EQ(machine.Read(QString::fromStdString(config)), withBar);
        }
        if (fs::is_directory(config)) {
          EXPECT_EQ(machine.Read(QString::fromStdString(config + "/inside")), "kept");
        }
        break;
      case kTargetRewritten: EXPECT_EQ(machine.Read(QString::fromStdString(config + ".shared")), stripped); break;
      // A dangling link's target is not created, because there is no interface file to clean.
      case kTargetMade: EXPECT_FALSE(fs::exists(config + ".shared")) << "no interface file to clean"; break;
      case kNameReplaced: break;
    }
    // Install reports success only where the macro's name was replaced by the new file.
    EXPECT_EQ(installed, row.macroOutcome == kNameReplaced);
    if (row.macroOutcome == kLeftAlone && fs::is_regular_file(macro)) {
      EXPECT_EQ(machine.Read(QString::fromStdString(macro)), "the macro before");
    }
    if (row.macroOutcome == kNameReplaced) {
      EXPECT_EQ(machine.Read(QString::fromStdString(macro)), package);
      // The link's target is never opened: the file there keeps its bytes,
      // and a dangling link's target is not made.
      if (row.outcome == kTargetMade) {
        // symlink_status on a missing path gives not_found, so exists is false: the link's target
        // was never created.
        EXPECT_FALSE(fs::exists(fs::symlink_status(macro + ".shared")));
      } else {
        EXPECT_EQ(machine.Read(QString::fromStdString(macro + ".shared")), "the macro before");
      }
    }
    // No entry with ".kxnew" in its name may remain in either folder.
    for (const std::string& folder : {fs::path(config).parent_path().string(), fs::path(macro).parent_path().string()})
      for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().string().find(".kxnew"), std::string::npos) << "no temporary file left";
  }
}

// The user's other interface file, stripped of the plug-in's bars by an
// uninstall run as root (as installers are), stays theirs: owner, group,
// mode, ACL and attributes as they were.
TEST(Workspace, TheUsersInterfaceFileKeepsWhoMayReadAndWriteIt) {
  const std::string withBar =
      "<uiConfig><commandBars><commandBarData guid=\"D991563D-509C-4C0C-8915-065FBCD77524\"/>"
      "</commandBars></uiConfig>";
  using kxtest::KxStanding;
  // Each case gives the file a different owner, group, access entry or extended attribute. Each of
  // these must survive the rewrite.
  for (const KxStanding what :
       {KxStanding::kOtherOwner, KxStanding::kOtherGroup, KxStanding::kAccessEntry, KxStanding::kUserAttribute}) {
    SCOPED_TRACE(kxtest::KxStandingName(what));
    FakeMachine machine;
    const QString user = machine.MakeUserWorkspaceFolder("X6");
    const std::string config = machine.Native(user + "/Mine/DRAWUIConfig.xml");
    fs::create_directories(fs::path(config).parent_path());
    if (!kxtest::MakeStanding(what, config, "", withBar)) {
      std::printf("skipped: %s (needs the superuser)\n", kxtest::KxStandingName(what));
      continue;
    }
    // The file's identity is captured before removal and compared after, while the bar data must
    // be gone and no note raised.
    const std::string identity = kxtest::KxFileIdentity(config);
    QStringList notes;
    EXPECT_TRUE(RemoveWorkspace(kRoot, kKindX6_64, &notes));
    EXPECT_TRUE(notes.isEmpty()) << notes.join("\n").toStdString();
    EXPECT_EQ(machine.Read(QString::fromStdString(config)).find("commandBarData"), std::string::npos);
    EXPECT_EQ(kxtest::KxFileIdentity(config), identity);
  }
}

// The pre-scan counts elements the way the parser nests them: markup that
// opens none is not counted, and it never counts fewer than the parser.
TEST(Workspace, TheDepthPreScanCountsElementsOnly) {
  // In these rows, counting depth skips declarations, DOCTYPE, text, comments, CDATA and quoted
  // attribute values. Sibling elements do not add up, and "--->" and "]]]>" end a comment and a
  // CDATA section. A "<" followed by a space, a digit or "!x" opens no element. Names starting
  // with an underscore or a non-ASCII byte do count, so the ninth-from-last row reaches depth 3,
  // over its limit of 2.
  const struct {
    const char* xml;
    int limit;
    // True when the nesting goes past `limit`. For example, "<a><b><c/></b></a>" is 3 deep, so it
    // is false at limit 3 and true at limit 2.
    bool deeper;
  } rows[] = {
      {"<a><b><c/></b></a>", 3, false},
      {"<a><b><c/></b></a>", 2, true},  // an empty element is a level
      {"<a/><b/><c></c>", 1, false},
      {"<a></a><b><c></c></b>", 1, true},
      {"<?xml version=\"1.0\"?><!DOCTYPE a><a>text</a>", 1, false},
      {"<a><!-- <b><c> --></a>", 1, false},
      {"<a><!-- x ---><b/></a>", 1, true},  // "--->" ends the comment
      {"<a><![CDATA[<b><c>]]></a>", 1, false},
      {"<a><![CDATA[x]]]><b/></a>", 1, true},
      {"<a x=\"<b>/\" y='/>'></a>", 1, false},
      {"<a x=\"/\"><b/></a>", 1, true},  // a quoted '/' does not close the tag
      {"<a><_b><\xE4\xB8\xAD/></_b></a>", 2, true},
      {"<a>1 < 2 <!x> <1></a>", 1, false},
  };
  for (const auto& row : rows) {
    // fmemopen serves the literal as a FILE, sized by strlen so that the terminator is left out.
    // The cast only fits the parameter type, and "rb" never writes through it.
    std::FILE* file = fmemopen(const_cast<char*>(row.xml), std::strlen(row.xml), "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(XmlNestsDeeperThan(file, row.limit), row.deeper) << row.xml << " over " << row.limit;
    std::fclose(file);
  }
}

}  // namespace
