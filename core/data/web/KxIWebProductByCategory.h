#pragma once
// "lorvantix.getproductbycategory": the products of one category, read
// straight into the caller's list in sort order.
#include "KxICatalogueResponse.h"
#include "KxIRequest.h"
#include "KxIResponse.h"

#include <string>
#include <vector>

struct KxProductInfo;

namespace KxI {
namespace Web {

class KxIWebProductByCategoryRequestContent : public KxIRequestContent {
 public:
  void ToJson(Json::Value* out) const override;
  void FromJson(const Json::Value* in) override;
  KxIContent* New() const override { return new KxIWebProductByCategoryRequestContent(); }

  void SetWebsiteId(const char* text) { WebsiteId.Set(text); }
  void SetCategoryId(const char* text) { CategoryId.Set(text); }
  const char* GetWebsiteId() const { return WebsiteId.Get(); }
  const char* GetCategoryId() const { return CategoryId.Get(); }

 private:
  KxIText WebsiteId;
  KxIText CategoryId;
};

class KxIWebProductByCategoryRequest : public KxIRequest {
 public:
  KxIContent* CreateContent(const Json::Value* content) override;
};

class KxIWebProductByCategoryResponseContent : public KxIResponseContent {
 public:
  // Adds the products of "productinfo" to the target list (absent or
  // null: none); one of another kind adds nothing and says so in Fault.
  void ToJson(Json::Value* out) const override;
  void FromJson(const Json::Value* in) override;
  KxIContent* New() const override { return new KxIWebProductByCategoryResponseContent(); }

  void SetTarget(std::vector<KxProductInfo*>* target) { Target = target; }
  // What was wrong with the last content read (UTF-8); empty when it was sound.
  const std::string& Fault() const { return fault_; }

 private:
  std::vector<KxProductInfo*>* Target = nullptr;  // borrowed
  std::string fault_;
};

class KxIWebProductByCategoryResponse
    : public KxICatalogueResponse<KxIWebProductByCategoryResponseContent, std::vector<KxProductInfo*>> {};

}  // namespace Web
}  // namespace KxI
