// The superuser's install and uninstall in a user's workspace: they act with
// the rights of the one user who could change the way there, so nothing a
// user arranges on that way has them touch another user's files.
#include "InstallerProgram.h"
#include "InstallerTestSupport.h"
#include "KxAccessAcl.h"
#include "KxInstallKind.h"
#include "KxInstallerPaths.h"
#include "KxPluginFiles.h"
#include "KxStandingFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

namespace {

using kxinst::FakeMachine;
using kxinst::kX6Exe64;
using kxinst::Outcome;
using kxinst::Program;
namespace fs = std::filesystem;

bool X6Installed() { return IsPluginInstalled(KxInstallerPaths::RootOf(kX6Exe64), kKindX6_64); }

// Everything under a folder, by relative name: a file's bytes, a link's
// target, and who may read and write each; "absent" when there is no folder.
std::map<std::string, std::string> Tree(const fs::path& folder) {
  if (!fs::exists(fs::symlink_status(folder))) return {{"", "absent"}};
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    if (entry.is_symlink()) {
      tree[name] = "link to " + fs::read_symlink(entry.path()).string();
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    tree[name] = (entry.is_directory() ? std::string("folder") : std::string(std::istreambuf_iterator<char>(in), {})) +
                 " | " + kxtest::KxFileIdentity(entry.path().string());
  }
  return tree;
}

void ChownTree(const fs::path& folder, uid_t uid, gid_t gid) {
  ASSERT_EQ(::lchown(folder.c_str(), uid, gid), 0) << folder;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    ASSERT_EQ(::lchown(entry.path().c_str(), uid, gid), 0) << entry.path();
}

// A folder's access ACL granting `uid` what its owner has (rwx).
bool GrantFolderToUser(const fs::path& folder, uid_t uid) {
  const std::string acl = kxtest::AccessAclGranting(uid, 07, 05);
  return ::setxattr(folder.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
}

unsigned OverflowUid() {
  unsigned id = 65534;
  std::ifstream("/proc/sys/kernel/overflowuid") >> id;
  return id;
}

// The places of one row's fake machine.
struct Places {
  fs::path top;           // the folders of the users below
  fs::path data;          // the user's application data
  fs::path workspace;     // the user's X6 workspace folder, as the installer names it
  fs::path theirData;     // the other user's (kSecondUid) application data
  fs::path theirs;        // the other user's X6 workspace folder
  fs::path ownElsewhere;  // a folder of the user's own on another disk
  fs::path groupZero;     // the superuser's folder that the superuser's group may write in
  fs::path links;         // the superuser's folder of links

  // A link at `at` to `target`, of `uid` (the superuser's when 0).
  void Plant(const fs::path& target, const fs::path& at, uid_t uid, gid_t gid = kxtest::kOtherGid) const {
    fs::remove_all(at);
    fs::create_symlink(target, at);
    ASSERT_EQ(::lchown(at.c_str(), uid, uid == 0 ? 0 : gid), 0) << at;
  }
  // The user's own application data, all of it the user's.
  void UsersData(uid_t uid = kxtest::kOtherUid, gid_t gid = kxtest::kOtherGid) const { ChownTree(data, uid, gid); }
  // A folder "Mine" of the user's in the workspace holding the user's link
  // to the other user's interface file, and the user's link "Linked" to the
  // other user's workspace holding one.
  void UsersLinksBelowTheWorkspace() const {
    fs::create_directories(workspace / "Mine");
    ASSERT_EQ(::chown((workspace / "Mine").c_str(), kxtest::kOtherUid, kxtest::kOtherGid), 0);
    Plant(theirs / "Theirs/DRAWUIConfig.xml", workspace / "Mine/DRAWUIConfig.xml", kxtest::kOtherUid);
    Plant(theirs / "Theirs", workspace / "Linked", kxtest::kOtherUid);
  }
};

// Who owns what the install makes in the user's workspace.
enum class Maker { kTheUser, kNoUser, kSuperuser, kUnchecked };

struct Row {
  const char* what;
  std::function<void(const Places&)> arrange;
  bool refused;  // the install into the user's workspace is refused (Permission denied)
  Maker maker;
  uid_t user = kxtest::kOtherUid;
};

// The superuser's install and uninstall act in a user's workspace with that
// user's rights. Whatever the user arranges on the way there (a link made
// of a folder or a file, a link behind a link of the superuser's, a link in a
// folder the user may write in), the other user's files stay as they were
// through an install, an install again and an uninstall; a refused copy
// fails the install and is told with its reason. A link to a folder of the
// user's own keeps working (a guard), and what the install makes where the
// user could change the way is the user's, in no group of the superuser's.
TEST(Program, TheSuperusersRunActsInAUsersWorkspaceWithTheUsersRights) {
  if (::geteuid() != 0) GTEST_SKIP() << "making folders of other users needs the superuser";
  const std::string interfaceFile =
      "<uiConfig><commandBars><commandBarData guid=\"D991563D-509C-4C0C-8915-065FBCD77524\"/>"
      "<commandBarData guid=\"theirs\"/></commandBars></uiConfig>\n";
  const uid_t user = kxtest::kOtherUid;
  const Row rows[] = {
      {"the user's application data: the user's link to theirs",
       [&](const Places& at) {
         at.UsersData();
         at.Plant(at.theirData, at.data, user);
       },
       true, Maker::kUnchecked},
      {"the user's workspace: the user's link to theirs",
       [&](const Places& at) {
         at.UsersData();
         at.Plant(at.theirs, at.workspace, user);
       },
       true, Maker::kUnchecked},
      {"an interface file in a folder of the user's: the user's link to theirs",
       [&](const Places& at) {
         at.UsersData();
         at.UsersLinksBelowTheWorkspace();
       },
       false, Maker::kTheUser},
      {"the user's workspace: the user's link to a folder of the user's own",
       [&](const Places& at) {
         at.UsersData();
         at.Plant(at.ownElsewhere, at.workspace, user);
       },
       false, Maker::kTheUser},
      // The superuser's links count no more than the user's behind them.
      {"Corel: the superuser's link to the user's link to theirs",
       [&](const Places& at) {
         at.Plant(at.theirData / "Corel", at.links / "Corel", user);
         at.Plant(at.links / "Corel", at.data / "Corel", 0);
       },
       true, Maker::kUnchecked},
      {"the application data: the superuser's link to the user's link to theirs",
       [&](const Places& at) {
         at.Plant(at.theirData, at.links / "Roaming", user);
         at.Plant(at.links / "Roaming", at.data, 0);
       },
       true, Maker::kUnchecked},
      // The superuser's folders that the user may write in: the user could
      // put anything there, or swap them after a look.
      {"the superuser's workspace, mode 0777",
       [&](const Places& at) {
         fs::permissions(at.workspace, fs::perms(0777));
         at.UsersLinksBelowTheWorkspace();
       },
       false, Maker::kNoUser},
      {"the superuser's workspace, mode 0775 in a group of the user's",
       [&](const Places& at) {
         ASSERT_EQ(::chown(at.workspace.c_str(), 0, kxtest::kOtherGid), 0);
         fs::permissions(at.workspace, fs::perms(0775));
         at.UsersLinksBelowTheWorkspace();
       },
       false, Maker::kUnchecked},  // the group's members are the user database's
      {"the superuser's workspace, mode 1777",
       [&](const Places& at) {
         fs::permissions(at.workspace, fs::perms(01777));
         at.UsersLinksBelowTheWorkspace();
       },
       false, Maker::kSuperuser},  // the user can move no entry of the superuser's
      {"the superuser's workspace, an ACL entry letting the user write",
       [&](const Places& at) {
         ASSERT_TRUE(GrantFolderToUser(at.workspace, user));
         at.UsersLinksBelowTheWorkspace();
       },
       false, Maker::kTheUser},
      // The user could swap the superuser's workspace folder for a link to
      // theirs after a look: the install is the user's, refused where the user
      // may not write.
      {"the superuser's Draw folder above the workspace, an ACL entry letting the user write",
       [&](const Places& at) { ASSERT_TRUE(GrantFolderToUser(at.workspace.parent_path(), user)); }, true,
       Maker::kUnchecked},
      // Another user's folder that everyone may write in names no user.
      {"Corel: theirs, mode 0777, holding the user's link to theirs",
       [&](const Places& at) {
         const fs::path corel = at.data / "Corel";
         ASSERT_EQ(::chown(corel.c_str(), kxtest::kSecondUid, kxtest::kSecondUid), 0);
         fs::permissions(corel, fs::perms(0777));
         const fs::path suite = "CorelDRAW Graphics Suite X6";
         at.Plant(at.theirData / "Corel" / suite, corel / suite, user);
       },
       true, Maker::kUnchecked},
      // A user the user database does not know is in no group, whatever the
      // group of their folders.
      {"a user without an entry in the user database, whose folders keep group 0",
       [&](const Places& at) {
         at.UsersData(kxtest::kSecondUid, 0);
         at.Plant(at.groupZero, at.workspace / "Shared", kxtest::kSecondUid, 0);
       },
       false, Maker::kTheUser, kxtest::kSecondUid},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    FakeMachine machine;
    Program program(machine);
    Places at;
    at.top = fs::path(machine.InstallerFolder().toStdString()).parent_path().parent_path();
    fs::permissions(at.top, fs::perms(0755));  // the users pass through it to their folders
    at.data = at.top / "AppData" / "Roaming";
    at.workspace = machine.Native(machine.UserWorkspaceFolder("X6"));
    at.theirData = at.top / "other-user" / "Roaming";
    at.theirs = at.theirData / at.workspace.lexically_relative(at.data);
    at.ownElsewhere = at.top / "other-disk" / "Workspace";
    at.groupZero = at.top / "group-zero";
    at.links = at.top / "links";
    fs::create_directories(at.theirs / "Brisken-Tulvane");
    fs::create_directories(at.theirs / "Theirs");
    fs::create_directories(at.ownElsewhere);
    fs::create_directories(at.links);
    fs::create_directories(at.groupZero);
    fs::permissions(at.groupZero, fs::perms(0775));
    ASSERT_TRUE(kxtest::MakeFileWithMode((at.theirs / "Brisken-Tulvane.CW_").string(), "their workspace", 0644));
    ASSERT_TRUE(kxtest::MakeFileWithMode((at.theirs / "Brisken-Tulvane/CorelDraw.ini").string(), "[theirs]", 0644));
    ASSERT_TRUE(kxtest::MakeFileWithMode((at.theirs / "Theirs/DRAWUIConfig.xml").string(), interfaceFile, 0644));
    ASSERT_TRUE(kxtest::MakeFileWithMode((at.groupZero / "DRAWUIConfig.xml").string(), interfaceFile, 0664));
    ASSERT_NO_FATAL_FAILURE(ChownTree(at.top / "other-user", kxtest::kSecondUid, kxtest::kSecondUid));
    ASSERT_NO_FATAL_FAILURE(ChownTree(at.top / "other-disk", kxtest::kOtherUid, kxtest::kOtherGid));
    ASSERT_NO_FATAL_FAILURE(row.arrange(at));
    const auto theirsBefore = Tree(at.top / "other-user");
    const auto groupZeroBefore = Tree(at.groupZero);
    const bool linkedInterfaceFile = fs::is_symlink(fs::symlink_status(at.workspace / "Mine/DRAWUIConfig.xml"));

    if (row.refused) {
      const Outcome refused = program.Run({"/I", "/W"}, "ok|提示|CorelDRAW X6 插件修复安装失败!\n");
      EXPECT_EQ(refused.exitCode, 2);
      EXPECT_NE(refused.boxes.find((at.workspace / "Brisken-Tulvane.CW_").string() + " 无法保存（" +
                                   std::strerror(EACCES) + "），文件保持原样"),
                std::string::npos)
          << refused.boxes;
      EXPECT_EQ(program.Run({"/I"}).exitCode, 2);
    } else {
      for (const char* run : {"install", "install again"}) {
        SCOPED_TRACE(run);
        EXPECT_EQ(program.Run({"/I"}).exitCode, 0);
        EXPECT_EQ(machine.Read(QString::fromStdString((at.workspace / "Brisken-Tulvane/FiltMan.ini").string())),
                  machine.Read(machine.PackageFolder() + "/Workspace_X6/Brisken-Tulvane/FiltMan.ini"));
      }
    }
    if (row.maker != Maker::kUnchecked) {
      const uid_t maker = row.maker == Maker::kTheUser ? row.user : row.maker == Maker::kNoUser ? OverflowUid() : 0;
      for (const char* made : {"Brisken-Tulvane.CW_", "Brisken-Tulvane", "Brisken-Tulvane/CorelDraw.ini"}) {
        struct stat info;
        ASSERT_EQ(::lstat((at.workspace / made).c_str(), &info), 0) << made;
        EXPECT_EQ(info.st_uid, maker) << made;
        if (maker != 0) {
          EXPECT_NE(info.st_gid, 0u) << made;
        }
      }
    }
    EXPECT_EQ(program.Run({"/U"}).exitCode, 0);
    EXPECT_FALSE(X6Installed());
    EXPECT_EQ(Tree(at.top / "other-user"), theirsBefore);
    EXPECT_EQ(Tree(at.groupZero), groupZeroBefore);
    EXPECT_EQ(fs::is_symlink(fs::symlink_status(at.workspace / "Mine/DRAWUIConfig.xml")), linkedInterfaceFile);
    if (!row.refused) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(at.workspace / "Brisken-Tulvane.CW_")));
      EXPECT_FALSE(fs::exists(fs::symlink_status(at.workspace / "Brisken-Tulvane")));
    }
  }
}

}  // namespace
