// The web-API envelope, its contents and the answers of the login and update
// methods, read from JSON as the client hands them over.
#include "KxIWebGetCustom.h"
#include "KxIWebLogin.h"
#include "KxIWebSeversUserInfo.h"
#include "KxIWebUserInfo.h"
#include "KxISoftCheckUpdate.h"
#include "KxJsonHook.h"
#include "kxplatform/Clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

using namespace KxI;
using namespace KxI::Web;
using namespace KxI::Soft;

namespace {

// A parse failure is reported, but the value is still returned, null, so the caller goes on.
Json::Value Parse(const std::string& text) {
  KxJsonReader reader;
  Json::Value value;
  EXPECT_TRUE(reader.parse(text, value)) << text;
  return value;
}

// Feeds the parsed value to FromJson, as the client does with an answer.
void ReadInto(KxIObject& object, const std::string& text) {
  const Json::Value value = Parse(text);
  object.FromJson(&value);
}

// Writes compact JSON with members in name order and a trailing newline, as the last test expects.
std::string Write(const KxIObject& object) {
  Json::Value value;
  object.ToJson(&value);
  return KxJsonWriter().write(value);
}

}  // namespace

// A fresh request writes all seven members as null; only Timestamp has a value.
TEST(WebEnvelope, RequestWritesEveryMemberNullsIncluded) {
  KxIWebLoginRequest request;
  Json::Value json;
  request.ToJson(&json);
  for (const char* name : {"Key", "Method", "ApiVersion", "ClientVersion", "ClientName", "ClientCode", "Content"}) {
    ASSERT_TRUE(json.isMember(name)) << name;
    EXPECT_TRUE(json[name].isNull()) << name;
  }
  EXPECT_TRUE(std::regex_match(json["Timestamp"].asString(), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));

  KxIWebLoginRequestContent content;
  content.SetUserName("张三");
  request.SetContent(&content);
  // SetContent took a clone, so this later change is not in the written request.
  content.SetUserName("changed after");  // the request keeps its own clone
  request.SetKey("k");
  const std::string text = Write(request);
  EXPECT_NE(std::string::npos,
            text.find("\"Content\":{\"mac\":null,\"password\":null,\"systems\":null,\"username\":\"张三\"}"))
      << text;
  EXPECT_NE(std::string::npos, text.find("\"Key\":\"k\""));
}

// The same request object yields two timestamps, so the clock is read at each ToJson, not once
// when the request is built.
TEST(WebEnvelope, TimestampIsTheLocalClockWhenTheRequestIsWritten) {
  KxIWebLoginRequest request;
  kx::test::SetLocalTime(QDateTime(QDate(2016, 3, 1), QTime(14, 5, 9)));
  Json::Value first;
  request.ToJson(&first);
  kx::test::SetLocalTime(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)));
  Json::Value second;
  request.ToJson(&second);
  // The fake clock is cleared before the checks, so a failing check cannot leave it set.
  kx::test::ClearLocalTime();
  EXPECT_EQ("2016-03-01 14:05:09", first["Timestamp"].asString());
  EXPECT_EQ("2024-12-31 23:59:59", second["Timestamp"].asString());
}

// Members missing from the JSON read back as null: ClientName and password here.
TEST(WebEnvelope, RequestReadsBackWhatItWrites) {
  KxIWebLoginRequest request;
  ReadInto(request, R"({"Key":"k","Method":"m","ClientCode":"c","Content":{"username":"u","mac":"m"}})");
  EXPECT_STREQ("k", request.GetKey());
  EXPECT_STREQ("c", request.GetClientCode());
  EXPECT_EQ(nullptr, request.GetClientName());
  const auto* content = dynamic_cast<const KxIWebLoginRequestContent*>(request.GetContent());
  ASSERT_NE(nullptr, content);
  EXPECT_STREQ("u", content->GetUserName());
  EXPECT_EQ(nullptr, content->GetPassword());
}

// Status and usertype arrive as strings and are still read as the numbers 1 and 2.
TEST(WebEnvelope, ResponseKeepsContentOnlyForStatusOne) {
  KxIWebLoginResponse response;
  ReadInto(response, R"({"Status":"1","Content":{"user_guid":"g-1","usertype":"2"}})");
  EXPECT_EQ(1, response.GetStatus());
  EXPECT_EQ(nullptr, response.GetMessage());
  const auto* content = dynamic_cast<const KxIWebLoginResponseContent*>(response.GetContent());
  ASSERT_NE(nullptr, content);  // a clone: usertype went out as text and came back
  EXPECT_STREQ("g-1", content->GetUserGuid());
  EXPECT_EQ(2, content->GetUserType());

  // A refusal sets the message but leaves the previous content in place.
  ReadInto(response, R"({"Status":0,"Message":"拒绝","Content":{"user_guid":"other"}})");
  EXPECT_STREQ("拒绝", response.GetMessage());
  ASSERT_NE(nullptr, response.GetContent());  // untouched by a refusal
  EXPECT_STREQ("g-1", dynamic_cast<const KxIWebLoginResponseContent*>(response.GetContent())->GetUserGuid());

  // Status 1 with a null Content clears the kept content.
  ReadInto(response, R"({"Status":1,"Content":null})");
  EXPECT_EQ(nullptr, response.GetContent());

  // A null value resets the status to 0.
  response.FromJson(nullptr);
  EXPECT_EQ(0, response.GetStatus());
}

// Arrays, strings and members of the wrong shape are fed to all five response types; none may
// throw, and the id buffer must stay empty.
TEST(WebEnvelope, HostileAnswersAreReadWithoutExceptions) {
  const char* answers[] = {
      R"([1,2,3])",
      R"("text")",
      R"({"Status":1,"Content":"not an object","Message":["a"],"Code":{"x":1}})",
      R"({"Status":1,"Content":[{"user_guid":"g"}]})",
      R"({"Status":1,"Content":{"user_guid":{"deep":[1]},"usertype":[2],"IsDistributor_Bit":"yes"}})",
      R"({"Status":1,"Content":{"lt_WebSiteInfo":{"lt_WebUser":1}}})",
      R"({"Status":1,"Content":{"lt_WebSiteInfo":[1,"x",{"lt_WebUser":"y"},{"lt_WebUser":[null,7,{"ParentId_Guid":[]}]}]}})",
  };
  for (const char* text : answers) {
    const Json::Value value = Parse(text);
    KxIWebLoginResponse login;
    KxIWebUserInfoResponse info;
    KxIWebSeversUserInfoResponse severs;
    KxISoftCheckUpdateResponse update;
    KxIWebGetCustomResponse custom;
    // The zeroed buffer is where the custom response writes an id it finds, so it stays "" unless
    // one is taken.
    char buffer[KxIWebGetCustomResponseContent::kTargetSize] = {};
    custom.SetTarget(buffer);
    EXPECT_NO_THROW({
      login.FromJson(&value);
      info.FromJson(&value);
      severs.FromJson(&value);
      update.FromJson(&value);
      custom.FromJson(&value);
    }) << text;
    EXPECT_STREQ("", buffer) << text;
  }
}

// As the table shows, JSON true, 1 and the string "false" all count as distributor, while false, 0
// and null do not.
TEST(WebEnvelope, DistributorFlagAndUserInformationAreRead) {
  const struct {
    const char* flag;
    bool distributor;
  } cases[] = {
      {"true", true}, {"\"false\"", true}, {"false", false}, {"0", false}, {"1", true}, {"null", false},
  };
  for (const auto& c : cases) {
    KxIWebSeversUserInfoResponse response;
    ReadInto(response, std::string(R"({"Status":1,"Content":{"IsDistributor_Bit":)") + c.flag + "}}");
    const auto* content = dynamic_cast<const KxIWebSeversUserInfoResponseContent*>(response.GetContent());
    ASSERT_NE(nullptr, content) << c.flag;
    EXPECT_EQ(c.distributor, content->GetIsDistributor()) << c.flag;
  }

  // A member given as null and one left out both read back as null.
  KxIWebUserInfoResponse info;
  ReadInto(info,
           R"({"Status":1,"Content":{"Loginname_varchar":"li","CompanyName_varchar":"公司","WebSiteId_Guid":null}})");
  const auto* content = dynamic_cast<const KxIWebUserInfoResponseContent*>(info.GetContent());
  ASSERT_NE(nullptr, content);
  EXPECT_STREQ("li", content->GetLoginName());
  EXPECT_STREQ("公司", content->GetCompanyName());
  EXPECT_EQ(nullptr, content->GetLevelName());
  EXPECT_EQ(nullptr, content->GetWebSiteId());
}

// The id taken is that of the first top-level user, one whose ParentId_Guid is absent, null or
// "0", in the last site that has one; a later site overrides an earlier one.
TEST(WebEnvelope, WebUserListPicksTheLastSitesFirstTopLevelUser) {
  const std::string longId(100, 'x');
  const struct {
    const char* name;
    std::string content;
    const char* expected;
  } cases[] = {
      {"two sites: the second wins",
       R"({"lt_WebSiteInfo":[{"lt_WebUser":[{"WebUserId_Guid":"a"}]},{"lt_WebUser":[{"WebUserId_Guid":"b","ParentId_Guid":"0"}]}]})",
       "b"},
      {"a child is skipped, a later top-level user not considered",
       R"({"lt_WebSiteInfo":[{"lt_WebUser":[{"WebUserId_Guid":"c","ParentId_Guid":"p"},{"WebUserId_Guid":"d","ParentId_Guid":null},{"WebUserId_Guid":"e"}]}]})",
       "d"},
      {"a top-level user without an id stops its site",
       R"({"lt_WebSiteInfo":[{"lt_WebUser":[{"ParentId_Guid":"0"},{"WebUserId_Guid":"f"}]}]})", "keep"},
      {"no sites", R"({"other":1})", "keep"},
      {"an id that does not fit the buffer is not taken",
       R"({"lt_WebSiteInfo":[{"lt_WebUser":[{"WebUserId_Guid":")" + longId + R"("}]}]})", "keep"},
  };
  for (const auto& c : cases) {
    // The buffer starts as "keep", so a case that takes no id leaves it visibly unchanged.
    char buffer[KxIWebGetCustomResponseContent::kTargetSize] = "keep";
    KxIWebGetCustomResponse response;
    response.SetTarget(buffer);
    ReadInto(response, R"({"Status":1,"Content":)" + c.content + "}");
    EXPECT_STREQ(c.expected, buffer) << c.name;
    // The id goes only into the buffer; the response keeps no content in any case.
    EXPECT_EQ(nullptr, response.GetContent()) << c.name;
  }
}

// LastVersionName is not in the answer, so it reads back as null, while the five texts given are
// kept.
TEST(WebEnvelope, UpdateAnswerContentClonesAllSixTexts) {
  KxISoftCheckUpdateResponse response;
  ReadInto(response, R"({"Status":1,"Code":"kxc_soft_needupgrade","Content":{"FileName":"setup.exe",
        "LastVersion":"2.0.0.5","PackageUrl":"http://h/p","ProductCode":"KxC","UpgradeInfo":"修复"}})");
  EXPECT_STREQ("kxc_soft_needupgrade", response.GetCode());
  const auto* content = dynamic_cast<const KxISoftCheckUpdateResponseContent*>(response.GetContent());
  ASSERT_NE(nullptr, content);
  EXPECT_STREQ("setup.exe", content->GetFileName());
  EXPECT_STREQ("2.0.0.5", content->GetLastVersion());
  EXPECT_EQ(nullptr, content->GetLastVersionName());
  EXPECT_STREQ("http://h/p", content->GetPackageUrl());
  EXPECT_STREQ("KxC", content->GetProductCode());
  EXPECT_STREQ("修复", content->GetUpgradeInfo());

  // The unset ProductCode is still written, as null.
  KxISoftCheckUpdateRequestContent request;
  request.SetProductVersion("2.0.0.4");
  EXPECT_EQ("{\"ProductCode\":null,\"ProductVersion\":\"2.0.0.4\"}\n", Write(request));
}
