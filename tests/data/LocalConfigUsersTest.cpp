// Remembered users in "user.db".
#include "ConfigTestFixture.h"
#include "KxUser.h"
#include "ZaRovavoz/KxUserLocalDB.pb.h"

#include <QDateTime>
#include <QList>

#include <filesystem>
#include <memory>

namespace {

using KxUI::Models::KxUser;
using KxUI::ProtoBuf::KxUserLocalDB;

class UsersTest : public ConfigTest {
 protected:
  // Every field except name, login time and company is fixed. loginTime is in seconds since the
  // epoch.
  void Save(const QString& name, qint64 loginTime, const QString& company = "Company") {
    KxUser user(nullptr);
    user.SetUserName(name);
    user.SetUserID("42");
    user.SetCompanyName(company);
    user.SetLevelName("金牌");
    user.SetAreaID("7");
    user.SetAreaName("华南");
    user.SetWebSizeID("3");
    user.SetWebSiteIDGuid("0f9c2a5e-guid");
    user.SetLoginTime(QDateTime::fromSecsSinceEpoch(loginTime));
    user.SetUserType(1);
    Store().SaveUser(&user);
  }

  // Loaded users get `parent` as their QObject parent, so Qt deletes them when the fixture is
  // destroyed.
  QStringList LoadNames() {
    QList<KxUser*> users;
    Store().LoadUsers(&users, &parent);
    QStringList names;
    for (KxUser* user : users) names << user->GetUserName();
    return names;
  }

  KxUserLocalDB FileContent() {
    KxUserLocalDB db;
    EXPECT_TRUE(db.ParsePartialFromString(ReadBytes(ConfigFile("user.db"))));
    return db;
  }

  // Owns the users created by LoadUsers. It is checked as each user's parent().
  QObject parent;
};

TEST_F(UsersTest, UsersComeBackWithEveryFieldNewestLoginFirst) {
  Save("old", 1000000000);
  Save("newest", 1700000000);
  // Users are saved in the order old, newest, middle. Loading sorts by login time, newest first.
  Save("middle", 1500000000);

  QList<KxUser*> users;
  Store().LoadUsers(&users, &parent);
  ASSERT_EQ(users.size(), 3);
  EXPECT_EQ(users[0]->GetUserName(), "newest");
  EXPECT_EQ(users[1]->GetUserName(), "middle");
  EXPECT_EQ(users[2]->GetUserName(), "old");

  const KxUser* user = users[0];
  EXPECT_EQ(user->parent(), &parent);
  EXPECT_EQ(user->GetUserID(), "42");
  EXPECT_EQ(user->GetCompanyName(), "Company");
  EXPECT_EQ(user->GetLevelName(), "金牌");
  EXPECT_EQ(user->GetAreaID(), "7");
  EXPECT_EQ(user->GetAreaName(), "华南");
  EXPECT_EQ(user->GetWebSizeID(), "3");
  EXPECT_EQ(user->GetWebSiteIDGuid(), "0f9c2a5e-guid");
  EXPECT_EQ(user->GetLoginTime().toSecsSinceEpoch(), 1700000000);
  EXPECT_EQ(user->GetUserType(), 1);
  // Spare is never set by Save, and it comes back empty.
  EXPECT_TRUE(user->GetSpare().isEmpty());

  // Stored in the order they were added, texts as UTF-8.
  const KxUserLocalDB db = FileContent();
  ASSERT_EQ(db.userlist_size(), 3);
  EXPECT_EQ(db.userlist(0).username(), "old");
  // The level name is stored as UTF-8 bytes.
  EXPECT_EQ(db.userlist(0).levelname(), "\xE9\x87\x91\xE7\x89\x8C");
  EXPECT_TRUE(logger.warnLines.empty());
}

TEST_F(UsersTest, NamesMatchWithAsciiCaseFoldingAndChineseNamesAreFoundAgain) {
  Save("Alice", 100);
  Save("张三", 200);
  // "ALICE" matches "Alice" ignoring ASCII case. It replaces that entry in place at index 0, with
  // the new company and time 300.
  Save("ALICE", 300, "New Company");
  // The second "张三" updates the existing entry, so five saves leave three entries.
  Save("张三", 400, "张三公司");
  Save("张四", 500);

  KxUserLocalDB db = FileContent();
  ASSERT_EQ(db.userlist_size(), 3);
  EXPECT_EQ(db.userlist(0).username(), "ALICE");
  EXPECT_EQ(db.userlist(0).companyname(), "New Company");
  EXPECT_EQ(db.userlist(0).logintime(), 300u);
  EXPECT_EQ(db.userlist(1).companyname(), "张三公司");
  EXPECT_EQ(db.userlist(2).username(), "张四");

  Store().RemoveUser("张三");
  // "alice" removes the stored "ALICE".
  Store().RemoveUser("alice");
  EXPECT_EQ(LoadNames(), QStringList{"张四"});
}

TEST_F(UsersTest, RemoveTakesOnlyTheFirstMatchAndWritesOnlyARemoval) {
  // Two entries of one name can only come from outside; build them directly.
  KxUserLocalDB db;
  for (const char* name : {"bob", "BOB", "carol"}) {
    auto* entry = db.add_userlist();
    entry->set_username(name);
    entry->set_logintime(1);
  }
  std::string bytes;
  std::filesystem::create_directories(configFolder);
  ASSERT_TRUE(db.SerializePartialToString(&bytes));
  WriteBytes(ConfigFile("user.db"), bytes);

  // Only the first case-insensitive match, "bob", is removed; "BOB" stays first.
  Store().RemoveUser("Bob");
  EXPECT_EQ(FileContent().userlist_size(), 2);
  EXPECT_EQ(FileContent().userlist(0).username(), "BOB");

  // An account the file does not hold is forgotten already: nothing is
  // written, not even where the file or its folder may not be written.
  const std::string kept = ReadBytes(ConfigFile("user.db"));
  // An unchanged inode shows the file was not replaced when removing a name it does not hold.
  const ino_t inode = InodeOf(ConfigFile("user.db"));
  Store().RemoveUser("nobody");
  EXPECT_EQ(InodeOf(ConfigFile("user.db")), inode) << "not rewritten";
  // A read-only file must stay intact when an absent name is removed.
  std::filesystem::permissions(ConfigFile("user.db"), std::filesystem::perms::owner_read);
  Store().RemoveUser("nobody");
  EXPECT_EQ(ReadBytes(ConfigFile("user.db")), kept);
  std::filesystem::permissions(ConfigFile("user.db"), std::filesystem::perms::owner_all);
  // With no file, removing a name must not create one.
  std::filesystem::remove(ConfigFile("user.db"));
  Store().RemoveUser("nobody");
  EXPECT_FALSE(std::filesystem::exists(ConfigFile("user.db")));
  EXPECT_TRUE(Store().TakeSettingsNotes().empty());
  EXPECT_TRUE(logger.warnLines.empty());

  // An empty name and a null user write nothing, so the file is still absent.
  Store().RemoveUser("");
  Store().SaveUser(nullptr);
  EXPECT_FALSE(std::filesystem::exists(ConfigFile("user.db")));
}

TEST_F(UsersTest, IdentifiersThatAreNoNumbersAndTimesOutOfRange) {
  KxUser user(nullptr);
  user.SetUserName("guid-user");
  // A user ID that is not a number is stored as 0, and so is an empty area ID. "12" is stored as
  // 12.
  user.SetUserID("5f1d-GUID");
  user.SetAreaID("");
  user.SetWebSizeID("12");
  Store().SaveUser(&user);  // the login time was never set

  const KxUserLocalDB db = FileContent();
  ASSERT_EQ(db.userlist_size(), 1);
  EXPECT_EQ(db.userlist(0).userid(), 0);
  EXPECT_EQ(db.userlist(0).areaid(), 0);
  EXPECT_EQ(db.userlist(0).websizeid(), 12);
  // The unset login time is stored as 4294967295, the largest 32-bit unsigned value.
  EXPECT_EQ(db.userlist(0).logintime(), 4294967295u);

  QList<KxUser*> users;
  Store().LoadUsers(&users, &parent);
  ASSERT_EQ(users.size(), 1);
  // The numeric 0s come back as the text "0".
  EXPECT_EQ(users[0]->GetUserID(), "0");
  EXPECT_EQ(users[0]->GetAreaID(), "0");
}

// A damaged file is set aside before a change is written, as the settings
// are; what could be read of it stays in the new file.
TEST_F(UsersTest, ADamagedFileIsSetAsideAndWhatWasReadIsKept) {
  Save("kept", 100);
  // Trailing bytes make the file fail to parse after the entry for "kept".
  const std::string damaged = ReadBytes(ConfigFile("user.db")) + "\x0F garbage";
  WriteBytes(ConfigFile("user.db"), damaged);
  ClearLog();

  EXPECT_EQ(LoadNames(), QStringList{"kept"});
  ASSERT_EQ(logger.warnLines.size(), 1u);
  EXPECT_EQ(logger.warnLines[0], "读取用户本地配置文件失败, 配置文件已经损坏.");

  // This save copies the damaged bytes to user.db.damaged and writes "new" along with the "kept"
  // entry that was read.
  Save("new", 200);
  EXPECT_EQ(ReadBytes(ConfigFile("user.db.damaged")), damaged);
  EXPECT_EQ(LoadNames(), (QStringList{"new", "kept"}));
  const auto notes = Store().TakeSettingsNotes();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].name, "user.db");
  EXPECT_EQ(notes[0].aside, "user.db.damaged");
  // The note records that the copy was made and that the new file was saved.
  EXPECT_TRUE(notes[0].copied && notes[0].saved);
  Store().RemoveUser("kept");
  EXPECT_EQ(LoadNames(), QStringList{"new"});
  // The rewritten file parses, so the next removal leaves no note.
  EXPECT_TRUE(Store().TakeSettingsNotes().empty());
}

// Forgetting an account in a damaged file: the account may sit in what
// could not be read, so the file is set aside and the new one holds what
// was read, without the account, whether it was found there or not.
TEST_F(UsersTest, ARemovalFromADamagedFileSetsItAsideWhereverTheAccountSits) {
  Save("kept", 100);
  Save("seen", 200);
  const std::string readable = ReadBytes(ConfigFile("user.db"));
  std::filesystem::remove(ConfigFile("user.db"));
  Save("hidden", 300);
  // The readable part holds "kept" and "seen". "hidden" comes from a separately saved file placed
  // after the garbage, where it cannot be read.
  const std::string damaged = readable + "\x0F garbage" + ReadBytes(ConfigFile("user.db"));
  const struct {
    const char* name;
    QStringList left;
  } rows[] = {{"seen", {"kept"}}, {"hidden", {"seen", "kept"}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    WriteBytes(ConfigFile("user.db"), damaged);
    // Clears the previous row's copy so each row checks its own set-aside.
    std::filesystem::remove(ConfigFile("user.db.damaged"));
    EXPECT_EQ(LoadNames(), (QStringList{"seen", "kept"}));
    // "seen" is in the readable part, while "hidden" is only past the damage. In both cases the
    // file is set aside and rewritten.
    Store().RemoveUser(row.name);
    EXPECT_EQ(ReadBytes(ConfigFile("user.db.damaged")), damaged);
    EXPECT_EQ(LoadNames(), row.left);
    // Whatever lay past the damage, "hidden" included, is not carried into the new file.
    EXPECT_EQ(ReadBytes(ConfigFile("user.db")).find("hidden"), std::string::npos);
    const auto notes = Store().TakeSettingsNotes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_TRUE(notes[0].copied && notes[0].saved);
  }
}

// A file that cannot be read in full is kept, one that cannot be written is
// left whole, and each is noted with its reason for the user.
TEST_F(UsersTest, UnreadableOrUnwritableFilesAreNotedAndLeftAlone) {
  // A folder in place of user.db: both the load and the save report that the file cannot be
  // opened.
  std::filesystem::create_directories(ConfigFile("user.db"));
  EXPECT_TRUE(LoadNames().isEmpty());
  Save("new", 200);
  // The save does not replace the folder.
  EXPECT_TRUE(std::filesystem::is_directory(ConfigFile("user.db")));
  ASSERT_EQ(logger.warnLines.size(), 2u);
  EXPECT_EQ(logger.warnLines[0], "读取用户本地配置文件失败, 无法打开配置文件.");
  EXPECT_EQ(logger.warnLines[1], "读取用户本地配置文件失败, 无法打开配置文件.");
  auto notes = Store().TakeSettingsNotes();
  ASSERT_EQ(notes.size(), 1u);
  // The note marks the file as unread and gives the reason: it is a folder, not a file.
  EXPECT_TRUE(notes[0].unread);
  EXPECT_EQ(notes[0].reason, "它是文件夹, 不是文件");

  std::filesystem::remove(ConfigFile("user.db"));
  Save("kept", 100);
  const std::string before = ReadBytes(ConfigFile("user.db"));
  // Read-only, so the removal cannot write the file, and its bytes stay as they were.
  std::filesystem::permissions(ConfigFile("user.db"), std::filesystem::perms::owner_read);
  ClearLog();
  Store().RemoveUser("kept");
  EXPECT_EQ(ReadBytes(ConfigFile("user.db")), before);
  notes = Store().TakeSettingsNotes();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_FALSE(notes[0].saved);
  EXPECT_EQ(notes[0].reason, "it is read-only");
  ASSERT_EQ(logger.warnLines.size(), 2u);
  EXPECT_EQ(logger.warnLines[0], "保存用户本地配置文件失败, 无法打开配置文件.");
  // The second warning is the file path followed by the reason.
  EXPECT_EQ(logger.warnLines[1], ConfigFile("user.db") + ": it is read-only") << "the reason is logged too";
}

TEST_F(UsersTest, RewritesLeaveNoTemporaryFiles) {
  // Five saves each rewrite user.db.
  for (int i = 0; i < 5; ++i) Save(QString("user%1").arg(i), 100 + i);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(configFolder)) {
    ++files;
    EXPECT_EQ(entry.path().filename(), "user.db");
  }
  // Only user.db remains in the folder, so no other file is left behind by the rewrites.
  EXPECT_EQ(files, 1);
}

}  // namespace
