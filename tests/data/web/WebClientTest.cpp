// The HTTP client against the fake print service: what goes on the wire and
// how transport outcomes become result codes.
#include "WebFixture.h"

#include "KxIClient.h"
#include "KxISoftCheckUpdate.h"
#include "KxIWebLogin.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <regex>

using namespace KxI;
using namespace KxI::Web;
using kxtest::KxFakeAnswer;

namespace {

class WebClient : public WebFixture {
 protected:
  int PostLogin(KxIWebLoginResponse& response, const std::string& url) {
    KxIWebLoginRequestContent content;
    content.SetUserName("用户");
    content.SetPassword(" secret ");
    KxIWebLoginRequest request;
    request.SetKey("key-1");
    request.SetMethod("lorvantix.Login");
    request.SetContent(&content);
    return client.Post(url.c_str(), request, response);
  }
  int PostLogin(KxIWebLoginResponse& response) { return PostLogin(response, fake.UrlOf("/api/index.html")); }

  KxIClient client;
};

}  // namespace

TEST_F(WebClient, PostsCompactUtf8JsonWithTheFixedHeaders) {
  fake.Script("lorvantix.Login", KxFakeAnswer::Envelope(1, nullptr, Json::Value(Json::objectValue)));
  KxIWebLoginResponse response;
  ASSERT_EQ(0, PostLogin(response));

  const auto requests = fake.Requests();
  ASSERT_EQ(1u, requests.size());
  const auto& request = requests[0];
  EXPECT_EQ("POST", request.httpMethod);
  EXPECT_EQ("/api/index.html", request.path);
  EXPECT_EQ("KxI Client", request.Header("User-Agent"));
  EXPECT_EQ("application/json", request.Header("Accept"));
  EXPECT_EQ("application/json", request.Header("Content-Type"));
  const std::regex body(
      R"re(\{"ApiVersion":null,"ClientCode":null,"ClientName":null,"ClientVersion":null,)re"
      R"re("Content":\{"mac":null,"password":" secret ","systems":null,"username":"用户"\},)re"
      R"re("Key":"key-1","Method":"lorvantix\.Login","Timestamp":"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d"\}\n)re");
  EXPECT_TRUE(std::regex_match(request.body, body)) << request.body;
}

TEST_F(WebClient, AnswerTextsArriveInTheAnsiCodePage) {
  fake.Script("lorvantix.Login",
              KxFakeAnswer::Json(R"({"Status":1,"Content":{"user_guid":"\u4E2D-\u6587","usertype":2}})"));
  KxIWebLoginResponse response;
  ASSERT_EQ(0, PostLogin(response));
  const auto* content = dynamic_cast<const KxIWebLoginResponseContent*>(response.GetContent());
  ASSERT_NE(nullptr, content);
  EXPECT_STREQ("中-文", content->GetUserGuid());
  EXPECT_EQ(2, content->GetUserType());
}

TEST_F(WebClient, ResultCodesTellTransportOutcomesApart) {
  struct Case {
    const char* name;
    KxFakeAnswer answer;
    int code;
  };
  Case cases[] = {
      {"empty body", KxFakeAnswer::Json(""), 1},
      {"error page", KxFakeAnswer::Text(500, "<html>Internal error</html>"), 1},
      {"JSON error page", KxFakeAnswer::Text(404, R"({"Status":0,"Message":"no"})", "application/json"), 0},
      {"status only", KxFakeAnswer::Json(R"({"Status":0})"), 0},
      {"dropped connection", KxFakeAnswer::Dropped(), 0},
      {"too deep", KxFakeAnswer::Json(std::string(5000, '[') + std::string(5000, ']')), 1},
  };
  for (auto& c : cases) {
    fake.Script("lorvantix.Login", c.answer);
    KxIWebLoginResponse response;
    EXPECT_EQ(c.code, PostLogin(response)) << c.name;
    EXPECT_EQ(0, response.GetStatus()) << c.name;
  }
}

TEST_F(WebClient, NoServerFailsAsAnUnreachableHost) {
  KxIWebLoginResponse response;
  EXPECT_EQ(3, PostLogin(response, ""));
  // A port nobody listens on: take one from a service that has ended.
  std::string closedUrl;
  {
    kxtest::KxFakePrintService gone;
    closedUrl = gone.UrlOf("/api/index.html");
  }
  EXPECT_EQ(3, PostLogin(response, closedUrl));
  // Only web protocols are followed, whatever the address says: a file of
  // the test's own is never read.
  WriteBytes(folder / "answer.json", "{\"Status\":1}");
  EXPECT_EQ(0, PostLogin(response, "file://" + folder / "answer.json"));
  EXPECT_EQ(0, response.GetStatus());
}

TEST_F(WebClient, OversizedAnswerIsCutOffWithoutReadingIt) {
  std::string huge = R"({"Status":1,"Message":")";
  huge.append(KxIClient::kMaxAnswerBytes, 'a');
  huge += "\"}";
  fake.Script("lorvantix.Login", KxFakeAnswer::Json(huge));
  KxIWebLoginResponse response;
  EXPECT_EQ(0, PostLogin(response));
  EXPECT_EQ(0, response.GetStatus());
  // The caller can say why.
  EXPECT_EQ(client.TransferError(), "应答超过32 MB的上限 (HTTP 200)");
  EXPECT_EQ(client.HttpStatus(), 200);
}

TEST_F(WebClient, HttpsChecksTheServersCertificate) {
  kxtest::KxFakePrintService tls(true);
  tls.Script("lorvantix.Login", KxFakeAnswer::Envelope(1));
  KxIWebLoginResponse response;
  EXPECT_EQ(0, PostLogin(response, tls.UrlOf("/api/index.html")));
  EXPECT_EQ(0, response.GetStatus());  // the self-signed server was refused
  EXPECT_TRUE(tls.Requests().empty());

  // The same server is reachable once certificate checks are off, so the
  // refusal above was the certificate's.
  CURL* curl = curl_easy_init();
  ASSERT_NE(nullptr, curl);
  const std::string url = tls.UrlOf("/probe");
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
  curl_easy_setopt(
      curl, CURLOPT_WRITEFUNCTION, +[](char*, size_t size, size_t count, void*) { return size * count; });
  EXPECT_EQ(CURLE_OK, curl_easy_perform(curl));
  curl_easy_cleanup(curl);
  EXPECT_EQ(1u, tls.Requests().size());
}

TEST_F(WebClient, StopFlagEndsASlowPost) {
  KxFakeAnswer slow = KxFakeAnswer::Envelope(1);
  slow.held = true;  // no answer while the test runs
  fake.Script("lorvantix.Login", slow);
  std::atomic_bool stop{false};
  client.SetStopFlag(&stop);
  int code = -1;
  KxIWebLoginResponse response;
  std::thread caller([&] { code = PostLogin(response); });
  ASSERT_TRUE(fake.WaitForRequests(1));
  stop = true;
  caller.join();
  // Ended by the flag: neither an answer nor the stall bound.
  EXPECT_EQ(0, code);
  EXPECT_EQ(0, response.GetStatus());
  EXPECT_EQ("Callback aborted", client.TransferError());
}

// A transfer that receives nothing for the bound (here 1 s) ends with
// libcurl's reason, whether the server never answers, stops mid-answer or
// never completes the connection; one that keeps moving, however slowly,
// goes on past the bound. Without the bound the silent and halted answers
// would arrive whole, the first after 30 s, before the default minute.
TEST_F(WebClient, AStalledTransferEndsAndASlowOneGoesOn) {
  env.Set("KX_TRANSFER_STALL_SECONDS", "1");
  KxFakeAnswer silent = KxFakeAnswer::Envelope(1);
  silent.delayMs = 30000;  // accepted, then nothing
  KxFakeAnswer halted = KxFakeAnswer::Envelope(1, "这条消息只送出了开头");
  halted.delivery = KxFakeAnswer::Delivery::Pieces;
  halted.pieceBytes = 8;
  halted.pieceDelayMs = 30000;
  const struct {
    const char* name;
    KxFakeAnswer answer;
  } stalls[] = {{"silent", silent}, {"halted mid-answer", halted}};
  for (const auto& c : stalls) {
    fake.Script("lorvantix.Login", c.answer);
    KxIWebLoginResponse response;
    EXPECT_EQ(0, PostLogin(response)) << c.name;
    EXPECT_EQ(0, response.GetStatus()) << c.name;
    EXPECT_NE(std::string::npos, client.TransferError().find("Operation too slow")) << client.TransferError();
  }

  // A listener whose queue is full: the connection is never completed.
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ASSERT_EQ(0, bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address));
  ASSERT_EQ(0, listen(listener, 0));
  ASSERT_EQ(0, getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size));
  const int filler = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_EQ(0, connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address));
  const std::string unanswered = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/api/index.html";
  KxIWebLoginResponse response;
  int code = -1;
  // The default bound would give the same reason a minute on: only the
  // time tells them apart, at a margin no load closes.
  const auto start = std::chrono::steady_clock::now();
  code = PostLogin(response, unanswered);
  const auto waited = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
  EXPECT_LT(waited.count(), 30) << "seconds, against the bound's 1 and the default's 60";
  EXPECT_EQ(0, code);
  EXPECT_NE(std::string::npos, client.TransferError().find("Timeout was reached")) << client.TransferError();
  close(filler);
  close(listener);

  KxFakeAnswer slow = KxFakeAnswer::Envelope(1, nullptr, Json::Value(), "SLOW_BUT_MOVING");
  slow.delivery = KxFakeAnswer::Delivery::Pieces;
  // Past the bound in all; each pause a tenth of it, so a busy machine
  // that stretches a pause never makes it a stall.
  slow.pieceBytes = 2;
  slow.pieceDelayMs = 100;
  ASSERT_GT(slow.body.size() / slow.pieceBytes * static_cast<size_t>(slow.pieceDelayMs), 1000u);
  fake.Script("lorvantix.Login", slow);
  KxIWebLoginResponse answered;
  code = PostLogin(answered);
  EXPECT_EQ(0, code);
  EXPECT_EQ(1, answered.GetStatus()) << client.TransferError();
  EXPECT_TRUE(client.TransferError().empty());
}
