// A replaced file keeps who may read and write it: owner, group, mode, ACL
// and extended attributes; its new content is never readable by others
// while it is written; a writer that may not give the old owner writes the
// file in place; a link planted in a sticky shared folder is not followed.
#include <gtest/gtest.h>
#include <kxplatform/FileReplace.h>

#include "KxChildProcess.h"
#include "KxFolderPeeker.h"
#include "KxPatience.h"
#include "KxStandingFiles.h"

#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kxtest::KxStanding;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

ino_t Inode(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_ino;
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileReplaceIdentity, AReplacedFileKeepsWhoMayReadAndWriteIt) {
  for (const KxStanding what :
       {KxStanding::kOtherOwner, KxStanding::kOtherGroup, KxStanding::kAccessEntry, KxStanding::kUserAttribute}) {
    SCOPED_TRACE(kxtest::KxStandingName(what));
    QTemporaryDir dir;
    const std::string path = dir.filePath("doc.cdr").toStdString();
    if (!kxtest::MakeStanding(what, path, "", "old")) {
      std::printf("skipped: %s (needs the superuser, or ACLs and attributes here)\n", kxtest::KxStandingName(what));
      continue;
    }
    const std::string before = kxtest::KxFileIdentity(path);
    EXPECT_EQ(kx::ReplaceFileContents(path, "new"), 0);
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(kxtest::KxFileIdentity(path), before);
    EXPECT_EQ(Names(dir.path().toStdString()), std::vector<std::string>{"doc.cdr"});
  }
}

// A new file is made as any program makes one: the umask decides.
TEST(FileReplaceIdentity, ANewFileGetsTheUsualMode) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("new.cdr").toStdString();
  const mode_t mask = ::umask(027);
  EXPECT_EQ(kx::ReplaceFileContents(path, "new"), 0);
  ::umask(mask);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// Another user watches the folder and opens every entry the moment it shows:
// the private document's new content never reaches them.
TEST(FileReplaceIdentity, APrivateFileIsNeverReadableWhileWritten) {
  QTemporaryDir dir;
  ASSERT_EQ(::chmod(dir.path().toLocal8Bit().constData(), 0755), 0);
  const std::string path = dir.filePath("private.cdr").toStdString();
  ASSERT_TRUE(kxtest::MakeFileWithMode(path, "old", 0600));
  kxtest::KxFolderPeeker peeker(dir.path().toStdString(), kxtest::kOtherUid, kxtest::kOtherGid);
  if (!peeker.Started()) GTEST_SKIP() << "acting as another user needs the superuser";
  const std::string secret = "secret " + std::string(1 << 20, 's');
  const int error = kx::ReplaceFileContents(path, secret, [&](const fs::path&) {
    // The watcher has had its go at the temporary file.
    for (int waited = 0; peeker.EntriesSeen() == 0 && waited < kxtest::kPatienceMs; waited += 5)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return 0;
  });
  EXPECT_EQ(error, 0);
  EXPECT_GE(peeker.EntriesSeen(), 1);
  EXPECT_FALSE(peeker.Saw("secret"));
  EXPECT_EQ(Read(path), secret);
}

// The file's access ACL, made a default for its folder that also grants
// the owning group rw: what the folder gives a new file there.
bool GiveTheFolderADefaultGrantingTheGroup(const std::string& folder, const std::string& file) {
  std::string acl(64, '\0');
  const ssize_t size = ::getxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size());
  if (size < 4) return false;
  acl.resize(static_cast<size_t>(size));
  // After the version, entries of (tag, permissions, id): 2, 2 and 4 bytes.
  constexpr char kGroupOwner = 0x04, kReadWrite = 6;
  for (size_t at = 4; at + 8 <= acl.size(); at += 8)
    if (acl[at] == kGroupOwner) acl[at + 2] = kReadWrite;
  return ::setxattr(folder.c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) == 0;
}

// A member of the file's group, which its ACL shuts out, watches the folder
// and tries every state of every entry (made, given an owner, a mode, an
// ACL): across many saves it never gets in. Where the watcher cannot run
// before the writer's next step it races it, and more saves give it more
// tries.
TEST(FileReplaceIdentity, AGroupItsAclShutsOutNeverGetsInWhileWritten) {
  const struct {
    const char* what;
    uid_t owner;
    bool folderDefault;
  } rows[] = {
      {"the owner saves", ::geteuid(), false},
      {"the superuser saves another user's file", kxtest::kOtherUid, false},
      {"the folder's default ACL grants the group", kxtest::kOtherUid, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    const std::string path = dir.filePath("shut-out.cdr").toStdString();
    // u::rw, u:kOtherUid:rw, g::---, mask rw, o::---: the mode's group bits
    // hold the mask, rw.
    if (::geteuid() != 0 || !kxtest::MakeStanding(KxStanding::kAccessEntry, path, "", "old"))
      GTEST_SKIP() << "needs the superuser, and ACLs here";
    ASSERT_EQ(::chown(path.c_str(), row.owner, kxtest::kSharedGid), 0);
    if (row.folderDefault) {
      ASSERT_TRUE(GiveTheFolderADefaultGrantingTheGroup(folder, path));
    }
    const std::string identity = kxtest::KxFileIdentity(path);
    kxtest::KxFolderPeeker member(folder, kxtest::kSecondUid, kxtest::kSharedGid,
                                  kxtest::KxPeekPace::kBeforeTheWritersNextStep);
    ASSERT_TRUE(member.Started());
    const int saves = member.Paced() ? 10 : 40;
    for (int save = 0; save < saves; ++save) ASSERT_EQ(kx::ReplaceFileContents(path, "new"), 0);
    EXPECT_GE(member.EntriesSeen(), 1);
    EXPECT_EQ(member.EntriesOpened(), 0);
    EXPECT_EQ(kxtest::KxFileIdentity(path), identity);
    EXPECT_EQ(Read(path), "new");
  }
}

// An unprivileged writer replacing a colleague's file through the group's
// rights may not give a new file the colleague's owner: the file is written
// in place, keeping its owner, group, mode and inode. A file with a second
// name keeps the rename: the other name keeps the old content.
TEST(FileReplaceIdentity, AColleaguesFileIsWrittenInPlaceUnlessItHasSeveralNames) {
  for (const bool secondName : {false, true}) {
    SCOPED_TRACE(secondName ? "a second name" : "one name");
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(dir.path().toLocal8Bit().constData(), 0777), 0);
    const std::string path = dir.filePath("shared.cdr").toStdString();
    const std::string other = dir.filePath("other-name.cdr").toStdString();
    if (!kxtest::MakeStanding(KxStanding::kOtherGroup, path, "", "old")) GTEST_SKIP() << "needs the superuser";
    if (secondName) {
      ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
    }
    const std::string before = kxtest::KxFileIdentity(path);
    const ino_t inode = Inode(path);
    const kxtest::KxChildOutcome outcome = kxtest::RunInChild([&]() -> std::string {
      if (!kxtest::BecomeUser(kxtest::kSecondUid, kxtest::kSecondUid, kxtest::kSharedGid))
        return kxtest::SkipChild("cannot act as another user here");
      const int error = kx::ReplaceFileContents(path, "new");
      return error ? std::string("replace failed: ") + std::strerror(error) : std::string();
    });
    if (outcome.skipped) GTEST_SKIP() << outcome.message;
    EXPECT_TRUE(outcome.passed) << outcome.message;
    EXPECT_EQ(Read(path), "new");
    if (secondName) {
      EXPECT_EQ(Read(other), "old");
      EXPECT_NE(Inode(path), inode);
      EXPECT_EQ(Names(dir.path().toStdString()), (std::vector<std::string>{"other-name.cdr", "shared.cdr"}));
    } else {
      EXPECT_EQ(Inode(path), inode);
      EXPECT_EQ(kxtest::KxFileIdentity(path), before);
      EXPECT_EQ(Names(dir.path().toStdString()), std::vector<std::string>{"shared.cdr"}) << "nothing left aside";
    }
  }
}

// The kernel's rule for sticky shared folders: a link another user planted
// there leads nowhere; the folder owner's link is followed.
TEST(FileReplaceIdentity, ALinkAnotherUserPlantedInAStickyFolderIsNotFollowed) {
  QTemporaryDir shared, mine;
  const std::string link = shared.filePath("report.pdf").toStdString();
  const std::string target = mine.filePath("roots-own.pdf").toStdString();
  if (!kxtest::MakeStanding(KxStanding::kStickyFolderLink, link, target, "root's own"))
    GTEST_SKIP() << "needs the superuser";
  fs::path followed;
  EXPECT_EQ(kx::FollowLinks(link, &followed), EACCES);
  EXPECT_EQ(kx::ReplaceFileFollowingLinks(link, "new"), std::strerror(EACCES));
  EXPECT_EQ(Read(target), "root's own");
  EXPECT_TRUE(fs::is_symlink(link));

  ASSERT_EQ(::lchown(link.c_str(), 0, 0), 0);  // now the folder owner's
  EXPECT_EQ(kx::FollowLinks(link, &followed), 0);
  EXPECT_EQ(followed, fs::path(target));
}

}  // namespace
