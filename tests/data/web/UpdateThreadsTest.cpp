// The update check and the package download against the fake print service.
#include "WebFixture.h"

#include "KxCheckUpdateThread.h"
#include "KxDownloadPackageThread.h"

#include <QSignalSpy>

#include <algorithm>
#include <filesystem>

using kxtest::KxFakeAnswer;
using KxUI::Threads::KxCheckUpdateThread;
using KxUI::Threads::KxDownloadPackageThread;
namespace fs = std::filesystem;

namespace {

// Builds the Content of an update answer with five of the six texts; LastVersionName is left out,
// so the thread reads it back as null.
Json::Value PackageContent() {
  Json::Value content;
  content["FileName"] = "setup.exe";
  content["LastVersion"] = "2.0.0.5";
  content["PackageUrl"] = "http://127.0.0.1:1/setup.exe";
  content["ProductCode"] = "KxC_STD_External";
  content["UpgradeInfo"] = "修复若干问题";
  return content;
}

// An executable's bytes: its header "MZ", then a pattern.
std::string Package(size_t count) {
  // Fills the pattern first, byte i getting 'A' + i % 26, so byte 2 is 'C' and byte 27 is 'B'.
  std::string bytes(count, '\0');
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>('A' + i % 26);
  // Overwrites at most the first two bytes, so short counts stay in bounds: count 1 gives "M" and
  // count 0 is left empty.
  bytes.replace(0, std::min<size_t>(2, count), "MZ", std::min<size_t>(2, count));
  return bytes;
}

// One check thread lives for the whole test and is run again by each call to Check, so a test with
// several cases reuses it and its getters keep whatever the last run left.
class CheckUpdate : public WebFixture {
 protected:
  void Check() {
    // Both spies are emptied before each run so the counts and FailureMessage describe this run
    // only, not an earlier case.
    success.clear();
    failed.clear();
    RunToEnd(thread);
    // A fatal assertion inside a void helper returns only from the helper; the test body goes on,
    // and its own checks then fail too.
    ASSERT_EQ(1, success.count() + failed.count()) << "exactly one end signal";
  }
  QString FailureMessage() const { return failed.isEmpty() ? QString("<none>") : failed.first().first().toString(); }

  // The thread is declared before its spies, so it is built before they connect to it and
  // destroyed after they go.
  KxCheckUpdateThread thread{nullptr};
  QSignalSpy success{&thread, &KxCheckUpdateThread::CheckUpdateSuccess};
  QSignalSpy failed{&thread, &KxCheckUpdateThread::CheckUpdateFailed};
};

class DownloadPackage : public WebFixture {
 protected:
  // The folder the tests expect the thread to save under, rooted at the fixture's temporary
  // folder.
  fs::path Updates() const { return fs::path(folder / "user") / "RaDiza" / "Updates"; }
  // Each product code gets its own subfolder of Updates, and the package is saved there under its
  // file name.
  fs::path Folder() const { return Updates() / "KxC_STD_External"; }

  // Sets all four inputs on every call, so a case never inherits a file name, product code or
  // address from the one before.
  void Download(const std::string& path, const char* fileName = "setup.exe",
                const char* productCode = "KxC_STD_External") {
    success.clear();
    failed.clear();
    progress.clear();
    thread.SetFileName(fileName);
    thread.SetProductCode(productCode);
    thread.SetPackageUrl(fake.UrlOf(path).c_str());
    // Clears the previous result, so a null GetLocalPath after a failure shows that this run
    // stored nothing.
    thread.SetLocalPath(nullptr);
    RunToEnd(thread);
    ASSERT_EQ(1, success.count() + failed.count()) << "exactly one end signal";
  }
  QString FailureMessage() const { return failed.isEmpty() ? QString("<none>") : failed.first().first().toString(); }
  // Turns each progress emission into a (total, received) pair of doubles, taken from its first
  // two arguments.
  std::vector<std::pair<double, double>> Progress() const {
    std::vector<std::pair<double, double>> values;
    for (const auto& report : progress) values.emplace_back(report.at(0).toDouble(), report.at(1).toDouble());
    return values;
  }

  // Declared before its three spies for the same reason as in the check fixture.
  KxDownloadPackageThread thread{nullptr};
  QSignalSpy success{&thread, &KxDownloadPackageThread::DownloadPackageSuccess};
  QSignalSpy failed{&thread, &KxDownloadPackageThread::DownloadPackageFailed};
  QSignalSpy progress{&thread, &KxDownloadPackageThread::DownloadPackageProgress};
};

}  // namespace

// The no-upgrade answer lets the check end quickly; the test only looks at the single request the
// fake recorded.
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
  // The client version goes out literally with the asterisk, while the product version below is a
  // full four-part number.
  EXPECT_EQ("1.0.0.*", json["ClientVersion"].asString());
  EXPECT_TRUE(json["ClientCode"].isNull());
  EXPECT_TRUE(json["ClientName"].isNull());
  EXPECT_EQ("KxC_STD_External", json["Content"]["ProductCode"].asString());
  EXPECT_EQ("2.0.0.4", json["Content"]["ProductVersion"].asString());
  EXPECT_EQ("KxI Client", requests[0].Header("User-Agent"));
}

// The code comes back in lower case, and the thread still treats it as the upgrade answer.
TEST_F(CheckUpdate, NewerPackageIsTakenWhateverTheCaseOfTheCode) {
  fake.Script("KxC.Soft.CheckUpdate", KxFakeAnswer::Envelope(1, nullptr, PackageContent(), "kxc_soft_needupgrade"));
  Check();
  ASSERT_EQ(1, success.count()) << FailureMessage().toStdString();
  EXPECT_TRUE(thread.GetNeedUpgrade());
  EXPECT_STREQ("setup.exe", thread.GetFileName());
  EXPECT_STREQ("2.0.0.5", thread.GetLastVersion());
  // LastVersionName stays null because PackageContent leaves it out.
  EXPECT_EQ(nullptr, thread.GetLastVersionName());
  EXPECT_STREQ("http://127.0.0.1:1/setup.exe", thread.GetPackageUrl());
  EXPECT_STREQ("KxC_STD_External", thread.GetProductCode());
  EXPECT_STREQ("修复若干问题", thread.GetUpgradeInfo());
}

// The getters are preset so that clearing them is visible: the answer below still carries a full
// Content, but its code is not the upgrade one.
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

// Every case presets an upgrade result, then fails; the preset must survive each kind of failure.
TEST_F(CheckUpdate, FailuresKeepThePreviousResult) {
  // A one-second stall bound makes the silent case end long before its 30-second delay.
  env.Set("KX_TRANSFER_STALL_SECONDS", "1");
  KxFakeAnswer silent = KxFakeAnswer::Envelope(1);
  silent.delayMs = 30000;
  struct Case {
    const char* name;
    KxFakeAnswer answer;
    QString message;
  };
  const Case cases[] = {
      {"refusal", KxFakeAnswer::Envelope(0, "密钥无效"), QString::fromUtf8("密钥无效")},
      {"not JSON", KxFakeAnswer::Text(404, "Not found"), QString::fromUtf8("检查更新时发生网络错误 #1")},
      // The transfer's reason, as the catalogue tells it.
      {"dropped", KxFakeAnswer::Dropped(), QString::fromUtf8("网络传输出错: Empty reply from server")},
      {"stalled", silent,
       QString::fromUtf8("网络传输出错: Operation too slow. Less than 1 bytes/sec transferred the last 1 seconds")},
  };
  for (const auto& c : cases) {
    thread.SetNeedUpgrade(true);
    thread.SetLastVersion("2.0.0.9");
    // Each case gets a fresh service whose address goes to the thread through KX_UPDATE_API_URL;
    // the service is destroyed at the end of the iteration.
    kxtest::KxFakePrintService service;
    env.Set("KX_UPDATE_API_URL", service.BaseUrl());
    service.Script("KxC.Soft.CheckUpdate", c.answer);
    Check();
    EXPECT_EQ(1, failed.count()) << c.name;
    EXPECT_EQ(c.message, FailureMessage()) << c.name;
    EXPECT_TRUE(thread.GetNeedUpgrade()) << c.name;
    EXPECT_STREQ("2.0.0.9", thread.GetLastVersion()) << c.name;
  }
  // With the address unset, the failure is numbered #3 rather than the #1 of an answer that is not
  // JSON.
  env.Unset("KX_UPDATE_API_URL");
  Check();
  EXPECT_EQ(QString::fromUtf8("检查更新时发生网络错误 #3"), FailureMessage());
}

// 200000 bytes in ten 20000-byte pieces, 5 ms apart: the total is 0 or 200000 in every report,
// received never falls, and the last report is (200000, 200000).
TEST_F(DownloadPackage, KnownLengthReportsProgressUpToTheTotal) {
  const std::string package = Package(200000);
  KxFakeAnswer answer = KxFakeAnswer::Text(200, package, "application/octet-stream");
  answer.delivery = KxFakeAnswer::Delivery::Pieces;
  answer.pieceBytes = 20000;
  answer.pieceDelayMs = 5;
  fake.Serve("/pkg/setup.exe", answer);
  Download("/pkg/setup.exe");
  ASSERT_EQ(1, success.count()) << FailureMessage().toStdString();

  // The stored path is the product folder joined with the file name, and GetLocalPath returns that
  // same string.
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

  // The download is the last request the fake saw, so its method and headers can be read from it.
  const auto get = fake.Requests().back();
  EXPECT_EQ("GET", get.httpMethod);
  EXPECT_EQ("KxC Updater", get.Header("User-Agent"));
  EXPECT_EQ("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8", get.Header("Accept"));
  EXPECT_EQ("zh-CN,zh;q=0.8,en-US;q=0.5,en;q=0.3", get.Header("Accept-Language"));
}

// Chunked delivery announces no length, so all 15 pieces of 10000 bytes are reported with a total
// of 0.
TEST_F(DownloadPackage, UnknownLengthReportsTotalZeroWhileReceivedRises) {
  const std::string package = Package(150000);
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
  // First below last shows that more than one report came while the body was arriving.
  EXPECT_LT(reports.front().second, reports.back().second);
}

// Each case must end with a failure, a null local path and an empty product folder; fs::is_empty
// throws on a missing path, so the thread has to make the folder before it fails.
TEST_F(DownloadPackage, FailedTransfersLeaveNoPackage) {
  KxFakeAnswer cut = KxFakeAnswer::Text(200, Package(100000), "application/octet-stream");
  cut.delivery = KxFakeAnswer::Delivery::CutOff;
  // Sends 30000 of the 100000 bytes, in 10000-byte pieces, and then closes.
  cut.cutOffAfter = 30000;
  cut.pieceBytes = 10000;
  fake.Serve("/pkg/cut.exe", cut);
  // A 404 and a 500 end with the same number, whatever their body.
  fake.Serve("/pkg/missing.exe", KxFakeAnswer::Text(404, "<html>Not found</html>"));
  fake.Serve("/pkg/broken.exe", KxFakeAnswer::Text(500, "<html>Server error</html>"));
  // Without a length or chunking the end is only the connection closing:
  // the body may be cut anywhere.
  KxFakeAnswer unframed = KxFakeAnswer::Text(200, Package(100000), "application/octet-stream");
  unframed.delivery = KxFakeAnswer::Delivery::Unframed;
  unframed.pieceBytes = 10000;
  fake.Serve("/pkg/unframed.exe", unframed);
  // A page sent as 200 is not an executable.
  fake.Serve("/pkg/page.exe", KxFakeAnswer::Text(200, "<html><body>Service unavailable</body></html>"));

  const struct {
    const char* path;
    const char* message;
  } cases[] = {
      {"/pkg/cut.exe", "下载安装包失败, 未知原因 18."},    {"/pkg/missing.exe", "下载安装包失败, 未知原因 22."},
      {"/pkg/broken.exe", "下载安装包失败, 未知原因 22."}, {"/pkg/unframed.exe", "下载安装包失败, 未知原因 18."},
      {"/pkg/page.exe", "下载安装包失败, 未知原因 8."},
  };
  for (const auto& c : cases) {
    Download(c.path);
    EXPECT_EQ(1, failed.count()) << c.path;
    EXPECT_EQ(QString::fromUtf8(c.message), FailureMessage()) << c.path;
    EXPECT_EQ(nullptr, thread.GetLocalPath()) << c.path;
    EXPECT_TRUE(fs::is_empty(Folder())) << c.path;
  }

  // The service is destroyed when the block closes, so its port has no listener when the thread
  // connects.
  std::string closedUrl;
  {
    kxtest::KxFakePrintService gone;
    closedUrl = gone.UrlOf("/pkg/setup.exe");
  }
  // Only the address changes here; the file name and product code are those of the last Download
  // call.
  thread.SetPackageUrl(closedUrl.c_str());
  success.clear();
  failed.clear();
  RunToEnd(thread);
  // A refused connection has its own message, not the numbered form.
  EXPECT_EQ(QString::fromUtf8("下载安装包失败, 无法连接远程服务器."), FailureMessage());
  EXPECT_TRUE(fs::is_empty(Folder()));
}

// Nothing received for the bound (here 1 s), before or during the body,
// ends the download; a slow one that keeps moving arrives.
TEST_F(DownloadPackage, AStalledDownloadEndsAndASlowOneArrives) {
  env.Set("KX_TRANSFER_STALL_SECONDS", "1");
  // Sends nothing for 30 s, which stalls before the body starts.
  KxFakeAnswer silent = KxFakeAnswer::Text(200, Package(1000), "application/octet-stream");
  silent.delayMs = 30000;
  // Sends one 10000-byte piece, then pauses 30 s, which stalls during the body.
  KxFakeAnswer halted = KxFakeAnswer::Text(200, Package(100000), "application/octet-stream");
  halted.delivery = KxFakeAnswer::Delivery::Pieces;
  halted.pieceBytes = 10000;
  halted.pieceDelayMs = 30000;
  fake.Serve("/pkg/silent.exe", silent);
  fake.Serve("/pkg/halted.exe", halted);
  for (const char* path : {"/pkg/silent.exe", "/pkg/halted.exe"}) {
    Download(path);
    // Both stalls end with the same number.
    EXPECT_EQ(QString::fromUtf8("下载安装包失败, 未知原因 28."), FailureMessage()) << path;
    EXPECT_TRUE(fs::is_empty(Folder())) << path;
  }

  // 50 bytes in 2-byte pieces make 25 pieces; at 100 ms each that is 2.5 s, while no single gap
  // comes near the one-second bound.
  const std::string package = Package(50);
  KxFakeAnswer slow = KxFakeAnswer::Text(200, package, "application/octet-stream");
  slow.delivery = KxFakeAnswer::Delivery::Pieces;
  slow.pieceBytes = 2;
  // 2.5 s in all, past the bound; each pause a tenth of it, so a busy
  // machine that stretches a pause never makes it a stall.
  slow.pieceDelayMs = 100;
  fake.Serve("/pkg/slow.exe", slow);
  Download("/pkg/slow.exe");
  ASSERT_EQ(1, success.count()) << FailureMessage().toStdString();
  EXPECT_EQ(package, ReadBytes((Folder() / "setup.exe").string()));
}

TEST_F(DownloadPackage, OnlyAWhole2xxBodyWithinTheLimitIsAPackage) {
  // A redirect to a file URL; it fails with the same number as an HTTP error, and nothing is read
  // from the file.
  KxFakeAnswer toFile = KxFakeAnswer::Text(302, "", "text/html");
  // A file of the test's own: a redirect to it is never followed.
  WriteBytes(folder / "secret", "MZsecret");
  toFile.headers = {{"Location", "file://" + folder / "secret"}};
  // A redirect to an http address on the same fake fails in the same way, so no redirect is
  // followed, whatever its scheme.
  KxFakeAnswer withPage = KxFakeAnswer::Text(302, "<html>Moved</html>");
  withPage.headers = {{"Location", fake.UrlOf("/pkg/elsewhere.exe")}};
  // The announced length is 2^40 bytes while only 1000 are sent, so the refusal must come from the
  // announcement alone.
  KxFakeAnswer huge = KxFakeAnswer::Text(200, Package(1000), "application/octet-stream");
  huge.delivery = KxFakeAnswer::Delivery::Pieces;
  huge.announcedBytes = size_t(1) << 40;  // 1 TB
  // Chunked, with no length: 300000 bytes pass the 100000 limit while they arrive.
  KxFakeAnswer growing = KxFakeAnswer::Text(200, Package(300000), "application/octet-stream");
  growing.delivery = KxFakeAnswer::Delivery::Chunked;
  growing.pieceBytes = 20000;
  fake.Serve("/pkg/redirect.exe", toFile);
  fake.Serve("/pkg/moved.exe", withPage);
  fake.Serve("/pkg/elsewhere.exe", KxFakeAnswer::Text(200, "package"));
  fake.Serve("/pkg/huge.exe", huge);
  fake.Serve("/pkg/growing.exe", growing);
  // A 200 with an empty body is still a failure.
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
  // The same 300000 bytes succeed once the limit is 300000, so a body equal to the limit is
  // accepted.
  Download("/pkg/growing.exe");
  EXPECT_EQ(1, success.count()) << FailureMessage().toStdString();
}

// Every bad name must fail before the disk or the network is touched: the user folder is never
// created and the fake records no request.
TEST_F(DownloadPackage, NamesFromTheServerMustBePlainComponents) {
  fake.Serve("/pkg/setup.exe", KxFakeAnswer::Text(200, "package"));
  // Product-code faults give the folder message and file-name faults the file message, as the
  // table pairs them.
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
  // Download sets both names each time, so each row is judged alone.
  for (const auto& c : cases) {
    Download("/pkg/setup.exe", c.fileName, c.productCode);
    const std::string name =
        std::string(c.fileName ? c.fileName : "<null>") + " in " + (c.productCode ? c.productCode : "<null>");
    EXPECT_EQ(1, failed.count()) << name;
    EXPECT_EQ(QString::fromUtf8(c.message), FailureMessage()) << name;
    EXPECT_FALSE(fs::exists(fs::path(folder.path()) / "user")) << name << ": the disk was touched";
  }
  // Not one of the twenty rows reached the server.
  EXPECT_TRUE(fake.Requests().empty());

  // A 'needs upgrade' answer without an address fails the same way.
  thread.SetFileName("setup.exe");
  thread.SetProductCode("KxC");
  thread.SetPackageUrl(nullptr);
  failed.clear();
  RunToEnd(thread);
  // A null address gives numbered failure 3, and the user folder is still never made.
  EXPECT_EQ(QString::fromUtf8("下载安装包失败, 未知原因 3."), FailureMessage());
  EXPECT_FALSE(fs::exists(fs::path(folder.path()) / "user"));
}

// Before the second download, the old file is removed from the product folder while a subfolder
// made there survives.
TEST_F(DownloadPackage, SecondDownloadEmptiesTheFolderFirst) {
  fake.Serve("/pkg/one.exe", KxFakeAnswer::Text(200, "MZfirst", "application/octet-stream"));
  fake.Serve("/pkg/two.exe", KxFakeAnswer::Text(200, "MZsecond", "application/octet-stream"));
  Download("/pkg/one.exe", "one.exe");
  ASSERT_EQ(1, success.count()) << FailureMessage().toStdString();
  fs::create_directories(Folder() / "kept-folder");
  Download("/pkg/two.exe", "two.exe");
  ASSERT_EQ(1, success.count()) << FailureMessage().toStdString();
  EXPECT_FALSE(fs::exists(Folder() / "one.exe"));
  EXPECT_TRUE(fs::is_directory(Folder() / "kept-folder"));
  EXPECT_EQ("MZsecond", ReadBytes((Folder() / "two.exe").string()));
}

// The download folder and "Updates" are the plug-in's own: a link at either
// is removed and a folder made in its place, so the folder a link pointed to
// is never emptied nor written.
TEST_F(DownloadPackage, ALinkAtTheDownloadFolderIsRemovedNeverFollowed) {
  // One row puts the link at the product folder; the other puts it at Updates, so the user's files
  // sit where the product folder would be if the link were followed.
  fake.Serve("/pkg/setup.exe", KxFakeAnswer::Text(200, "MZpackage", "application/octet-stream"));
  const struct {
    const char* what;
    const char* link;    // under RaDiza
    const char* target;  // the user's folder it points to, under the temporary folder
    const char* files;   // where the user's files are, under the temporary folder
  } rows[] = {
      {"the product's folder", "Updates/KxC_STD_External", "mine", "mine"},
      {"Updates", "Updates", "mine", "mine/KxC_STD_External"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // std::filesystem::remove_all deletes a symlink itself, not its target, so the previous row's
    // link goes while its target stays.
    fs::remove_all(Updates());
    const fs::path mine = fs::path(folder.path()) / row.target;
    const fs::path files = fs::path(folder.path()) / row.files;
    // Removes the previous row's target folder before it is made again.
    fs::remove_all(mine);
    fs::create_directories(files);
    WriteBytes((files / "business-cards.cdr").string(), "CDR");
    WriteBytes((files / "orders.xlsx").string(), "XLSX");
    const fs::path link = Updates().parent_path() / row.link;
    fs::create_directories(link.parent_path());
    fs::create_directory_symlink(mine, link);

    Download("/pkg/setup.exe");
    ASSERT_EQ(1, success.count()) << FailureMessage().toStdString();
    EXPECT_EQ("CDR", ReadBytes((files / "business-cards.cdr").string()));
    EXPECT_EQ("XLSX", ReadBytes((files / "orders.xlsx").string()));
    // No package was written through the link.
    EXPECT_FALSE(fs::exists(files / "setup.exe"));
    // symlink_status does not follow links, so a link left in place would show as a symlink, not a
    // directory.
    EXPECT_EQ(fs::symlink_status(Updates()).type(), fs::file_type::directory);
    EXPECT_EQ(fs::symlink_status(Folder()).type(), fs::file_type::directory);
    EXPECT_EQ("MZpackage", ReadBytes((Folder() / "setup.exe").string()));
  }
}

// With an empty app-data setting the folder cannot be found; no request goes out, so the folder is
// worked out before any transfer.
TEST_F(DownloadPackage, UnresolvableFolderFailsWithoutWriting) {
  env.Set("KX_USER_APPDATA", "");
  fake.Serve("/pkg/setup.exe", KxFakeAnswer::Text(200, "package"));
  Download("/pkg/setup.exe");
  EXPECT_EQ(QString::fromUtf8("下载安装包失败, 原因无法创建临时目录."), FailureMessage());
  EXPECT_TRUE(fake.Requests().empty());
}

// The owner going away mid-transfer asks the worker to stop: it gives up by
// itself and ends its run with the abort (libcurl's 42) as its reason. One
// that did not would be terminated after the bounded wait, its run never
// ending, so no end signal would come.
TEST_F(DownloadPackage, DestroyingTheOwnerMidTransferStopsIt) {
  // 1000000 bytes in 1000-byte pieces 200 ms apart: 1000 pieces, about 200 s.
  KxFakeAnswer slow = KxFakeAnswer::Text(200, Package(1000000), "application/octet-stream");
  slow.delivery = KxFakeAnswer::Delivery::Pieces;
  slow.pieceBytes = 1000;
  slow.pieceDelayMs = 200;  // some 200 s in all: still moving when the owner goes
  fake.Serve("/pkg/slow.exe", slow);
  // The download is a Qt child of owner, so deleting owner deletes the thread.
  auto* owner = new QObject();
  auto* download = new KxDownloadPackageThread(owner);
  QSignalSpy ended(download, &KxDownloadPackageThread::DownloadPackageFailed);
  download->SetFileName("slow.exe");
  download->SetProductCode("KxC");
  download->SetPackageUrl(fake.UrlOf("/pkg/slow.exe").c_str());
  download->start();
  // Waiting for the request makes sure the transfer is under way before the owner goes.
  ASSERT_TRUE(fake.WaitForRequests(1));
  delete owner;
  // The count is read as soon as delete returns, with no event loop run in between, so the failure
  // signal must have come before the destruction finished.
  ASSERT_EQ(1, ended.count()) << "the download's run did not end by itself";
  EXPECT_EQ(QString::fromUtf8("下载安装包失败, 未知原因 42."), ended.first().first().toString());
  // The product code here is "KxC", so the path is checked under that folder.
  EXPECT_FALSE(fs::exists(Updates() / "KxC" / "slow.exe"));  // a stopped download leaves nothing
}

// Same as the download case, but the check stops with the transfer error text, not a number.
TEST_F(CheckUpdate, DestroyingTheOwnerDuringASlowCheckStopsIt) {
  KxFakeAnswer slow = KxFakeAnswer::Envelope(1);
  slow.held = true;  // no answer while the test runs
  fake.Script("KxC.Soft.CheckUpdate", slow);
  auto* owner = new QObject();
  auto* check = new KxCheckUpdateThread(owner);
  QSignalSpy ended(check, &KxCheckUpdateThread::CheckUpdateFailed);
  check->start();
  ASSERT_TRUE(fake.WaitForRequests(1));
  delete owner;
  ASSERT_EQ(1, ended.count()) << "the check's run did not end by itself";
  EXPECT_EQ(QString::fromUtf8("网络传输出错: Callback aborted"), ended.first().first().toString());
}
