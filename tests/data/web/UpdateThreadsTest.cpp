// The update check and the package download against the fake print service.
#include "WebFixture.h"

#include "KxCheckUpdateThread.h"
#include "KxDownloadPackageThread.h"

#include <QSignalSpy>

#include <filesystem>

using kxtest::KxFakeAnswer;
using KxUI::Threads::KxCheckUpdateThread;
using KxUI::Threads::KxDownloadPackageThread;
namespace fs = std::filesystem;

namespace {

Json::Value PackageContent() {
  Json::Value content;
  content["FileName"] = "setup.exe";
  content["LastVersion"] = "2.0.0.5";
  content["PackageUrl"] = "http://127.0.0.1:1/setup.exe";
  content["ProductCode"] = "KxC_STD_External";
  content["UpgradeInfo"] = "修复若干问题";
  return content;
}

std::string Bytes(size_t count) {
  std::string bytes(count, '\0');
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>('A' + i % 26);
  return bytes;
}

class CheckUpdate : public WebFixture {
 protected:
  void Check() {
    success.clear();
    failed.clear();
    RunToEnd(thread);
    ASSERT_EQ(1, success.count() + failed.count()) << "exactly one end signal";
  }
  QString FailureMessage() const { return failed.isEmpty() ? QString("<none>") : failed.first().first().toString(); }

  KxCheckUpdateThread thread{nullptr};
  QSignalSpy success{&thread, &KxCheckUpdateThread::CheckUpdateSuccess};
  QSignalSpy failed{&thread, &KxCheckUpdateThread::CheckUpdateFailed};
};

class DownloadPackage : public WebFixture {
 protected:
  fs::path Updates() const { return fs::path(folder / "user") / "RaDiza" / "Updates"; }
  fs::path Folder() const { return Updates() / "KxC_STD_External"; }

  void Download(const std::string& path, const char* fileName = "setup.exe",
                const char* productCode = "KxC_STD_External") {
    success.clear();
    failed.clear();
    progress.clear();
    thread.SetFileName(fileName);
    thread.SetProductCode(productCode);
    thread.SetPackageUrl(fake.UrlOf(path).c_str());
    thread.SetLocalPath(nullptr);
    RunToEnd(thread);
    ASSERT_EQ(1, success.count() + failed.count()) << "exactly one end signal";
  }
  QString FailureMessage() const { return failed.isEmpty() ? QString("<none>") : failed.first().first().toString(); }
  std::vector<std::pair<double, double>> Progress() const {
    std::vector<std::pair<double, double>> values;
    for (const auto& report : progress) values.emplace_back(report.at(0).toDouble(), report.at(1).toDouble());
    return values;
  }

  KxDownloadPackageThread thread{nullptr};
  QSignalSpy success{&thread, &KxDownloadPackageThread::DownloadPackageSuccess};
  QSignalSpy failed{&thread, &KxDownloadPackageThread::DownloadPackageFailed};
  QSignalSpy progress{&thread, &KxDownloadPackageThread::DownloadPackageProgress};
};

}  // namespace

TEST_F(CheckUpdate, RequestNamesTheProductAndTheRunningVersion) {
  env.Set("KX_UPDATE_KEY", "update-key-x");
  fake.Script("KxC.Soft.CheckUpdate", KxFakeAnswer::Envelope(1, nullptr, Json::Value(), "KxC_SOFT_NOUPGRADE"));
  Check();
  const auto requests = fake.RequestsFor("KxC.Soft.CheckUpdate");
  ASSERT_EQ(1u, requests.size());
  const Json::Value& json = requests[0].json;
  EXPECT_EQ("/api/", requests[0].path);
  EXPECT_EQ("update-key-x", json["Key"].asString());
  EXPECT_EQ("1.0", json["ApiVersion"].asString());
  EXPECT_EQ("1.0.0.*", json["ClientVersion"].asString());
  EXPECT_TRUE(json["ClientCode"].isNull());
  EXPECT_TRUE(json["ClientName"].isNull());
  EXPECT_EQ("KxC_STD_External", json["Content"]["ProductCode"].asString());
  EXPECT_EQ("2.0.0.4", json["Content"]["ProductVersion"].asString());
  EXPECT_EQ("KxI Client", requests[0].Header("User-Agent"));
}

TEST_F(CheckUpdate, NewerPackageIsTakenWhateverTheCaseOfTheCode) {
  fake.Script("KxC.Soft.CheckUpdate", KxFakeAnswer::Envelope(1, nullptr, PackageContent(), "kxc_soft_needupgrade"));
  Check();
  ASSERT_EQ(1, success.count()) << FailureMessage().toStdString();
  EXPECT_TRUE(thread.GetNeedUpgrade());
  EXPECT_STREQ("setup.exe", thread.GetFileName());
  EXPECT_STREQ("2.0.0.5", thread.GetLastVersion());
  EXPECT_EQ(nullptr, thread.GetLastVersionName());
  EXPECT_STREQ("http://127.0.0.1:1/setup.exe", thread.GetPackageUrl());
  EXPECT_STREQ("KxC_STD_External", thread.GetProductCode());
  EXPECT_STREQ("修复若干问题", thread.GetUpgradeInfo());
}

TEST_F(CheckUpdate, NoNewerPackageClearsTheTextsAndStillSucceeds) {
  thread.SetNeedUpgrade(true);
  thread.SetLastVersion("old");
  thread.SetPackageUrl("old");
  fake.Script("KxC.Soft.CheckUpdate", KxFakeAnswer::Envelope(1, nullptr, PackageContent(), "KxC_SOFT_LATEST"));
  Check();
  ASSERT_EQ(1, success.count());
  EXPECT_FALSE(thread.GetNeedUpgrade());
  EXPECT_EQ(nullptr, thread.GetLastVersion());
  EXPECT_EQ(nullptr, thread.GetPackageUrl());
  EXPECT_EQ(nullptr, thread.GetUpgradeInfo());
}

TEST_F(CheckUpdate, FailuresKeepThePreviousResult) {
  struct Case {
    const char* name;
    KxFakeAnswer answer;
    QString message;
  };
  const Case cases[] = {
      {"refusal", KxFakeAnswer::Envelope(0, "密钥无效"), QString::fromUtf8("密钥无效")},
      {"not JSON", KxFakeAnswer::Text(404, "Not found"), QString::fromUtf8("检查更新时发生网络错误 #1")},
      {"dropped", KxFakeAnswer::Dropped(), QString()},
  };
  for (const auto& c : cases) {
    thread.SetNeedUpgrade(true);
    thread.SetLastVersion("2.0.0.9");
    kxtest::KxFakePrintService service;
    env.Set("KX_UPDATE_API_URL", service.BaseUrl());
    service.Script("KxC.Soft.CheckUpdate", c.answer);
    Check();
    EXPECT_EQ(1, failed.count()) << c.name;
    EXPECT_EQ(c.message, FailureMessage()) << c.name;
    EXPECT_TRUE(thread.GetNeedUpgrade()) << c.name;
    EXPECT_STREQ("2.0.0.9", thread.GetLastVersion()) << c.name;
  }
  env.Unset("KX_UPDATE_API_URL");
  Check();
  EXPECT_EQ(QString::fromUtf8("检查更新时发生网络错误 #3"), FailureMessage());
}

TEST_F(DownloadPackage, KnownLengthReportsProgressUpToTheTotal) {
  const std::string package = Bytes(200000);
  KxFakeAnswer answer = KxFakeAnswer::Text(200, package, "application/octet-stream");
  answer.delivery = KxFakeAnswer::Delivery::Pieces;
  answer.pieceBytes = 20000;
  answer.pieceDelayMs = 5;
  fake.Serve("/pkg/setup.exe", answer);
  Download("/pkg/setup.exe");
  ASSERT_EQ(1, success.count()) << FailureMessage().toStdString();

  const fs::path saved = Folder() / "setup.exe";
  EXPECT_EQ(saved.string(), thread.GetLocalPath());
  EXPECT_EQ(package, ReadBytes(saved.string()));
  const auto reports = Progress();
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(std::make_pair(200000.0, 200000.0), reports.back());
  double received = 0;
  for (const auto& [total, got] : reports) {
    EXPECT_TRUE(total == 0 || total == 200000.0) << total;
    EXPECT_GE(got, received);
    received = got;
  }

  const auto get = fake.Requests().back();
  EXPECT_EQ("GET", get.httpMethod);
  EXPECT_EQ("KxC Updater", get.Header("User-Agent"));
  EXPECT_EQ("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8", get.Header("Accept"));
  EXPECT_EQ("zh-CN,zh;q=0.8,en-US;q=0.5,en;q=0.3", get.Header("Accept-Language"));
}

TEST_F(DownloadPackage, UnknownLengthReportsTotalZeroWhileReceivedRises) {
  const std::string package = Bytes(150000);
  KxFakeAnswer answer = KxFakeAnswer::Text(200, package, "application/octet-stream");
  answer.delivery = KxFakeAnswer::Delivery::Chunked;
  answer.pieceBytes = 10000;
  answer.pieceDelayMs = 5;
  fake.Serve("/pkg/setup.exe", answer);
  Download("/pkg/setup.exe");
  ASSERT_EQ(1, success.count()) << FailureMessage().toStdString();
  EXPECT_EQ(package, ReadBytes((Folder() / "setup.exe").string()));
  const auto reports = Progress();
  ASSERT_FALSE(reports.empty());
  for (const auto& report : reports) EXPECT_EQ(0.0, report.first);
  EXPECT_EQ(150000.0, reports.back().second);
  EXPECT_LT(reports.front().second, reports.back().second);
}

TEST_F(DownloadPackage, FailedTransfersLeaveNoPackage) {
  KxFakeAnswer cut = KxFakeAnswer::Text(200, Bytes(100000), "application/octet-stream");
  cut.delivery = KxFakeAnswer::Delivery::CutOff;
  cut.cutOffAfter = 30000;
  cut.pieceBytes = 10000;
  fake.Serve("/pkg/cut.exe", cut);
  fake.Serve("/pkg/missing.exe", KxFakeAnswer::Text(404, "<html>Not found</html>"));
  fake.Serve("/pkg/broken.exe", KxFakeAnswer::Text(500, "<html>Server error</html>"));

  const struct {
    const char* path;
    const char* message;
  } cases[] = {
      {"/pkg/cut.exe", "下载安装包失败, 未知原因 18."},
      {"/pkg/missing.exe", "下载安装包失败, 未知原因 22."},
      {"/pkg/broken.exe", "下载安装包失败, 未知原因 22."},
  };
  for (const auto& c : cases) {
    Download(c.path);
    EXPECT_EQ(1, failed.count()) << c.path;
    EXPECT_EQ(QString::fromUtf8(c.message), FailureMessage()) << c.path;
    EXPECT_EQ(nullptr, thread.GetLocalPath()) << c.path;
    EXPECT_TRUE(fs::is_empty(Folder())) << c.path;
  }

  std::string closedUrl;
  {
    kxtest::KxFakePrintService gone;
    closedUrl = gone.UrlOf("/pkg/setup.exe");
  }
  thread.SetPackageUrl(closedUrl.c_str());
  success.clear();
  failed.clear();
  RunToEnd(thread);
  EXPECT_EQ(QString::fromUtf8("下载安装包失败, 无法连接远程服务器."), FailureMessage());
  EXPECT_TRUE(fs::is_empty(Folder()));
}

TEST_F(DownloadPackage, OnlyAWhole2xxBodyWithinTheLimitIsAPackage) {
  KxFakeAnswer toFile = KxFakeAnswer::Text(302, "", "text/html");
  toFile.headers = {{"Location", "file:///etc/passwd"}};
  KxFakeAnswer withPage = KxFakeAnswer::Text(302, "<html>Moved</html>");
  withPage.headers = {{"Location", fake.UrlOf("/pkg/elsewhere.exe")}};
  KxFakeAnswer huge = KxFakeAnswer::Text(200, Bytes(1000), "application/octet-stream");
  huge.delivery = KxFakeAnswer::Delivery::Pieces;
  huge.announcedBytes = size_t(1) << 40;  // 1 TB
  KxFakeAnswer growing = KxFakeAnswer::Text(200, Bytes(300000), "application/octet-stream");
  growing.delivery = KxFakeAnswer::Delivery::Chunked;
  growing.pieceBytes = 20000;
  fake.Serve("/pkg/redirect.exe", toFile);
  fake.Serve("/pkg/moved.exe", withPage);
  fake.Serve("/pkg/elsewhere.exe", KxFakeAnswer::Text(200, "package"));
  fake.Serve("/pkg/huge.exe", huge);
  fake.Serve("/pkg/growing.exe", growing);
  fake.Serve("/pkg/empty.exe", KxFakeAnswer::Text(200, "", "application/octet-stream"));

  thread.SetMaxPackageBytes(100000);
  const struct {
    const char* path;
    const char* message;
  } cases[] = {
      {"/pkg/redirect.exe", "下载安装包失败, 未知原因 22."}, {"/pkg/moved.exe", "下载安装包失败, 未知原因 22."},
      {"/pkg/huge.exe", "下载安装包失败, 未知原因 63."},     // refused as announced
      {"/pkg/growing.exe", "下载安装包失败, 未知原因 63."},  // refused as it arrives
      {"/pkg/empty.exe", "下载安装包失败, 未知原因 18."},    // nothing to run
  };
  for (const auto& c : cases) {
    Download(c.path);
    EXPECT_EQ(1, failed.count()) << c.path;
    EXPECT_EQ(QString::fromUtf8(c.message), FailureMessage()) << c.path;
    EXPECT_EQ(nullptr, thread.GetLocalPath()) << c.path;
    EXPECT_TRUE(fs::is_empty(Folder())) << c.path;
  }
  // A package at the limit still arrives.
  thread.SetMaxPackageBytes(300000);
  Download("/pkg/growing.exe");
  EXPECT_EQ(1, success.count()) << FailureMessage().toStdString();
}

TEST_F(DownloadPackage, NamesFromTheServerMustBePlainComponents) {
  fake.Serve("/pkg/setup.exe", KxFakeAnswer::Text(200, "package"));
  const char* const folderFailed = "下载安装包失败, 原因无法创建临时目录.";
  const char* const fileFailed = "下载安装包失败, 保存本地文件失败.";
  // Absolute names, of a file and of a folder, under the test's own folder.
  const std::string absoluteFile = folder / "x";
  const std::string absoluteFolder = folder.path();
  const struct {
    const char* fileName;
    const char* productCode;
    const char* message;
  } cases[] = {
      {"../evil.exe", "KxC", fileFailed},
      {"a/b.exe", "KxC", fileFailed},
      {"a\\b.exe", "KxC", fileFailed},
      {"..", "KxC", fileFailed},
      {".", "KxC", fileFailed},
      {"", "KxC", fileFailed},
      {nullptr, "KxC", fileFailed},
      {absoluteFile.c_str(), "KxC", fileFailed},
      {"C:x.exe", "KxC", fileFailed},
      {"setup.exe", "..", folderFailed},
      {"setup.exe", "../../x", folderFailed},
      {"setup.exe", absoluteFolder.c_str(), folderFailed},
      {"setup.exe", "", folderFailed},
      {"setup.exe", nullptr, folderFailed},
      // Control characters are forbidden in Windows file names too.
      {"setup\r\n.exe", "KxC", fileFailed},
      {"set\tup.exe", "KxC", fileFailed},
      {"\x01.exe", "KxC", fileFailed},
      {"setup.exe\x7f", "KxC", fileFailed},
      {"setup.exe", "Kx\nC", folderFailed},
      {"setup.exe", "KxC\x1f", folderFailed},
  };
  for (const auto& c : cases) {
    Download("/pkg/setup.exe", c.fileName, c.productCode);
    const std::string name =
        std::string(c.fileName ? c.fileName : "<null>") + " in " + (c.productCode ? c.productCode : "<null>");
    EXPECT_EQ(1, failed.count()) << name;
    EXPECT_EQ(QString::fromUtf8(c.message), FailureMessage()) << name;
    EXPECT_FALSE(fs::exists(fs::path(folder.path()) / "user")) << name << ": the disk was touched";
  }
  EXPECT_TRUE(fake.Requests().empty());

  // A 'needs upgrade' answer without an address fails the same way.
  thread.SetFileName("setup.exe");
  thread.SetProductCode("KxC");
  thread.SetPackageUrl(nullptr);
  failed.clear();
  RunToEnd(thread);
  EXPECT_EQ(QString::fromUtf8("下载安装包失败, 未知原因 3."), FailureMessage());
  EXPECT_FALSE(fs::exists(fs::path(folder.path()) / "user"));
}

TEST_F(DownloadPackage, SecondDownloadEmptiesTheFolderFirst) {
  fake.Serve("/pkg/one.exe", KxFakeAnswer::Text(200, "first", "application/octet-stream"));
  fake.Serve("/pkg/two.exe", KxFakeAnswer::Text(200, "second", "application/octet-stream"));
  Download("/pkg/one.exe", "one.exe");
  ASSERT_EQ(1, success.count()) << FailureMessage().toStdString();
  fs::create_directories(Folder() / "kept-folder");
  Download("/pkg/two.exe", "two.exe");
  ASSERT_EQ(1, success.count()) << FailureMessage().toStdString();
  EXPECT_FALSE(fs::exists(Folder() / "one.exe"));
  EXPECT_TRUE(fs::is_directory(Folder() / "kept-folder"));
  EXPECT_EQ("second", ReadBytes((Folder() / "two.exe").string()));
}

TEST_F(DownloadPackage, UnresolvableFolderFailsWithoutWriting) {
  env.Set("KX_USER_APPDATA", "");
  fake.Serve("/pkg/setup.exe", KxFakeAnswer::Text(200, "package"));
  Download("/pkg/setup.exe");
  EXPECT_EQ(QString::fromUtf8("下载安装包失败, 原因无法创建临时目录."), FailureMessage());
  EXPECT_TRUE(fake.Requests().empty());
}

TEST_F(DownloadPackage, DestroyingTheOwnerMidTransferReturnsPromptly) {
  KxFakeAnswer slow = KxFakeAnswer::Text(200, Bytes(1000000), "application/octet-stream");
  slow.delivery = KxFakeAnswer::Delivery::Pieces;
  slow.pieceBytes = 1000;
  slow.pieceDelayMs = 200;
  fake.Serve("/pkg/slow.exe", slow);
  auto* owner = new QObject();
  auto* download = new KxDownloadPackageThread(owner);
  download->SetFileName("slow.exe");
  download->SetProductCode("KxC");
  download->SetPackageUrl(fake.UrlOf("/pkg/slow.exe").c_str());
  download->start();
  ASSERT_TRUE(fake.WaitForRequests(1, 5000));
  EXPECT_LT(MillisecondsOf([&] { delete owner; }), 3000);
  EXPECT_FALSE(fs::exists(Updates() / "KxC" / "slow.exe"));  // a stopped download leaves nothing
}

TEST_F(CheckUpdate, DestroyingTheOwnerDuringASlowCheckReturnsPromptly) {
  KxFakeAnswer slow = KxFakeAnswer::Envelope(1);
  slow.delayMs = 60000;
  fake.Script("KxC.Soft.CheckUpdate", slow);
  auto* owner = new QObject();
  auto* check = new KxCheckUpdateThread(owner);
  check->start();
  ASSERT_TRUE(fake.WaitForRequests(1, 5000));
  EXPECT_LT(MillisecondsOf([&] { delete owner; }), 3000);
}
