/*
 * Serves three catalogue loads for the UI thread, each answered from a per-website cache or by one
 * request on the worker. A load that misses the cache records its ids in the shared text fields,
 * stores the mode and starts the thread. run() then dispatches on that mode to one Request method.
 * That method points the response at the cache's own storage so the answer is parsed in place,
 * posts through Call, checks Sound and emits one success or failure signal. mode_ returns to Idle
 * only afterwards, and RefusesRequest and ClearCache keep the UI thread off the cache until then.
 */
#include "KxClientThread.h"

#include "KxCategoryInfo.h"
#include "KxIWebCategory.h"
#include "KxIWebProductByCategory.h"
#include "KxIWebProductByProid.h"
#include "KxProductInfo.h"
#include "KxWebSettings.h"
#include "KxWebText.h"
#include "KxWebsiteCache.h"

#include <cstring>

namespace KxUI {
namespace Threads {

using namespace KxI;
using namespace KxI::Web;

// The three pointer types carried by the result signals are registered so queued connections can
// deliver them across threads; the client is given the thread's own stop flag.
KxClientThread::KxClientThread(QObject* parent) : KxWorkerThread(parent) {
  qRegisterMetaType<const std::vector<KxCategoryInfo*>*>("const std::vector<KxCategoryInfo*>*");
  qRegisterMetaType<const std::vector<KxProductInfo*>*>("const std::vector<KxProductInfo*>*");
  qRegisterMetaType<KxProductInfo*>("KxProductInfo*");
  Client.SetStopFlag(StopFlag());
}

KxClientThread::~KxClientThread() {
  // The worker writes into the cache: it must have ended first.
  Stop();
}

// Linear search with an exact, case-sensitive text match; a null id, or an entry without an id,
// never matches, so a null id always yields nullptr.
KxWebsiteCache* KxClientThread::FindWebsite(const char* websiteId) const {
  for (const auto& entry : cache_)
    if (websiteId && entry->GetWebsiteId() && std::strcmp(entry->GetWebsiteId(), websiteId) == 0) return entry.get();
  return nullptr;
}

// When mode_ is already Idle but the thread still runs, run() has just cleared the mode and is
// returning. It waits up to kEndingWaitMs (1000 ms) and refuses only if the thread is still
// running, since start() on a running QThread does nothing.
bool KxClientThread::RefusesRequest() {
  if (mode_.load() != Idle) return true;
  // Past its run and only ending: a start now would be lost, so wait for
  // the end, which is at hand.
  if (isRunning()) wait(kEndingWaitMs);
  return isRunning();
}

// mode_ is stored before start() so that run() reads this request's mode.
void KxClientThread::Start(Mode mode) {
  mode_ = mode;
  start(QThread::InheritPriority);
}

// *out is written only for Cached. A repeated call for a site whose category list is non-empty
// returns Cached with *out pointing at that list. An empty list, on the first call or after a load
// that brought nothing, starts another request.
int KxClientThread::LoadCategories(const char* websiteId, const std::vector<KxCategoryInfo*>** out) {
  if (!websiteId || !*websiteId || RefusesRequest()) return Refused;
  KxWebsiteCache* website = FindWebsite(websiteId);
  if (website && !website->Categories().empty()) {
    *out = &website->Categories();
    return Cached;
  }
  // The entry is created here on the UI thread, before the worker starts, because
  // RequestCategories fails at once without it; an existing entry with no categories is reused.
  if (!website) cache_.push_back(std::make_unique<KxWebsiteCache>(websiteId));
  WebsiteId.Set(websiteId);
  Start(Categories);
  return Started;
}

// No website entry is created here. For a site or category the cache does not know, the call still
// returns Started, and the worker then emits LoadProductByCategoryFailed with an empty message.
int KxClientThread::LoadProductByCategory(const char* websiteId, const char* categoryId,
                                          const std::vector<KxProductInfo*>** out) {
  if (!websiteId || !*websiteId || RefusesRequest()) return Refused;
  if (KxWebsiteCache* website = FindWebsite(websiteId)) {
    const std::vector<KxProductInfo*>* products = website->ProductsOf(categoryId);
    if (products && !products->empty()) {
      *out = products;
      return Cached;
    }
  }
  WebsiteId.Set(websiteId);
  CategoryId.Set(categoryId);
  Start(Products);
  return Started;
}

// Cached only when the product is already in the cache and its details were loaded once. Otherwise
// a request starts, which fails at once unless a category load has put the product in the cache.
int KxClientThread::LoadProductByProid(const char* websiteId, const char* productId, KxProductInfo** out) {
  if (!websiteId || !*websiteId || RefusesRequest()) return Refused;
  if (KxWebsiteCache* website = FindWebsite(websiteId)) {
    KxProductInfo* product = website->FindProduct(productId);
    if (product && product->DetailsLoaded) {
      *out = product;
      return Cached;
    }
  }
  WebsiteId.Set(websiteId);
  ProductId.Set(productId);
  Start(Details);
  return Started;
}

// An empty name removes every entry. Erasing destroys the entry, and with it the lists and records
// that earlier Cached results and success signals pointed into.
bool KxClientThread::ClearCache(const QString& name) {
  if (IsBusy()) return false;
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (name.isEmpty() || (*it)->Name.compare(name, Qt::CaseInsensitive) == 0)
      it = cache_.erase(it);
    else
      ++it;
  }
  return true;
}

// Exactly one Request method runs and emits its signal before mode_ is reset, so IsBusy and
// RefusesRequest stay true until the signal is out.
void KxClientThread::run() {
  switch (mode_.load()) {
    case Categories: RequestCategories(); break;
    case Products: RequestProductsByCategory(); break;
    case Details: RequestProductByProid(); break;
    default: break;
  }
  mode_ = Idle;
}

// A post that throws is a failure with an empty message, and a nonzero post code becomes a network
// message with that code. Status 1 is success. Otherwise the message is the service's own text,
// else the transfer error, else a non-2xx HTTP status, else empty.
bool KxClientThread::Call(KxIRequest& request, const char* method, KxIResponse& response, QString* message) {
  request.SetKey(KxWebSettings::AppKey().c_str());
  request.SetMethod(method);
  request.SetApiVersion(WebValues::ApiVersion);
  request.SetClientVersion(WebValues::ClientVersion);
  int code = 0;
  try {
    code = Client.Post(KxWebSettings::ProductApiUrl().c_str(), request, response);
  } catch (...) {
    message->clear();
    return false;
  }
  if (code != 0) {
    *message = NetworkErrorMessage("登录时发生网络错误 #%0", code);
    return false;
  }
  if (response.GetStatus() == 1) return true;
  *message = FromAnsi(response.GetMessage());
  // Without a word from the service, the transfer says why.
  if (message->isEmpty() && !Client.TransferError().empty())
    *message = QString::fromUtf8("网络传输出错: ") + QString::fromStdString(Client.TransferError());
  else if (message->isEmpty() && Client.HttpStatus() != 0 && (Client.HttpStatus() < 200 || Client.HttpStatus() > 299))
    *message = QString::fromUtf8("服务器应答出错: HTTP ") + QString::number(Client.HttpStatus());
  return false;
}

// fault comes from a status-1 answer whose content could not be used; when it is empty, the target
// was filled.
bool KxClientThread::Sound(const std::string& fault, QString* message) {
  if (fault.empty()) return true;
  // A success the lists cannot be built from: the service's fault, told
  // as such rather than shown as an empty list.
  *message = QString::fromUtf8("服务器应答出错: ") + QString::fromStdString(fault);
  return false;
}

void KxClientThread::RequestCategories() {
  KxWebsiteCache* website = FindWebsite(WebsiteId.Get());
  if (!website) {
    emit LoadCategoriesFailed(QString());
    return;
  }
  KxIWebCategoryRequestContent content;
  content.SetWebsiteId(WebsiteId.Get());
  KxIWebCategoryRequest request;
  request.SetContent(&content);
  KxIWebCategoryResponse response;
  // The answer is parsed straight into the cached vector. The success signal therefore passes the
  // cache's own list, the same pointer a later LoadCategories returns as Cached.
  response.SetTarget(&website->Categories());
  QString message;
  if (Call(request, "lorvantix.getcategorybywebsite", response, &message) && Sound(response.Fault(), &message))
    emit LoadCategoriesSuccess(QString(), &website->Categories());
  else
    emit LoadCategoriesFailed(message);
}

void KxClientThread::RequestProductsByCategory() {
  KxWebsiteCache* website = FindWebsite(WebsiteId.Get());
  // ProductsOf gives the category's list inside the cache, or null for an unknown category; the
  // answer is parsed into that list.
  std::vector<KxProductInfo*>* products = website ? website->ProductsOf(CategoryId.Get()) : nullptr;
  if (!products) {
    emit LoadProductByCategoryFailed(QString());
    return;
  }
  KxIWebProductByCategoryRequestContent content;
  content.SetWebsiteId(WebsiteId.Get());
  content.SetCategoryId(CategoryId.Get());
  KxIWebProductByCategoryRequest request;
  request.SetContent(&content);
  KxIWebProductByCategoryResponse response;
  response.SetTarget(products);
  QString message;
  if (Call(request, "lorvantix.getproductbycategory", response, &message) && Sound(response.Fault(), &message))
    emit LoadProductByCategorySuccess(products);
  else
    emit LoadProductByCategoryFailed(message);
}

void KxClientThread::RequestProductByProid() {
  KxWebsiteCache* website = FindWebsite(WebsiteId.Get());
  KxProductInfo* product = website ? website->FindProduct(ProductId.Get()) : nullptr;
  if (!product) {
    emit LoadProductByProidFailed(QString());
    return;
  }
  KxIWebProductByProidRequestContent content;
  content.SetWebsiteId(WebsiteId.Get());
  content.SetProductId(ProductId.Get());
  KxIWebProductByProidRequest request;
  request.SetContent(&content);
  KxIWebProductByProidResponse response;
  response.SetTarget(product);
  QString message;
  if (Call(request, "lorvantix.getproductbyproid", response, &message) && Sound(response.Fault(), &message)) {
    // Set only on success, so the next LoadProductByProid for this product returns Cached instead
    // of posting again.
    product->DetailsLoaded = true;
    emit LoadProductByProidSuccess(product);
  } else {
    emit LoadProductByProidFailed(message);
  }
}

}  // namespace Threads
}  // namespace KxUI
