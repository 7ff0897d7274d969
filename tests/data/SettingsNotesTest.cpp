// What "保存" in the settings met, as the store notes it for the user: a
// settings file that cannot be read in full (kept, not set aside), one that
// cannot be written, and a damaged one whose copy cannot be set aside.
#include "ConfigTestFixture.h"
#include "KxNamedPipe.h"
#include "KxProductModelRecord.h"
#include "KxStandingFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class SettingsNotesTest : public ConfigTest {
 protected:
  void SaveBoth() {
    const double bleed = 3;
    Store().SaveOptions(&bleed, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                        nullptr, {});
    KxProductModelRecord card{"名片", 2, 5, 90, 54};
    Store().SaveProductModels({&card});
  }
  static std::string Look(const std::string& path) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) return "gone";
    if (S_ISLNK(info.st_mode)) return "link to " + fs::read_symlink(path).string();
    if (!S_ISREG(info.st_mode)) return "no file";
    return std::to_string(info.st_mode & 0777) + " " + ReadBytes(path);
  }
};

TEST_F(SettingsNotesTest, AFileThatCannotBeReadInFullIsNotedAndKeptNotSetAside) {
  struct Row {
    const char* what;
    std::function<bool(const std::string&)> make;
    const char* reason;
  };
  std::unique_ptr<kxtest::KxNamedPipe> pipe;
  const Row rows[] = {
      {"a folder", [](const std::string& path) { return MakeStanding(kxtest::KxStanding::kFolder, path, "", ""); },
       "它是文件夹, 不是文件"},
      {"one byte past 16 MB",
       [](const std::string& path) {
         WriteBytes(path, "");
         return ::truncate(path.c_str(), (off_t(16) << 20) + 1) == 0;
       },
       "文件大于16 MB, 超过插件读取的上限"},
      {"a named pipe",
       [&](const std::string& path) {
         pipe = std::make_unique<kxtest::KxNamedPipe>(path);
         return pipe->Made();
       },
       "它是管道, 不是文件"},
      {"a device (a scratch node, as root)",
       [](const std::string& path) { return MakeStanding(kxtest::KxStanding::kDevice, path, "", ""); },
       "它是设备, 不是文件"},
  };
  Store();  // makes the folder
  for (const char* name : {"coreldraw.db", "ProModelInfo.db"}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(name) + ", " + row.what);
      const std::string path = ConfigFile(name);
      fs::remove_all(path);
      if (!row.make(path)) continue;  // a device only as root
      SaveBoth();
      const auto notes = Store().TakeSettingsNotes();
      ASSERT_EQ(notes.size(), 1u);
      EXPECT_EQ(notes[0].name, name);
      EXPECT_EQ(notes[0].path, path);
      EXPECT_TRUE(notes[0].unread);
      EXPECT_FALSE(notes[0].saved);
      EXPECT_TRUE(notes[0].aside.empty()) << "an unreadable file is no damaged file";
      EXPECT_EQ(notes[0].reason, row.reason);
      EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".damaged")));
      pipe.reset();
      fs::remove_all(path);
    }
  }
}

// The copy set aside is the plug-in's own file: a link at its name is not
// followed (the file it leads to stays, and none is made where a dangling
// link points), a read-only older copy is not replaced. The damaged file
// stays, and the note says why.
TEST_F(SettingsNotesTest, TheSetAsideCopyLeavesLinksAndReadOnlyCopiesAlone) {
  TempFolder user;
  const std::string theirs = user / "theirs.txt";
  const std::string nowhere = user / "nowhere.txt";
  const std::string damaged = "\x0F\x0F\x0F";
  struct Row {
    const char* what;
    std::function<bool(const std::string&)> make;
    const char* reason;
  };
  using kxtest::KxStanding;
  const Row rows[] = {
      {"a link to the user's file",
       [&](const std::string& aside) { return MakeStanding(KxStanding::kLinkToUsersFile, aside, theirs, "theirs"); },
       "它是符号链接"},
      {"a dangling link",
       [&](const std::string& aside) { return MakeStanding(KxStanding::kDanglingLink, aside, nowhere, ""); },
       "它是符号链接"},
      {"a read-only older copy",
       [](const std::string& aside) { return MakeStanding(KxStanding::kReadOnlyFile, aside, "", "older"); },
       "it is read-only"},
  };
  Store();
  for (const char* name : {"coreldraw.db", "ProModelInfo.db"}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(name) + ", " + row.what);
      const std::string path = ConfigFile(name), aside = path + ".damaged";
      WriteBytes(path, damaged);
      ASSERT_TRUE(row.make(aside));
      const std::string before = Look(aside);
      SaveBoth();
      const auto notes = Store().TakeSettingsNotes();
      ASSERT_EQ(notes.size(), 1u);
      EXPECT_EQ(notes[0].aside, std::string(name) + ".damaged");
      EXPECT_FALSE(notes[0].copied);
      EXPECT_FALSE(notes[0].saved);
      EXPECT_EQ(notes[0].reason, row.reason);
      EXPECT_EQ(ReadBytes(path), damaged);
      EXPECT_EQ(Look(aside), before);
      EXPECT_FALSE(fs::exists(nowhere));
      if (fs::exists(theirs)) {
        EXPECT_EQ(ReadBytes(theirs), "theirs");
      }
      fs::remove(aside);
      fs::remove(path);
    }
  }
}

// "保存" replaces a settings file keeping who may read and write it; the copy
// of a damaged one set aside is as private as the damaged file.
TEST_F(SettingsNotesTest, ASavedFileKeepsWhoMayReadAndWriteItAndItsCopyStaysAsPrivate) {
  Store();
  using kxtest::KxStanding;
  for (const KxStanding what :
       {KxStanding::kOtherOwner, KxStanding::kOtherGroup, KxStanding::kAccessEntry, KxStanding::kUserAttribute}) {
    SCOPED_TRACE(kxtest::KxStandingName(what));
    std::vector<std::string> identities;
    bool made = true;
    for (const char* name : {"coreldraw.db", "ProModelInfo.db"}) {
      fs::remove(ConfigFile(name));
      made = made && MakeStanding(what, ConfigFile(name), "", "");  // an empty record
      identities.push_back(kxtest::KxFileIdentity(ConfigFile(name)));
    }
    if (!made) {
      std::printf("skipped: %s (needs the superuser)\n", kxtest::KxStandingName(what));
      continue;
    }
    SaveBoth();
    Store().TakeSettingsNotes();
    EXPECT_EQ(kxtest::KxFileIdentity(ConfigFile("coreldraw.db")), identities[0]);
    EXPECT_EQ(kxtest::KxFileIdentity(ConfigFile("ProModelInfo.db")), identities[1]);
    EXPECT_NE(ReadBytes(ConfigFile("coreldraw.db")), "");
  }

  for (const mode_t mode : {0600, 0640}) {
    SCOPED_TRACE(mode);
    const std::string path = ConfigFile("coreldraw.db");
    fs::remove(path);
    fs::remove(path + ".damaged");
    ASSERT_TRUE(kxtest::MakeFileWithMode(path, "\x0F\x0F\x0F", mode));
    SaveBoth();
    const auto notes = Store().TakeSettingsNotes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_TRUE(notes[0].copied);
    EXPECT_EQ(Look(path + ".damaged"), std::to_string(mode) + " \x0F\x0F\x0F");
  }
}

// A damaged file copied aside whose new file cannot be written: both are
// noted, and the damaged file stays.
TEST_F(SettingsNotesTest, ADamagedFileSetAsideButNotReplacedIsNotedAsBoth) {
  Store();
  const std::string path = ConfigFile("coreldraw.db");
  WriteBytes(path, "\x0F\x0F\x0F");
  ::chmod(path.c_str(), 0444);
  SaveBoth();
  const auto notes = Store().TakeSettingsNotes();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_TRUE(notes[0].copied);
  EXPECT_FALSE(notes[0].saved);
  EXPECT_FALSE(notes[0].unread);
  EXPECT_EQ(notes[0].reason, "it is read-only");
  EXPECT_EQ(ReadBytes(path), "\x0F\x0F\x0F");
  EXPECT_EQ(ReadBytes(path + ".damaged"), "\x0F\x0F\x0F");
  EXPECT_EQ(logger.warnLines.back(), "保存配置文件coreldraw.db失败: it is read-only");
}

}  // namespace
