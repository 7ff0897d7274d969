#pragma once
// "lorvantix.getcategorybywebsite": a web site's product categories, read
// straight into the caller's list in sort order.
#include "KxICatalogueResponse.h"
#include "KxIRequest.h"
#include "KxIResponse.h"

#include <string>
#include <vector>

struct KxCategoryInfo;

namespace KxI {
namespace Web {

class KxIWebCategoryRequestContent : public KxIRequestContent {
 public:
  // "websiteid" and "bussinesstype"; only the website id is read back, so
  // a request's clone always sends the business type 1.
  void ToJson(Json::Value* out) const override;
  void FromJson(const Json::Value* in) override;
  KxIContent* New() const override { return new KxIWebCategoryRequestContent(); }

  void SetWebsiteId(const char* text) { WebsiteId.Set(text); }
  void SetBusinessType(int type) { BusinessType = type; }
  const char* GetWebsiteId() const { return WebsiteId.Get(); }

 private:
  KxIText WebsiteId;
  int BusinessType = 1;
};

class KxIWebCategoryRequest : public KxIRequest {
 public:
  KxIContent* CreateContent(const Json::Value* content) override;
};

class KxIWebCategoryResponseContent : public KxIResponseContent {
 public:
  // Adds the categories of "categoryinfo" to the target list (absent or
  // null: none); one of another kind adds nothing and says so in Fault.
  void ToJson(Json::Value* out) const override;
  void FromJson(const Json::Value* in) override;
  KxIContent* New() const override { return new KxIWebCategoryResponseContent(); }

  void SetTarget(std::vector<KxCategoryInfo*>* target) { Target = target; }
  // What was wrong with the last content read (UTF-8); empty when it was sound.
  const std::string& Fault() const { return fault_; }

 private:
  std::vector<KxCategoryInfo*>* Target = nullptr;  // borrowed
  std::string fault_;
};

class KxIWebCategoryResponse
    : public KxICatalogueResponse<KxIWebCategoryResponseContent, std::vector<KxCategoryInfo*>> {};

}  // namespace Web
}  // namespace KxI
