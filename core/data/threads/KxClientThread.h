#pragma once
// Loads the print service's catalogue level by level on a worker thread and
// keeps every answer in a cache per web site: the categories of a site, the
// products of a category, the details of a product. A repeated request is
// answered from the cache at once. The records are created straight into
// the cache; the caller reads them in place and the thread frees them.
//
// No lock: the mode (0 idle, 1 categories, 2 products, 3 details) is set by
// the UI thread before the worker starts and cleared by the worker after
// its one result signal, and no request is taken while it is set.
#include "KxCategoryInfo.h"
#include "KxIClient.h"
#include "KxIText.h"
#include "KxProductInfo.h"
#include "KxWorkerThread.h"

#include <QMetaType>
#include <QString>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace KxI {
class KxIRequest;
class KxIResponse;
}  // namespace KxI

namespace KxUI {
namespace Threads {

class KxWebsiteCache;

class KxClientThread : public KxWorkerThread {
  Q_OBJECT

 public:
  enum Mode { Idle = 0, Categories = 1, Products = 2, Details = 3 };
  // Results of the load operations.
  enum Load { Refused = 0, Cached = 1, Started = 2 };

  explicit KxClientThread(QObject* parent);
  ~KxClientThread() override;

  // UI thread. Refused: an empty website id, or a request still running;
  // Cached: *out is set from the cache; Started: exactly one
  // of the level's two signals follows.
  int LoadCategories(const char* websiteId, const std::vector<KxCategoryInfo*>** out);
  int LoadProductByCategory(const char* websiteId, const char* categoryId, const std::vector<KxProductInfo*>** out);
  int LoadProductByProid(const char* websiteId, const char* productId, KxProductInfo** out);

  // Destroys the cache entries with this name (ignoring case), or every
  // entry for an empty name. Refused (false) while a request runs: the
  // worker writes into the cache.
  bool ClearCache(const QString& name);

  bool IsBusy() const { return mode_.load() != Idle || isRunning(); }

 signals:
  void LoadCategoriesSuccess(QString userName, const std::vector<KxCategoryInfo*>* pCategories);
  void LoadCategoriesFailed(QString message);
  void LoadProductByCategorySuccess(const std::vector<KxProductInfo*>* pProducts);
  void LoadProductByCategoryFailed(QString message);
  void LoadProductByProidSuccess(KxProductInfo* pProducts);
  void LoadProductByProidFailed(QString message);

 protected:
  void run() override;

 private:
  static constexpr unsigned long kEndingWaitMs = 1000;

  KxWebsiteCache* FindWebsite(const char* websiteId) const;
  bool RefusesRequest();
  void Start(Mode mode);
  void RequestCategories();
  void RequestProductsByCategory();
  void RequestProductByProid();
  // Posts and gives the failure message, or nothing on success.
  bool Call(KxI::KxIRequest& request, const char* method, KxI::KxIResponse& response, QString* message);
  // True when a success's content was sound; else the message says what
  // was wrong with it.
  static bool Sound(const std::string& fault, QString* message);

  std::atomic_int mode_{Idle};
  std::vector<std::unique_ptr<KxWebsiteCache>> cache_;
  KxI::KxIText WebsiteId;
  KxI::KxIText CategoryId;
  KxI::KxIText ProductId;
  KxI::KxIClient Client;
};

}  // namespace Threads
}  // namespace KxUI

Q_DECLARE_METATYPE(const std::vector<KxCategoryInfo*>*)
Q_DECLARE_METATYPE(const std::vector<KxProductInfo*>*)
Q_DECLARE_METATYPE(KxProductInfo*)
