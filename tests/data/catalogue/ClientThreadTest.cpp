// The catalogue thread against the fake print service: what each level
// asks, what the cache answers without a request, refusals, failures and
// stopping in the middle of an answer.
#include "../web/WebFixture.h"

#include "KxCategoryInfo.h"
#include "KxClientThread.h"
#include "KxFakeCatalogue.h"
#include "KxProductInfo.h"
#include "KxShownText.h"

#include <QSignalSpy>

#include <algorithm>
#include <iterator>
#include <string>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

using kxtest::KxFakeAnswer;
using KxUI::Threads::KxClientThread;

namespace {

const char* kSite = "site-1";

// Each test starts with the sample catalogue scripted for kSite on the fake service held by
// WebFixture. Other sites and ids are scripted inside each test.
class ClientThread : public WebFixture {
 protected:
  void SetUp() override {
    WebFixture::SetUp();
    kxtest::ScriptSampleCatalogue(fake, kSite);
  }

  // Waits for the running request to end; its signals were recorded on
  // the worker thread.
  void WaitIdle() {
    // Each request runs as one pass of the thread, so wait returns only after the answer is read
    // and its signal is emitted. That is how a test knows the spies are complete.
    ASSERT_TRUE(thread.wait(kxtest::kPatienceMs)) << "the worker did not end";
    EXPECT_FALSE(thread.IsBusy());
  }

  // The total of all end signals, used to show that a cached answer emits none.
  int Signals() const {
    return categoriesOk.count() + categoriesFailed.count() + productsOk.count() + productsFailed.count() +
           detailsOk.count() + detailsFailed.count();
  }

  // The first argument of the last emission, which is the message on the failure signals.
  static QString Message(const QSignalSpy& spy) { return spy.isEmpty() ? "<none>" : spy.last().first().toString(); }

  // Starts a categories load for kSite, waits for it, and returns the list that the success signal
  // carried as its second argument. It returns null when no success came.
  const std::vector<KxCategoryInfo*>* LoadCategories() {
    const std::vector<KxCategoryInfo*>* categories = nullptr;
    const int before = categoriesOk.count();
    EXPECT_EQ(KxClientThread::Started, thread.LoadCategories(kSite, &categories));
    WaitIdle();
    EXPECT_EQ(before + 1, categoriesOk.count()) << Message(categoriesFailed).toStdString();
    return categoriesOk.isEmpty() ? nullptr : categoriesOk.last().at(1).value<const std::vector<KxCategoryInfo*>*>();
  }

  // The thread is declared before the spies, so it is built first and the spies can connect to it.
  // In reverse order, the spies are destroyed before it.
  KxClientThread thread{nullptr};
  QSignalSpy categoriesOk{&thread, &KxClientThread::LoadCategoriesSuccess};
  QSignalSpy categoriesFailed{&thread, &KxClientThread::LoadCategoriesFailed};
  QSignalSpy productsOk{&thread, &KxClientThread::LoadProductByCategorySuccess};
  QSignalSpy productsFailed{&thread, &KxClientThread::LoadProductByCategoryFailed};
  QSignalSpy detailsOk{&thread, &KxClientThread::LoadProductByProidSuccess};
  QSignalSpy detailsFailed{&thread, &KxClientThread::LoadProductByProidFailed};
};

}  // namespace

TEST_F(ClientThread, EachLevelAsksOnceAndIsThenServedFromTheCache) {
  const std::vector<KxCategoryInfo*>* categories = LoadCategories();
  ASSERT_TRUE(categories);
  ASSERT_EQ(2u, categories->size());
  EXPECT_STREQ("名片", (*categories)[0]->SaleTypeName_Nvarchar.Get());
  // On a normal load the success signal's first argument is an empty text.
  EXPECT_EQ("", categoriesOk.last().at(0).toString().toStdString());

  const std::vector<KxProductInfo*>* products = nullptr;
  ASSERT_EQ(KxClientThread::Started, thread.LoadProductByCategory(kSite, "cat-card", &products));
  WaitIdle();
  ASSERT_EQ(1, productsOk.count());
  products = productsOk.last().at(0).value<const std::vector<KxProductInfo*>*>();
  // The products signal hands over the Products list held inside the cached category record, so
  // its address equals that member's.
  EXPECT_EQ(&(*categories)[0]->Products, products) << "the list in the cache is handed over";

  KxProductInfo* product = nullptr;
  ASSERT_EQ(KxClientThread::Started, thread.LoadProductByProid(kSite, "pro-card", &product));
  WaitIdle();
  ASSERT_EQ(1, detailsOk.count());
  product = detailsOk.last().at(0).value<KxProductInfo*>();
  // The details are filled into the same record the products list already holds.
  EXPECT_EQ((*products)[0], product);
  EXPECT_TRUE(product->DetailsLoaded);
  EXPECT_EQ(2u, product->Paper.size());
  EXPECT_EQ(2u, product->CraftTypes.size());

  // What each request carried.
  const auto requests = fake.Requests();
  // The fake records requests in arrival order: categories, products, then details.
  ASSERT_EQ(3u, requests.size());
  const Json::Value& first = requests[0].json;
  EXPECT_EQ("lorvantix.getcategorybywebsite", first["Method"].asString());
  EXPECT_EQ("1.0", first["ApiVersion"].asString());
  EXPECT_EQ("1.0.0.*", first["ClientVersion"].asString());
  EXPECT_TRUE(first["ClientCode"].isNull());
  EXPECT_TRUE(first["ClientName"].isNull());
  // The key is only checked to be present. The business type is 1 as the category request always
  // writes it.
  EXPECT_FALSE(first["Key"].asString().empty());
  EXPECT_EQ(kSite, first["Content"]["websiteid"].asString());
  EXPECT_EQ(1, first["Content"]["bussinesstype"].asInt());
  EXPECT_EQ("cat-card", requests[1].json["Content"]["saletypeid"].asString());
  EXPECT_EQ(kSite, requests[1].json["Content"]["websiteid"].asString());
  EXPECT_EQ("pro-card", requests[2].json["Content"]["saleproid"].asString());
  EXPECT_EQ(kSite, requests[2].json["Content"]["websiteid"].asString());

  // Again: answered at once, no request, no signal.
  const int signalsBefore = Signals();
  const std::vector<KxCategoryInfo*>* cachedCategories = nullptr;
  const std::vector<KxProductInfo*>* cachedProducts = nullptr;
  KxProductInfo* cachedProduct = nullptr;
  // A cached answer returns Cached and its pointer at once, on the calling thread. processEvents
  // then delivers any queued signal, so none can slip past the count below.
  EXPECT_EQ(KxClientThread::Cached, thread.LoadCategories(kSite, &cachedCategories));
  EXPECT_EQ(categories, cachedCategories);
  EXPECT_EQ(KxClientThread::Cached, thread.LoadProductByCategory(kSite, "cat-card", &cachedProducts));
  EXPECT_EQ(products, cachedProducts);
  EXPECT_EQ(KxClientThread::Cached, thread.LoadProductByProid(kSite, "pro-card", &cachedProduct));
  EXPECT_EQ(product, cachedProduct);
  QCoreApplication::processEvents();
  EXPECT_EQ(3u, fake.Requests().size());
  EXPECT_EQ(signalsBefore, Signals());

  // After clearing, every level is asked again.
  EXPECT_TRUE(thread.ClearCache(QString()));
  LoadCategories();
  ASSERT_EQ(KxClientThread::Started, thread.LoadProductByCategory(kSite, "cat-card", &cachedProducts));
  WaitIdle();
  EXPECT_EQ(5u, fake.Requests().size());
}

TEST_F(ClientThread, RefusesEmptySitesAndASecondRequestWhileOneRuns) {
  const std::vector<KxCategoryInfo*>* categories = nullptr;
  EXPECT_EQ(KxClientThread::Refused, thread.LoadCategories("", &categories));
  EXPECT_EQ(KxClientThread::Refused, thread.LoadCategories(nullptr, &categories));
  EXPECT_EQ(KxClientThread::Refused, thread.LoadProductByCategory("", "cat-card", nullptr));
  EXPECT_EQ(KxClientThread::Refused, thread.LoadProductByProid("", "pro-card", nullptr));

  KxFakeAnswer slow = KxFakeAnswer::Envelope(1, nullptr, kxtest::CategoryContent({{"c", "慢", "1"}}));
  slow.held = true;  // the request runs until the checks below are done
  fake.ScriptFor("lorvantix.getcategorybywebsite", "slow-site", slow);
  ASSERT_EQ(KxClientThread::Started, thread.LoadCategories("slow-site", &categories));
  // While the slow request runs, any second load is refused, whatever its level or site.
  EXPECT_EQ(KxClientThread::Refused, thread.LoadCategories(kSite, &categories));
  EXPECT_EQ(KxClientThread::Refused, thread.LoadProductByProid("slow-site", "x", nullptr));
  EXPECT_FALSE(thread.ClearCache(QString())) << "the worker writes into the cache";
  // Lets the held answer through so the worker can end.
  fake.Release();
  WaitIdle();
  EXPECT_EQ(1, Signals()) << "the running request ends with its one signal";
  EXPECT_EQ(1, categoriesOk.count());
  EXPECT_EQ(1u, fake.Requests().size()) << "the empty site added nothing and asked nothing";
}

TEST_F(ClientThread, EmptyAnswersAndFailuresAreAskedAgain) {
  // An empty category list is not cached, so the same load is started again instead of being
  // answered from the cache.
  fake.ScriptFor("lorvantix.getcategorybywebsite", "empty-site",
                 KxFakeAnswer::Envelope(1, nullptr, kxtest::CategoryContent({})));
  const std::vector<KxCategoryInfo*>* categories = nullptr;
  ASSERT_EQ(KxClientThread::Started, thread.LoadCategories("empty-site", &categories));
  WaitIdle();
  EXPECT_EQ(1, categoriesOk.count());
  ASSERT_EQ(KxClientThread::Started, thread.LoadCategories("empty-site", &categories)) << "an empty list asks again";
  WaitIdle();

  fake.ScriptFor("lorvantix.getcategorybywebsite", "site-2",
                 KxFakeAnswer::Envelope(1, nullptr, kxtest::CategoryContent({{"cat-x", "X", ""}})));
  fake.ScriptFor("lorvantix.getproductbycategory", "cat-x",
                 KxFakeAnswer::Envelope(1, nullptr, kxtest::ProductContent({{"pro-x", "X", "张", ""}})));
  // Two answers are scripted for pro-x and served in turn: the first details load gets the refusal
  // with its message, the second gets the card details.
  fake.ScriptFor("lorvantix.getproductbyproid", "pro-x", KxFakeAnswer::Envelope(0, "产品已下架"));
  fake.ScriptFor("lorvantix.getproductbyproid", "pro-x",
                 KxFakeAnswer::Envelope(1, nullptr, kxtest::DetailsContent(kxtest::SampleCardDetails())));
  ASSERT_EQ(KxClientThread::Started, thread.LoadCategories("site-2", &categories));
  WaitIdle();
  const std::vector<KxProductInfo*>* products = nullptr;
  ASSERT_EQ(KxClientThread::Started, thread.LoadProductByCategory("site-2", "cat-x", &products));
  WaitIdle();
  KxProductInfo* product = nullptr;
  ASSERT_EQ(KxClientThread::Started, thread.LoadProductByProid("site-2", "pro-x", &product));
  WaitIdle();
  ASSERT_EQ(1, detailsFailed.count());
  EXPECT_EQ("产品已下架", Message(detailsFailed).toStdString());
  ASSERT_EQ(KxClientThread::Started, thread.LoadProductByProid("site-2", "pro-x", &product))
      << "a failed detail asks again";
  WaitIdle();
  ASSERT_EQ(1, detailsOk.count());
  EXPECT_EQ(2u, detailsOk.last().at(0).value<KxProductInfo*>()->Paper.size()) << "the refusal wrote nothing";
}

TEST_F(ClientThread, NetworkFailuresAndGoneTargetsEndWithOneFailure) {
  // A closed port: no connection.
  int socketFd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ASSERT_EQ(0, ::bind(socketFd, reinterpret_cast<sockaddr*>(&address), size));
  ASSERT_EQ(0, ::getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &size));
  ::close(socketFd);
  // The service address is taken from this variable for each request, so resetting it below points
  // later loads back at the fake.
  env.Set("KX_PRODUCT_API_URL", "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)));

  const std::vector<KxCategoryInfo*>* categories = nullptr;
  ASSERT_EQ(KxClientThread::Started, thread.LoadCategories(kSite, &categories));
  WaitIdle();
  ASSERT_EQ(1, categoriesFailed.count());
  // A refused connection is expected to report #3, and a body that is not JSON reports #1.
  EXPECT_EQ("登录时发生网络错误 #3", Message(categoriesFailed).toStdString());

  // Not JSON.
  env.Set("KX_PRODUCT_API_URL", fake.BaseUrl());
  fake.ScriptFor("lorvantix.getcategorybywebsite", "html-site", KxFakeAnswer::Text(200, "<html>busy</html>"));
  ASSERT_EQ(KxClientThread::Started, thread.LoadCategories("html-site", &categories));
  WaitIdle();
  EXPECT_EQ("登录时发生网络错误 #1", Message(categoriesFailed).toStdString());

  // Ids the cache does not hold: nothing asked, nothing written.
  fake.ClearRequests();
  // A category or a site the cache does not hold still gives Started, but the run ends in one
  // failure with an empty message and sends no request.
  ASSERT_EQ(KxClientThread::Started, thread.LoadProductByCategory(kSite, "no-such-category", nullptr));
  WaitIdle();
  ASSERT_EQ(KxClientThread::Started, thread.LoadProductByProid("unknown-site", "pro-card", nullptr));
  WaitIdle();
  EXPECT_EQ(1, productsFailed.count());
  EXPECT_EQ("", Message(productsFailed).toStdString());
  EXPECT_EQ(1, detailsFailed.count());
  EXPECT_EQ("", Message(detailsFailed).toStdString());
  EXPECT_TRUE(fake.Requests().empty());
}

TEST_F(ClientThread, TransferFailuresWithoutAWordFromTheServiceSayWhy) {
  const std::string envelope = R"({"Status":1,"Content":[]})";
  KxFakeAnswer cut = KxFakeAnswer::Json(envelope);
  // The fake stops sending after the first 5 bytes of the envelope.
  cut.delivery = KxFakeAnswer::Delivery::CutOff;
  cut.cutOffAfter = 5;
  struct Row {
    const char* what;
    KxFakeAnswer answer;
    const char* start;  // the message begins so
    const char* end;    // and ends so
  };
  // An answer over the size limit gives its own reason (WebClient tests).
  const Row rows[] = {
      {"dropped connection", KxFakeAnswer::Dropped(), "网络传输出错: ", ""},
      {"partial answer", cut, "网络传输出错: ", " (HTTP 200)"},
      {"an error status with an empty envelope", KxFakeAnswer::Text(502, "{}", "application/json"),
       "服务器应答出错: HTTP 502", "HTTP 502"},
      {"the service's own word wins", KxFakeAnswer::Text(503, R"({"Message":"维护中"})", "application/json"), "维护中",
       "维护中"},
  };
  int site = 0;
  for (const Row& row : rows) {
    const std::string id = "transfer-" + std::to_string(++site);
    fake.ScriptFor("lorvantix.getcategorybywebsite", id, row.answer);
    const std::vector<KxCategoryInfo*>* categories = nullptr;
    ASSERT_EQ(KxClientThread::Started, thread.LoadCategories(id.c_str(), &categories)) << row.what;
    WaitIdle();
    const std::string message = Message(categoriesFailed).toStdString();
    // rfind from position 0 finds start only at the very beginning, so this is a prefix test.
    EXPECT_EQ(message.rfind(row.start, 0), 0u) << row.what << ": " << message;
    // An empty end means a transfer reason follows start, so the message must be longer than start
    // alone.
    if (!*row.end) {
      EXPECT_GT(message.size(), std::string(row.start).size()) << row.what << ": a reason follows";
    }
    // Compares the last min(size, length of end) characters. For " (HTTP 200)" that is the final
    // 11; for an empty end the empty suffix always matches.
    EXPECT_EQ(message.substr(message.size() - std::min(message.size(), std::string(row.end).size())), row.end)
        << row.what << ": " << message;
  }
  // Each row ended in exactly one failure.
  EXPECT_EQ(static_cast<int>(std::size(rows)), categoriesFailed.count());
}

// A success whose list is of another kind, from which nothing can be read,
// fails its level with what was wrong; nothing enters the cache, so the
// next load asks again. Details with a property that cannot be read are no
// fault: the other properties are kept and the product is loaded.
TEST_F(ClientThread, AListOfAnotherKindIsToldAndAnUnreadablePropertyIsSkipped) {
  Json::Value badCategories;
  // categoryinfo is an object here rather than an array.
  badCategories["categoryinfo"]["SaleTypeId_Guid"] = "c";
  fake.ScriptFor("lorvantix.getcategorybywebsite", "bad-site", KxFakeAnswer::Envelope(1, nullptr, badCategories));
  const std::vector<KxCategoryInfo*>* categories = nullptr;
  ASSERT_EQ(KxClientThread::Started, thread.LoadCategories("bad-site", &categories));
  WaitIdle();
  ASSERT_EQ(1, categoriesFailed.count());
  EXPECT_EQ("服务器应答出错: Content.categoryinfo 应为数组", Message(categoriesFailed).toStdString());
  EXPECT_EQ(KxClientThread::Started, thread.LoadCategories("bad-site", &categories)) << "nothing was cached";
  WaitIdle();

  fake.ScriptFor("lorvantix.getcategorybywebsite", "site-d",
                 KxFakeAnswer::Envelope(1, nullptr, kxtest::CategoryContent({{"cat-d", "D", ""}})));
  fake.ScriptFor("lorvantix.getproductbycategory", "cat-d",
                 KxFakeAnswer::Envelope(
                     1, nullptr, kxtest::ProductContent({{"pro-d", "D", "张", "1"}, {"pro-e", "E", "张", "2"}})));
  Json::Value oddPaper = kxtest::DetailsContent(kxtest::SampleCardDetails());
  // The sample details plus one more Paper property whose value is an empty object and cannot be
  // read.
  oddPaper["productinfo"]["productparts"][0]["salepartsprop"].append(
      kxtest::Property("Paper", Json::Value(Json::objectValue)));
  fake.ScriptFor("lorvantix.getproductbyproid", "pro-d", KxFakeAnswer::Envelope(1, nullptr, oddPaper));
  Json::Value listedDetails;
  // For pro-e, productinfo is an array rather than an object.
  listedDetails["productinfo"] = Json::Value(Json::arrayValue);
  fake.ScriptFor("lorvantix.getproductbyproid", "pro-e", KxFakeAnswer::Envelope(1, nullptr, listedDetails));
  ASSERT_EQ(KxClientThread::Started, thread.LoadCategories("site-d", &categories));
  WaitIdle();
  const std::vector<KxProductInfo*>* products = nullptr;
  ASSERT_EQ(KxClientThread::Started, thread.LoadProductByCategory("site-d", "cat-d", &products));
  WaitIdle();
  ASSERT_EQ(1, productsOk.count());
  const auto* listed = productsOk.last().at(0).value<const std::vector<KxProductInfo*>*>();
  ASSERT_EQ(2u, listed->size());

  KxProductInfo* product = nullptr;
  ASSERT_EQ(KxClientThread::Started, thread.LoadProductByProid("site-d", "pro-d", &product));
  WaitIdle();
  ASSERT_EQ(1, detailsOk.count()) << Message(detailsFailed).toStdString();
  const KxProductInfo* card = listed->at(0);
  EXPECT_TRUE(card->DetailsLoaded);
  EXPECT_EQ(2u, card->Paper.size()) << "the papers read are kept";
  EXPECT_FALSE(card->CraftTypes.empty());

  ASSERT_EQ(KxClientThread::Started, thread.LoadProductByProid("site-d", "pro-e", &product));
  WaitIdle();
  ASSERT_EQ(1, detailsFailed.count());
  EXPECT_EQ("服务器应答出错: Content.productinfo 应为对象", Message(detailsFailed).toStdString());
  // The failed details leave pro-e not loaded, so a later load of it asks again.
  EXPECT_FALSE(listed->at(1)->DetailsLoaded);
}

// A refusal's message of a megabyte is cut to a readable length before
// any box sees it.
TEST_F(ClientThread, AHugeRefusalMessageIsCutToAReadableLength) {
  // 1 << 20 is 1048576 characters.
  const std::string huge(1 << 20, 'x');
  fake.ScriptFor("lorvantix.getcategorybywebsite", "loud-site", KxFakeAnswer::Envelope(0, huge.c_str()));
  const std::vector<KxCategoryInfo*>* categories = nullptr;
  ASSERT_EQ(KxClientThread::Started, thread.LoadCategories("loud-site", &categories));
  WaitIdle();
  ASSERT_EQ(1, categoriesFailed.count());
  const QString message = Message(categoriesFailed);
  // The expected message is the first kMaxShownChars characters followed by one ellipsis
  // character.
  EXPECT_EQ(QString(static_cast<int>(KxI::kMaxShownChars), 'x') + QString::fromUtf8("…"), message);
}

// Destroyed while it waits on the service, the thread asks its run to stop:
// the run gives up by itself with the abort as its reason. One that did not
// would be terminated after the bounded wait, its run never ending, so no
// end signal would come.
TEST(ClientThreadLifetime, DestroyedInTheMiddleOfAnAnswerStopsItsRun) {
  // Without the fixture, the test sets up the application, the fake service and the service
  // address itself.
  kxtest::EnsureCoreApplication();
  kxtest::KxFakePrintService fake;
  kxtest::KxScopedEnvironment env;
  env.Set("KX_PRODUCT_API_URL", fake.BaseUrl());
  KxFakeAnswer slow = KxFakeAnswer::Envelope(1, nullptr, kxtest::CategoryContent({{"c", "慢", "1"}}));
  slow.held = true;  // no answer while the test runs
  fake.Script("lorvantix.getcategorybywebsite", slow);

  // Made on the heap so that it can be deleted while its request is still waiting.
  auto* thread = new KxClientThread(nullptr);
  QSignalSpy ended(thread, &KxClientThread::LoadCategoriesFailed);
  const std::vector<KxCategoryInfo*>* categories = nullptr;
  ASSERT_EQ(KxClientThread::Started, thread->LoadCategories(kSite, &categories));
  // Deleting only after the fake has received the request makes the stop land in the middle of the
  // answer, not before the request is sent.
  ASSERT_TRUE(fake.WaitForRequests(1));
  delete thread;
  // The failure is already recorded when delete returns, so the run ended before the thread was
  // gone.
  ASSERT_EQ(1, ended.count()) << "the run did not end by itself";
  EXPECT_EQ(QString::fromUtf8("网络传输出错: Callback aborted"), ended.first().first().toString());
}
