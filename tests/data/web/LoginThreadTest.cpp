// Every login path against the fake print service, what each request
// carries, and how failures are reported.
#include "WebFixture.h"

#include "KxIClient.h"
#include "KxLoginThread.h"
#include "KxSystemFacts.h"
#include "KxUser.h"
#include "kxplatform/Clock.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <regex>

using kxtest::KxFakeAnswer;
using KxUI::Threads::KxLoginThread;

namespace {

// Builds a JSON object from name/value pairs in the given order; a name given twice keeps its last
// value, because each assignment overwrites the earlier one.
Json::Value Object(std::initializer_list<std::pair<const char*, Json::Value>> members) {
  Json::Value value(Json::objectValue);
  for (const auto& member : members) value[member.first] = member.second;
  return value;
}

// Nests one web user, with the given id and a ParentId_Guid of "0", at
// lt_WebSiteInfo[0].lt_WebUser[0]. The distributor tests expect that id to replace the user ID the
// login returned.
Json::Value WebUsers(const char* id) {
  Json::Value user = Object({{"WebUserId_Guid", id}, {"ParentId_Guid", "0"}});
  Json::Value site;
  site["lt_WebUser"].append(user);
  Json::Value content;
  content["lt_WebSiteInfo"].append(site);
  return content;
}

// Each test gets one login thread with no owner, plus a spy on each of its two end signals. The
// spies are declared after the thread, so they connect after it is built and are destroyed before
// it is.
class LoginThread : public WebFixture {
 protected:
  // Sets the credentials and runs the thread to the end. It then requires exactly one end signal,
  // so a run that emits both signals or neither fails here. The ASSERT only leaves this helper, so
  // callers go on to their own checks.
  void Login(const char* name, const char* password) {
    thread.SetUserName(name);
    thread.SetPassword(password);
    RunToEnd(thread);
    ASSERT_EQ(1, success.count() + failed.count()) << "exactly one end signal";
  }
  QString FailureMessage() const { return failed.isEmpty() ? QString("<none>") : failed.first().first().toString(); }
  // Lists the API method of every request the fake recorded, in arrival order, so a test can
  // compare the whole call sequence at once.
  std::vector<std::string> Methods() const {
    std::vector<std::string> methods;
    for (const auto& request : fake.Requests()) methods.push_back(request.apiMethod);
    return methods;
  }
  // Scripts a successful Login answer, status 1, with the user GUID and user type as strings. The
  // tests expect a usertype of "2" to come back as UserType 2.
  void ScriptLogin(const char* guid, const char* userType) {
    fake.Script("lorvantix.Login",
                KxFakeAnswer::Envelope(1, nullptr, Object({{"user_guid", guid}, {"usertype", userType}})));
  }
  // Scripts a successful KxcUserInfo answer. The information test expects these four texts to
  // appear as the user's login name, level, company and site.
  void ScriptUserInfo() {
    fake.Script("lorvantix.KxcUserInfo", KxFakeAnswer::Envelope(1, nullptr,
                                                                Object({{"Loginname_varchar", "li.si"},
                                                                        {"LevelName_varchar", "金牌"},
                                                                        {"CompanyName_varchar", "李四印务"},
                                                                        {"WebSiteId_Guid", "site-9"}})));
  }

  KxLoginThread thread{nullptr};
  QSignalSpy success{&thread, &KxLoginThread::LoginSuccess};
  QSignalSpy failed{&thread, &KxLoginThread::LoginFailed};
};

}  // namespace

// The OS version "6.1.1" is read as major 6, minor 1, product type 1, which the name table maps to
// "Windows 7". The x64 architecture adds " (64)", giving "Windows 7 (64)".
TEST_F(LoginThread, LoginRequestCarriesTheEnvelopeAndTheMachine) {
  env.Set("KX_OS_VERSION", "6.1.1");
  env.Set("KX_NATIVE_ARCH", "x64");
  env.Set("KX_APP_KEY", "configured-app-key");
  ScriptLogin("u-1", "2");
  ScriptUserInfo();
  Login("张三", "  pass word ");
  ASSERT_EQ(1, success.count()) << FailureMessage().toStdString();

  const auto login = fake.RequestsFor("lorvantix.Login");
  ASSERT_EQ(1u, login.size());
  const Json::Value& json = login[0].json;
  EXPECT_EQ("/api/index.html", login[0].path);
  EXPECT_EQ("configured-app-key", json["Key"].asString());
  EXPECT_EQ("1.0", json["ApiVersion"].asString());
  EXPECT_EQ("1.0.0.*", json["ClientVersion"].asString());
  EXPECT_EQ("KxC_STD_External", json["ClientCode"].asString());
  EXPECT_EQ("Fennick", json["ClientName"].asString());
  EXPECT_EQ("张三", json["Content"]["username"].asString());
  EXPECT_EQ("  pass word ", json["Content"]["password"].asString());  // as typed
  EXPECT_EQ("Windows 7 (64)", json["Content"]["systems"].asString());
  // The machine's real address is not fixed, so the check accepts either an empty string or six
  // uppercase hex pairs joined by colons.
  EXPECT_TRUE(std::regex_match(json["Content"]["mac"].asString(), std::regex("(|([0-9A-F]{2}:){5}[0-9A-F]{2})")))
      << json["Content"]["mac"].asString();
  // With usertype "2" the run goes straight from Login to KxcUserInfo. The tests with types "0"
  // and "1" also call KxcSeversUserInfo.
  EXPECT_EQ((std::vector<std::string>{"lorvantix.Login", "lorvantix.KxcUserInfo"}), Methods());
}

TEST_F(LoginThread, AccountWithInformationTakesItsNamesAndSite) {
  ScriptLogin("u-1", "2");
  ScriptUserInfo();
  // The local clock is pinned before the run and released after it, so the recorded login time
  // must equal this exact instant.
  const QDateTime now(QDate(2024, 6, 1), QTime(9, 30, 15));
  kx::test::SetLocalTime(now);
  Login("lisi", "pw");
  kx::test::ClearLocalTime();
  ASSERT_EQ(1, success.count()) << FailureMessage().toStdString();
  const auto* user = thread.GetUser();
  EXPECT_EQ(now, user->GetLoginTime());
  EXPECT_EQ("u-1", user->GetUserID());
  EXPECT_EQ(2, user->UserType);
  EXPECT_EQ("li.si", user->GetUserName());
  EXPECT_EQ("金牌", user->GetLevelName());
  EXPECT_EQ("李四印务", user->GetCompanyName());
  EXPECT_EQ("site-9", user->GetWebSiteIDGuid());
  // The information request uses the GUID from the login answer as its uid.
  EXPECT_EQ("u-1", fake.RequestsFor("lorvantix.KxcUserInfo").at(0).json["Content"]["uid"].asString());
}

// Type "1" is checked with KxcSeversUserInfo, which carries the uid and the distributor key. A
// true IsDistributor_Bit leads to GetCustomList, and its web user "web-7" then becomes the uid of
// KxcUserInfo and the user ID. The user type stays 1.
TEST_F(LoginThread, DistributorLogsInAsItsWebUser) {
  env.Set("KX_DISTRIBUTOR_KEY", "DIST-KEY");
  ScriptLogin("dist-1", "1");
  fake.Script("lorvantix.KxcSeversUserInfo", KxFakeAnswer::Envelope(1, nullptr, Object({{"IsDistributor_Bit", true}})));
  fake.Script("lorvantix.GetCustomList", KxFakeAnswer::Envelope(1, nullptr, WebUsers("web-7")));
  ScriptUserInfo();
  Login("dist", "pw");
  ASSERT_EQ(1, success.count()) << FailureMessage().toStdString();
  EXPECT_EQ((std::vector<std::string>{"lorvantix.Login", "lorvantix.KxcSeversUserInfo", "lorvantix.GetCustomList",
                                      "lorvantix.KxcUserInfo"}),
            Methods());
  const auto severs = fake.RequestsFor("lorvantix.KxcSeversUserInfo").at(0).json["Content"];
  EXPECT_EQ("dist-1", severs["uid"].asString());
  EXPECT_EQ("DIST-KEY", severs["key"].asString());
  EXPECT_EQ("dist-1", fake.RequestsFor("lorvantix.GetCustomList").at(0).json["Content"]["uid"].asString());
  EXPECT_EQ("web-7", fake.RequestsFor("lorvantix.KxcUserInfo").at(0).json["Content"]["uid"].asString());
  EXPECT_EQ("web-7", thread.GetUser()->GetUserID());
  EXPECT_EQ(1, thread.GetUser()->UserType);
  EXPECT_EQ("li.si", thread.GetUser()->GetUserName());
}

// An integer 1 in IsDistributor_Bit counts as true, like the boolean above. A custom list with no
// web user ends the run with this message, before any information request is made.
TEST_F(LoginThread, DistributorWithoutWebUserIsRefused) {
  ScriptLogin("dist-1", "1");
  fake.Script("lorvantix.KxcSeversUserInfo", KxFakeAnswer::Envelope(1, nullptr, Object({{"IsDistributor_Bit", 1}})));
  fake.Script("lorvantix.GetCustomList", KxFakeAnswer::Envelope(1, nullptr, Json::Value(Json::objectValue)));
  Login("dist", "pw");
  EXPECT_EQ(QString::fromUtf8("登录账号不存在"), FailureMessage());
  EXPECT_TRUE(fake.RequestsFor("lorvantix.KxcUserInfo").empty());
}

// A non-distributor of type "0" gets no information request. The typed name becomes both the user
// name and the company name, and the login time stays invalid. That is exactly two requests in
// all.
TEST_F(LoginThread, PlainUserKeepsTheTypedName) {
  ScriptLogin("plain-1", "0");
  fake.Script("lorvantix.KxcSeversUserInfo",
              KxFakeAnswer::Envelope(1, nullptr, Object({{"IsDistributor_Bit", false}})));
  Login("王五", "pw");
  ASSERT_EQ(1, success.count()) << FailureMessage().toStdString();
  EXPECT_EQ(QString::fromUtf8("王五"), thread.GetUser()->GetUserName());
  EXPECT_EQ(QString::fromUtf8("王五"), thread.GetUser()->GetCompanyName());
  EXPECT_EQ("plain-1", thread.GetUser()->GetUserID());
  EXPECT_EQ(0, thread.GetUser()->UserType);
  EXPECT_FALSE(thread.GetUser()->GetLoginTime().isValid());
  EXPECT_EQ(2u, fake.Requests().size());
}

// With no server configured, the built-in internal pair, in uppercase, still logs in. So the name
// and password are compared ignoring case, and the user gets fixed fields without any request.
TEST_F(LoginThread, InternalAccountNeedsNoServer) {
  env.Unset("KX_PRODUCT_API_URL");
  Login("QAGMXC", "QUIBLY");
  ASSERT_EQ(1, success.count());
  const auto* user = thread.GetUser();
  EXPECT_EQ("0", user->GetUserID());
  EXPECT_EQ("_RaDiza", user->GetUserName());
  EXPECT_EQ("qagmxc", user->GetCompanyName());
  EXPECT_EQ("0", user->GetAreaID());
  EXPECT_EQ(0, user->UserType);
  EXPECT_TRUE(fake.Requests().empty());
}

// Once an internal user is configured, the built-in pair is sent to the server like any other
// account: one request, then failure. "OPS"/"secret" then matches the configured "ops"/"Secret"
// ignoring case, and the configured name becomes the company name.
TEST_F(LoginThread, InternalAccountComesFromTheSettings) {
  env.Set("KX_INTERNAL_USER", "ops");
  env.Set("KX_INTERNAL_PASSWORD", "Secret");
  Login("qagmxc", "quibly");  // the built-in pair no longer applies
  EXPECT_EQ(1, failed.count());
  EXPECT_EQ(1u, fake.Requests().size());

  success.clear();
  failed.clear();
  Login("OPS", "secret");
  EXPECT_EQ(1, success.count());
  EXPECT_EQ("ops", thread.GetUser()->GetCompanyName());
}

// A status 0 with text passes that text on, and a status 2 without text gives an empty message. A
// non-JSON body gives network error #1. Members of the wrong JSON types also give an empty
// message. With no server at all, the code is #3.
TEST_F(LoginThread, FailuresCarryTheServersMessageOrTheNetworkCode) {
  struct Case {
    const char* name;
    KxFakeAnswer answer;
    QString message;
  };
  const Case cases[] = {
      {"refusal", KxFakeAnswer::Envelope(0, "用户名或密码错误"), QString::fromUtf8("用户名或密码错误")},
      {"refusal without text", KxFakeAnswer::Envelope(2), QString()},
      {"not JSON", KxFakeAnswer::Text(502, "Bad gateway"), QString::fromUtf8("登录时发生网络错误 #1")},
      {"hostile shape", KxFakeAnswer::Json(R"({"Status":[1],"Message":{"a":1}})"), QString()},
  };
  for (const auto& c : cases) {
    success.clear();
    failed.clear();
    // A new fake per case keeps one case's script from answering the next, and the environment is
    // pointed at it before the run.
    kxtest::KxFakePrintService service;
    env.Set("KX_PRODUCT_API_URL", service.BaseUrl());
    service.Script("lorvantix.Login", c.answer);
    Login("u", "p");
    EXPECT_EQ(1, failed.count()) << c.name;
    EXPECT_EQ(c.message, FailureMessage()) << c.name;
  }

  success.clear();
  failed.clear();
  env.Unset("KX_PRODUCT_API_URL");  // no server configured
  Login("u", "p");
  EXPECT_EQ(QString::fromUtf8("登录时发生网络错误 #3"), FailureMessage());
}

// A transfer that breaks off says why, as the catalogue does, instead of
// leaving the error line empty.
TEST_F(LoginThread, BrokenTransfersSayWhy) {
  // A one-second stall bound lets the silent case, delayed 30000 ms, fail quickly instead of
  // waiting out the default.
  env.Set("KX_TRANSFER_STALL_SECONDS", "1");
  KxFakeAnswer cut = KxFakeAnswer::Envelope(0, "没有说完的拒绝");
  cut.delivery = KxFakeAnswer::Delivery::CutOff;
  // The connection closes after 10 bytes of the envelope, so the answer arrives incomplete.
  cut.cutOffAfter = 10;
  // The unterminated body announces kMaxAnswerBytes + 1 bytes and is sent in pieces of 1 << 20 =
  // 1048576 bytes. The expected message names the size limit and the HTTP status 200.
  KxFakeAnswer oversized = KxFakeAnswer::Json(R"({"Status":0,"Message":")" + std::string(4096, 'a'));
  oversized.delivery = KxFakeAnswer::Delivery::Pieces;
  oversized.pieceBytes = 1 << 20;
  oversized.announcedBytes = KxI::KxIClient::kMaxAnswerBytes + 1;
  KxFakeAnswer silent = KxFakeAnswer::Envelope(1);
  silent.delayMs = 30000;
  const struct {
    const char* name;
    KxFakeAnswer answer;
    const char* reason;
  } cases[] = {
      {"dropped", KxFakeAnswer::Dropped(), "Empty reply from server"},
      {"cut short", cut, "transfer closed with"},
      {"oversized", oversized, "应答超过32 MB的上限 (HTTP 200)"},
      {"stalled", silent, "Operation too slow"},
  };
  for (const auto& c : cases) {
    success.clear();
    failed.clear();
    fake.Script("lorvantix.Login", c.answer);
    Login("u", "p");
    EXPECT_EQ(1, failed.count()) << c.name;
    const QString message = FailureMessage();
    // Every broken transfer shares one message prefix, followed by a reason describing the break.
    EXPECT_TRUE(message.startsWith(QString::fromUtf8("网络传输出错: "))) << c.name << ": " << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason))) << c.name << ": " << message.toStdString();
  }
}

// Login succeeds, then a non-JSON KxcSeversUserInfo answer fails with #1, so only two requests are
// made. The user ID set from the login answer is kept.
TEST_F(LoginThread, FailureInALaterCallStopsTheSequence) {
  ScriptLogin("u-1", "0");
  fake.Script("lorvantix.KxcSeversUserInfo", KxFakeAnswer::Text(200, "not json"));
  Login("u", "p");
  EXPECT_EQ(QString::fromUtf8("登录时发生网络错误 #1"), FailureMessage());
  EXPECT_EQ("u-1", thread.GetUser()->GetUserID());  // what the login set stays
  EXPECT_EQ(2u, fake.Requests().size());
}

// The owner going away asks a login that waits on the service to stop: it
// gives up by itself and ends its run with the abort as its reason. One
// that did not would be terminated after the bounded wait, its run never
// ending, so no end signal would come.
TEST_F(LoginThread, DestroyingTheOwnerDuringASlowLoginStopsIt) {
  KxFakeAnswer slow = KxFakeAnswer::Envelope(1);
  // The held answer lets the login stay blocked in its request while the owner is destroyed.
  slow.held = true;  // no answer while the test runs
  fake.Script("lorvantix.Login", slow);
  auto* owner = new QObject();
  auto* login = new KxLoginThread(owner);
  QSignalSpy ended(login, &KxLoginThread::LoginFailed);
  login->SetUserName("u");
  login->SetPassword("p");
  login->start();
  // Waiting for the request ensures the deletion happens while the transfer is outstanding, not
  // before it starts.
  ASSERT_TRUE(fake.WaitForRequests(1));
  // Under Qt ownership, deleting the owner deletes the login as its child. The count is checked
  // right after, with no wait, so the failure must be emitted before this delete returns.
  delete owner;
  ASSERT_EQ(1, ended.count()) << "the login's run did not end by itself";
  EXPECT_EQ(QString::fromUtf8("网络传输出错: Callback aborted"), ended.first().first().toString());
}

// Each row gives the major and minor version, the product type and the R2 flag. Type 1 selects the
// client name, and other types select the server name where one exists. Versions 6.4 and 4.0, and
// a missing version, are unknown.
TEST(LoginSystemName, WindowsVersionsAreNamedByTheTable) {
  using KxUI::Threads::KxOsVersion;
  const struct {
    unsigned major, minor, type;
    bool r2;
    const char* name;
  } cases[] = {
      {5, 0, 1, false, "Windows 2000"},
      {5, 0, 3, false, "Windows 2000"},
      {5, 1, 1, false, "Windows XP"},
      {5, 2, 1, false, "Windows Server 2003"},
      {5, 2, 3, true, "Windows Server 2003 R2"},
      {6, 0, 1, false, "Windows Vista"},
      {6, 0, 3, false, "Windows Server 2008"},
      {6, 1, 1, false, "Windows 7"},
      {6, 1, 2, false, "Windows Server 2008 R2"},
      {6, 2, 1, false, "Windows 8"},
      {6, 2, 3, false, "Windows Server 2012"},
      {6, 3, 1, false, "Windows 8.1"},
      {6, 3, 3, false, "Windows Server 2012 R2"},
      {10, 0, 1, false, "Windows 10"},
      {10, 0, 3, false, "Windows Server 2016 Technical Preview"},
      {6, 4, 1, false, "Unknown System"},
      {4, 0, 1, false, "Unknown System"},
  };
  for (const auto& c : cases) {
    KxOsVersion version;
    version.major = c.major;
    version.minor = c.minor;
    version.productType = c.type;
    version.serverR2 = c.r2;
    EXPECT_STREQ(c.name, KxUI::Threads::KxWindowsSystemName(version)) << c.major << "." << c.minor << "/" << c.type;
  }
  EXPECT_STREQ("Unknown System", KxUI::Threads::KxWindowsSystemName(std::nullopt));
}

TEST(LoginSystemName, MachineFactsComeFromSettings) {
  kxtest::KxScopedEnvironment env;
  env.Set("KX_OS_VERSION", "5.2.3.1");
  env.Set("KX_NATIVE_ARCH", "x86");
  env.Set("KX_MAC_ADDRESS", "0A:1B:2C:3D:4E:5F");
  EXPECT_EQ("Windows Server 2003 R2 (32)", KxLoginThread::GetSystems());
  // The buffer takes its size from the class and starts zeroed, so an address that was never
  // written reads as empty.
  char mac[KxLoginThread::kMacBufferSize] = {};
  KxLoginThread::GetMacAddress(mac);
  EXPECT_STREQ("0A:1B:2C:3D:4E:5F", mac);
  for (const char* malformed : {"", "6", "6.x", "6.1.1.1.1", "99999999.1"}) {
    env.Set("KX_OS_VERSION", malformed);
    EXPECT_STREQ("Unknown System", KxLoginThread::GetSystemName()) << malformed;
  }
}

// The receiver belongs to the test thread, so the connection is queued. processEvents delivers it
// there, and the lambda records which thread ran it.
TEST_F(LoginThread, OwnerOnTheUiThreadReceivesTheEndQueued) {
  QObject receiver;
  QThread* deliveredOn = nullptr;
  QObject::connect(&thread, &KxLoginThread::LoginSuccess, &receiver, [&] { deliveredOn = QThread::currentThread(); });
  thread.SetUserName("qagmxc");
  thread.SetPassword("quibly");
  thread.start();
  // A spy's wait() only sees emissions after it starts; a fast run ends before that.
  ASSERT_TRUE(thread.wait(kxtest::kPatienceMs));
  QCoreApplication::processEvents();
  EXPECT_EQ(QThread::currentThread(), deliveredOn);
}

// For each of five fields, a text of exactly kMaxStoredTextBytes logs in, and one byte more fails
// with network error #1. The login GUID goes in the login answer and the other fields in the
// information answer.
TEST_F(LoginThread, OverlongTextsOfTheAnswerAreRefused) {
  const std::string atLimit(KxLoginThread::kMaxStoredTextBytes, 'n');
  const std::string pastLimit = atLimit + "n";
  const char* const fields[] = {"user_guid", "Loginname_varchar", "LevelName_varchar", "CompanyName_varchar",
                                "WebSiteId_Guid"};
  for (const char* field : fields) {
    for (const std::string* text : {&atLimit, &pastLimit}) {
      Json::Value login = Object({{"user_guid", "u-1"}, {"usertype", "2"}});
      Json::Value info = Object({{"Loginname_varchar", "li.si"},
                                 {"LevelName_varchar", "金牌"},
                                 {"CompanyName_varchar", "李四印务"},
                                 {"WebSiteId_Guid", "site-9"}});
      (std::string(field) == "user_guid" ? login : info)[field] = *text;
      kxtest::KxFakePrintService service;
      env.Set("KX_PRODUCT_API_URL", service.BaseUrl());
      service.Script("lorvantix.Login", KxFakeAnswer::Envelope(1, nullptr, login));
      service.Script("lorvantix.KxcUserInfo", KxFakeAnswer::Envelope(1, nullptr, info));
      success.clear();
      failed.clear();
      Login("lisi", "pw");
      if (text == &atLimit) {
        EXPECT_EQ(1, success.count()) << field;
      } else {
        EXPECT_EQ(1, failed.count()) << field;
        EXPECT_EQ(QString::fromUtf8("登录时发生网络错误 #1"), FailureMessage()) << field;
      }
    }
  }
}
