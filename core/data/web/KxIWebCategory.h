#pragma once
// "lorvantix.getcategorybywebsite": a web site's product categories, read
// straight into the caller's list in sort order.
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
  // Adds the categories of "categoryinfo" to the target list; an answer
  // whose list is missing or malformed adds nothing and says why in Fault.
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

class KxIWebCategoryResponse : public KxIResponse {
 public:
  // The list the answer fills; never owned. Without one the answer is
  // read into nothing.
  void SetTarget(std::vector<KxCategoryInfo*>* target) { Target = target; }
  void FromJson(const Json::Value* in) override;
  KxIContent* CreateContent(const Json::Value* content) override;
  // What was wrong with a success's content (UTF-8), the service's fault;
  // empty when the answer was sound or is no success.
  const std::string& Fault() const { return fault_; }

 private:
  std::vector<KxCategoryInfo*>* Target = nullptr;
  std::string fault_;
};

}  // namespace Web
}  // namespace KxI
