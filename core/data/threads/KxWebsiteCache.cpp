/*
 * Holds one site's category records and searches them in order by id. A product look-up walks
 * every category's product list and returns the first match. The destructor hands all records to
 * KxCatalogue::DeleteAll.
 */
#include "KxWebsiteCache.h"

#include "KxCatalogueJson.h"
#include "KxCategoryInfo.h"
#include "KxProductInfo.h"

#include <cstring>

namespace KxUI {
namespace Threads {

namespace {

bool SameId(const KxI::KxIText& recordId, const char* id) {
  // A null on either side never matches, so two missing ids are not the same.
  return id && recordId.Get() && std::strcmp(recordId.Get(), id) == 0;
}

}  // namespace

KxWebsiteCache::KxWebsiteCache(const char* websiteId) : WebsiteId(websiteId) {}

KxWebsiteCache::~KxWebsiteCache() { KxCatalogue::DeleteAll(categories_); }

KxCategoryInfo* KxWebsiteCache::FindCategory(const char* categoryId) const {
  for (KxCategoryInfo* category : categories_)
    if (SameId(category->SaleTypeId_Guid, categoryId)) return category;
  return nullptr;
}

std::vector<KxProductInfo*>* KxWebsiteCache::ProductsOf(const char* categoryId) const {
  KxCategoryInfo* category = FindCategory(categoryId);
  // Points into the record, so it stays valid only as long as the cache keeps the category.
  return category ? &category->Products : nullptr;
}

KxProductInfo* KxWebsiteCache::FindProduct(const char* productId) const {
  for (const KxCategoryInfo* category : categories_)
    for (KxProductInfo* product : category->Products)
      if (SameId(product->SaleProId_Guid, productId)) return product;
  return nullptr;
}

}  // namespace Threads
}  // namespace KxUI
