// The store's folder, its first run and its pathless state.
#include "ConfigTestFixture.h"
#include "KxProductModelRecord.h"
#include "KxQuickSize.h"
#include "KxUser.h"
#include "ZaRovavoz/KxProductModelSize.pb.h"

#include <QList>

#include <filesystem>
#include <vector>

namespace {

using KxUI::Models::KxUser;

TEST_F(ConfigTest, FirstRunCreatesTheFolderAndFindsNoFiles) {
  // The first use of the store creates its folder and logs two debug lines, each ending in "\r\n".
  Store();
  ASSERT_FALSE(Store().IsPathless());
  EXPECT_TRUE(std::filesystem::is_directory(configFolder));
  ASSERT_EQ(logger.debugLines.size(), 2u);
  EXPECT_EQ(logger.debugLines[0], "创建配置目录: " + configFolder + "\r\n");
  EXPECT_EQ(logger.debugLines[1], "创建配置目录成功.\r\n");

  QList<KxUser*> users;
  Store().LoadUsers(&users, nullptr);
  double bleed = 3, finalWidth = 90;
  int pdfVersion = 4;
  std::vector<KxQuickSize*> sizes;
  // Unwanted fields may be passed as nullptr.
  Store().LoadOptions(&bleed, nullptr, &finalWidth, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, nullptr, nullptr, &pdfVersion, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                      nullptr, &sizes);
  std::vector<QString> remarks;
  Store().LoadRemarks(&remarks);
  std::vector<KxProductModelRecord*> models;
  Store().LoadProductModels(&models);
  KxUI::ProtoBuf::KxProductModelSize message;
  // With no files present, every load leaves its output untouched (preset values included) and
  // logs no warning.
  EXPECT_FALSE(Store().LoadProductModelSize(&message));

  EXPECT_TRUE(users.isEmpty());
  EXPECT_EQ(bleed, 3);
  EXPECT_EQ(pdfVersion, 4);
  EXPECT_TRUE(sizes.empty());
  EXPECT_TRUE(remarks.empty());
  EXPECT_TRUE(models.empty());
  EXPECT_TRUE(logger.warnLines.empty());

  // The first write creates the file.
  Store().AddRemark("first");
  EXPECT_TRUE(std::filesystem::is_regular_file(ConfigFile("remarks.db")));
}

TEST_F(ConfigTest, AnExistingFolderIsUsedSilently) {
  std::filesystem::create_directories(configFolder);
  EXPECT_FALSE(Store().IsPathless());
  // An existing folder is not logged.
  EXPECT_TRUE(logger.debugLines.empty());
}

TEST_F(ConfigTest, FolderThatCannotBeCreatedLeavesThePathlessStore) {
  // A file where the folder tree should start.
  WriteBytes(appData / "RaDiza", "not a folder");
  // The folder cannot be created, so the store becomes pathless and logs one warning.
  EXPECT_TRUE(Store().IsPathless());
  ASSERT_EQ(logger.warnLines.size(), 1u);
  EXPECT_EQ(logger.warnLines[0], "创建配置目录失败.\r\n");
}

TEST_F(ConfigTest, PathlessStoreDoesNothing) {
  struct Case {
    const char* name;
    std::string appData;
  };
  // One case has an empty common application data path; the other has a 240-character name
  // appended to the test folder.
  const Case cases[] = {
      {"no common application data folder", ""},
      {"folder too long for the path buffers", appData.path() + "/" + std::string(240, 'x')},
  };
  // KX_COMMON_APPDATA is set before the store is built, so that store sees the case's folder.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::setenv("KX_COMMON_APPDATA", c.appData.c_str(), 1);
    // A separate logger keeps these calls out of the fixture's logger and lets them be checked on
    // their own.
    RecordingLogger quiet;
    KxLocalConfig pathless(&quiet);
    EXPECT_TRUE(pathless.IsPathless());

    KxUser user(nullptr);
    user.SetUserName("someone");
    // Every call below must do nothing: the loads return nothing, and no line is logged.
    pathless.SaveUser(&user);
    pathless.RemoveUser("someone");
    pathless.AddRemark("remark");
    pathless.RemoveRemark("remark");
    pathless.SaveProductModels({});
    pathless.SaveOptions(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, {});
    QList<KxUser*> users;
    pathless.LoadUsers(&users, nullptr);
    KxUI::ProtoBuf::KxProductModelSize message;
    EXPECT_FALSE(pathless.LoadProductModelSize(&message));

    EXPECT_TRUE(users.isEmpty());
    EXPECT_TRUE(quiet.debugLines.empty());
    EXPECT_TRUE(quiet.warnLines.empty());
  }
  // Neither case creates anything under the application data folder.
  EXPECT_FALSE(std::filesystem::exists(appData / "RaDiza"));
}

}  // namespace
