// What stands where a stored file should be but is no file its writer made:
// a named pipe, a link to an endless device, a folder, a file past its
// kind's limit. Each is refused unread with the file's warning, and left as
// it was; a file at the limit is still read.
#include "ConfigTestFixture.h"
#include "KxConfigFile.h"
#include "KxNamedPipe.h"
#include "KxProductModelRecord.h"
#include "KxQuickSize.h"
#include "KxUser.h"
#include "ReadWatch.h"

#include <QList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;
using KxUI::Models::KxUser;

enum class Thing { Pipe, LinkToPipe, Folder, PastTheLimit, AtTheLimit };

const char* NameOf(Thing thing) {
  switch (thing) {
    case Thing::Pipe: return "a named pipe";
    case Thing::LinkToPipe: return "a link to a named pipe";
    case Thing::Folder: return "a folder";
    case Thing::PastTheLimit: return "one byte past the limit";
    case Thing::AtTheLimit: return "exactly the limit";
  }
  return "";
}

// A file of that many zero bytes that takes no room on the disk.
bool MakeSparseFile(const std::string& path, size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool sized = ::ftruncate(fd, static_cast<off_t>(size)) == 0;
  return ::close(fd) == 0 && sized;
}

// How the thing at the path looks from outside, to see it was left alone.
std::string Look(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0) return "gone";
  if (S_ISFIFO(info.st_mode)) return "pipe";
  if (S_ISLNK(info.st_mode)) return "link to " + fs::read_symlink(path).string();
  if (S_ISDIR(info.st_mode)) return "folder";
  return "file of " + std::to_string(info.st_size) + " bytes";
}

class StoredFileReadTest : public ConfigTest {
 protected:
  // Puts the thing at the path and runs the calls; the calls must refuse it
  // with the expected warnings, unread and without waiting on the pipe.
  // `setAsideLine`: a damaged file its writer replaces whole is copied aside
  // (with this warning) and written anew; empty where a damaged file is kept.
  void Check(Thing thing, const std::string& path, size_t limit, const std::function<void()>& calls,
             const std::vector<std::string>& openFailed, const std::vector<std::string>& damaged,
             const std::string& setAsideLine = std::string()) {
    SCOPED_TRACE(NameOf(thing));
    std::unique_ptr<kxtest::KxNamedPipe> pipe;
    switch (thing) {
      case Thing::Pipe:
        pipe = std::make_unique<kxtest::KxNamedPipe>(path);
        ASSERT_TRUE(pipe->Made());
        break;
      case Thing::LinkToPipe:
        // The pipe lies beside the path, in the test's own folder.
        pipe = std::make_unique<kxtest::KxNamedPipe>(path + ".pipe");
        ASSERT_TRUE(pipe->Made());
        fs::create_symlink(fs::path(path + ".pipe").filename(), path);
        break;
      case Thing::Folder: fs::create_directory(path); break;
      case Thing::PastTheLimit: ASSERT_TRUE(MakeSparseFile(path, limit + 1)); break;
      case Thing::AtTheLimit: ASSERT_TRUE(MakeSparseFile(path, limit)); break;
    }
    const std::string before = Look(path);
    ClearLog();

    // A file past the limit is refused by its size, never read; one at the
    // limit is read, which shows the watch sees reads.
    std::unique_ptr<ReadWatch> reads;
    if (thing == Thing::PastTheLimit || thing == Thing::AtTheLimit) {
      reads = std::make_unique<ReadWatch>(path);
      ASSERT_TRUE(reads->Watching());
    }
    calls();
    if (reads) {
      EXPECT_EQ(thing == Thing::AtTheLimit, reads->SawRead()) << "the file's content was read";
    }
    if (pipe) {
      EXPECT_FALSE(pipe->WasWaitedOn()) << "the pipe was opened";
    }
    std::vector<std::string> expected = thing == Thing::AtTheLimit ? damaged : openFailed;
    const bool setAside = thing == Thing::AtTheLimit && !setAsideLine.empty();
    if (setAside) expected.push_back(setAsideLine);
    EXPECT_EQ(logger.warnLines, expected);
    EXPECT_EQ(Look(setAside ? path + ".damaged" : path), before);

    pipe.reset();
    std::error_code ignored;
    fs::remove_all(path, ignored);
    fs::remove_all(path + ".damaged", ignored);
  }
};

const Thing kThings[] = {Thing::Pipe, Thing::LinkToPipe, Thing::Folder, Thing::PastTheLimit, Thing::AtTheLimit};

TEST_F(StoredFileReadTest, ContractFiles) {
  TempFolder documents;
  const std::string path = documents / "契约数据.kxd";
  const char* const openFailed = "读取CDR本地配置文件失败, 无法打开配置文件.";
  const char* const damaged = "读取CDR本地配置文件失败, 配置文件已经损坏.";
  for (Thing thing : kThings) {
    std::string orderNo = "untouched";
    std::vector<KxContractCraft*> crafts;
    Check(thing, path, kMaxContractFileBytes,
          [&] {
            Store().ReadContractData(path.c_str(), &orderNo, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, &crafts);
            const double width = 1, height = 2;
            Store().SaveContractModelSize(path.c_str(), &width, &height);
            Store().SaveContractCheck(path.c_str(), "红色", "已核对");
          },
          {openFailed, openFailed, openFailed}, {damaged, damaged, damaged});
    EXPECT_EQ(orderNo, thing == Thing::AtTheLimit ? "" : "untouched") << NameOf(thing);
    EXPECT_TRUE(crafts.empty());
  }
}

TEST_F(StoredFileReadTest, SettingsFiles) {
  const char* const userOpenFailed = "读取用户本地配置文件失败, 无法打开配置文件.";
  const char* const userDamaged = "读取用户本地配置文件失败, 配置文件已经损坏.";
  const char* const cdrOpenFailed = "读取CDR本地配置文件失败, 无法打开配置文件.";
  const char* const cdrDamaged = "读取CDR本地配置文件失败, 配置文件已经损坏.";
  const char* const modelsOpenFailed = "读取ProModelInfo文件失败, 无法打开配置文件.";
  const char* const modelsDamaged = "读取ProModelInfo文件失败, 配置文件已经损坏.";
  KxLocalConfig& store = Store();
  // Each file is read, then read again by one of its writers.
  struct Kind {
    const char* file;
    std::function<void()> calls;
    const char* openFailed;
    const char* damaged;
    const char* setAside;  // a damaged file is copied aside before its writer writes
  };
  const Kind kinds[] = {
      {"user.db",
       [&] {
         QList<KxUser*> users;
         store.LoadUsers(&users, nullptr);
         EXPECT_TRUE(users.isEmpty());
         KxUser user(nullptr);
         user.SetUserName("someone");
         store.SaveUser(&user);
       },
       userOpenFailed, userDamaged, "损坏的配置文件user.db已另存为user.db.damaged, 将写入新文件."},
      {"coreldraw.db",
       [&] {
         double bleed = 3;
         std::vector<KxQuickSize*> sizes;
         store.LoadOptions(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, &sizes);
         EXPECT_TRUE(sizes.empty());
         store.SaveOptions(&bleed, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, {});
       },
       cdrOpenFailed, cdrDamaged, "损坏的配置文件coreldraw.db已另存为coreldraw.db.damaged, 将写入新文件."},
      {"remarks.db",
       [&] {
         std::vector<QString> remarks;
         store.LoadRemarks(&remarks);
         EXPECT_TRUE(remarks.empty());
         store.AddRemark("加急");
       },
       userOpenFailed, userDamaged, "损坏的配置文件remarks.db已另存为remarks.db.damaged, 将写入新文件."},
      {"ProModelInfo.db",
       [&] {
         std::vector<KxProductModelRecord*> models;
         store.LoadProductModels(&models);
         EXPECT_TRUE(models.empty());
         store.SaveProductModels({});
       },
       modelsOpenFailed, modelsDamaged, "损坏的配置文件ProModelInfo.db已另存为ProModelInfo.db.damaged, 将写入新文件."},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.file);
    for (Thing thing : kThings)
      Check(thing, ConfigFile(kind.file), kMaxSettingsFileBytes, kind.calls, {kind.openFailed, kind.openFailed},
            {kind.damaged, kind.damaged}, kind.setAside);
  }
}

}  // namespace
