#pragma once
// The catalogue of one web site as far as it was loaded: its categories,
// their products and the products' details. Owns every record.
#include "KxIText.h"

#include <QString>

#include <vector>

struct KxCategoryInfo;
struct KxProductInfo;

namespace KxUI {
namespace Threads {

class KxWebsiteCache {
 public:
  explicit KxWebsiteCache(const char* websiteId);
  ~KxWebsiteCache();
  KxWebsiteCache(const KxWebsiteCache&) = delete;
  KxWebsiteCache& operator=(const KxWebsiteCache&) = delete;

  // Look-ups compare ids byte by byte; a record without an id matches
  // nothing. Null when not found.
  KxCategoryInfo* FindCategory(const char* categoryId) const;
  std::vector<KxProductInfo*>* ProductsOf(const char* categoryId) const;
  KxProductInfo* FindProduct(const char* productId) const;

  const char* GetWebsiteId() const { return WebsiteId.Get(); }
  std::vector<KxCategoryInfo*>& Categories() { return categories_; }

  QString Name;  // nothing sets it; ClearCache can select entries by it

 private:
  KxI::KxIText WebsiteId;
  std::vector<KxCategoryInfo*> categories_;
};

}  // namespace Threads
}  // namespace KxUI
