#pragma once
// "lorvantix.getproductbycategory": the products of one category, read
// straight into the caller's list in sort order.
#include "KxIRequest.h"
#include "KxIResponse.h"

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
  // Adds the products of "productinfo" to the target list.
  void ToJson(Json::Value* out) const override;
  void FromJson(const Json::Value* in) override;
  KxIContent* New() const override { return new KxIWebProductByCategoryResponseContent(); }

  void SetTarget(std::vector<KxProductInfo*>* target) { Target = target; }

 private:
  std::vector<KxProductInfo*>* Target = nullptr;  // borrowed
};

class KxIWebProductByCategoryResponse : public KxIResponse {
 public:
  void SetTarget(std::vector<KxProductInfo*>* target) { Target = target; }
  KxIContent* CreateContent(const Json::Value* content) override;

 private:
  std::vector<KxProductInfo*>* Target = nullptr;
};

}  // namespace Web
}  // namespace KxI
