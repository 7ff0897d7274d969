// Web answers: one JSON body read as the client reads it (its reader with
// the code-page converter), then by each method's answer: login, update
// check, categories, products by category and product by id.
#include "FuzzSupport.h"

#include "KxCatalogueJson.h"
#include "KxCategoryInfo.h"
#include "KxJsonHook.h"
#include "KxIWebCategory.h"
#include "KxIWebLogin.h"
#include "KxIWebProductByCategory.h"
#include "KxIWebProductByProid.h"
#include "KxISoftCheckUpdate.h"
#include "KxProductInfo.h"
#include "KxTextConvert.h"

#include <vector>

using namespace KxI::Web;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  KxI::KxJsonReader reader;
  reader.converter_ = &Utf8ToAnsi;
  Json::Value answer;
  if (!reader.parse(kxfuzz::Bytes(data, size), answer)) return 0;

  {
    KxIWebLoginResponse login;
    login.FromJson(&answer);
  }
  {
    KxI::Soft::KxISoftCheckUpdateResponse update;
    update.FromJson(&answer);
  }
  {
    std::vector<KxCategoryInfo*> categories;
    KxIWebCategoryResponse response;
    response.SetTarget(&categories);
    response.FromJson(&answer);
    KxCatalogue::DeleteAll(categories);
  }
  {
    std::vector<KxProductInfo*> products;
    KxIWebProductByCategoryResponse response;
    response.SetTarget(&products);
    response.FromJson(&answer);
    KxCatalogue::DeleteAll(products);
  }
  {
    KxProductInfo product;
    KxIWebProductByProidResponse response;
    response.SetTarget(&product);
    response.FromJson(&answer);
  }
  return 0;
}
