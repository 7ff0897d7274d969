#pragma once
// "lorvantix.getproductbyproid": one product's option lists and craft tree,
// read into the product record the caller attaches. The options arrive as
// JSON texts inside string members and are parsed a second time.
#include "KxICatalogueResponse.h"
#include "KxIRequest.h"
#include "KxIResponse.h"

#include <string>
#include <vector>

struct KxProductInfo;
class KxPartsprop;

namespace KxI {
namespace Web {

class KxIWebProductByProidRequestContent : public KxIRequestContent {
 public:
  void ToJson(Json::Value* out) const override;
  void FromJson(const Json::Value* in) override;
  KxIContent* New() const override { return new KxIWebProductByProidRequestContent(); }

  void SetWebsiteId(const char* text) { WebsiteId.Set(text); }
  void SetProductId(const char* text) { ProductId.Set(text); }
  const char* GetWebsiteId() const { return WebsiteId.Get(); }
  const char* GetProductId() const { return ProductId.Get(); }

 private:
  KxIText WebsiteId;
  KxIText ProductId;
};

class KxIWebProductByProidRequest : public KxIRequest {
 public:
  KxIContent* CreateContent(const Json::Value* content) override;
};

class KxIWebProductByProidResponseContent : public KxIResponseContent {
 public:
  // Bounds of a quantity range ("1000-3000:1000"): a range beyond them
  // adds nothing rather than filling memory.
  static constexpr int kMaxRangeValues = 10000;

  // Writes nothing: the details live in the product.
  void ToJson(Json::Value*) const override {}
  // Adds the answer's option values and crafts to the target product. An
  // absent or null "productinfo" adds nothing; one that is no object adds
  // nothing and says so in Fault. Lists inside that are missing or of
  // another kind, and properties that cannot be read, are skipped.
  void FromJson(const Json::Value* in) override;
  KxIContent* New() const override { return new KxIWebProductByProidResponseContent(); }

  void SetTarget(KxProductInfo* target) { Target = target; }
  // What was wrong with the last content read (UTF-8); empty when it was sound.
  const std::string& Fault() const { return fault_; }

 private:
  void ReadSaleProperty(const char* code, const Json::Value* document);
  void ReadPartProperty(const char* code, const Json::Value* document);

  KxProductInfo* Target = nullptr;  // borrowed
  std::string fault_;
};

class KxIWebProductByProidResponse : public KxICatalogueResponse<KxIWebProductByProidResponseContent, KxProductInfo> {};

// Expands a quantity range "first-last:step" (or with the full-width colon)
// into list; nothing for any other text, a step below 1, a number beyond
// int or more than maxValues values.
void ExpandQuantityRange(const char* text, std::vector<::KxPartsprop*>& list, int maxValues);

}  // namespace Web
}  // namespace KxI
