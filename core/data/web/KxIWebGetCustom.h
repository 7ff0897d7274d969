#pragma once
// "lorvantix.GetCustomList": the web sites and web users below a distributor;
// the answer is reduced to one web-user id, written into the caller's buffer.
// Sent with the request class of KxIWebUserInfo.h.
#include "KxIResponse.h"

#include <cstddef>

namespace KxI {
namespace Web {

class KxIWebGetCustomResponseContent : public KxIResponseContent {
 public:
  static constexpr size_t kTargetSize = 100;

  ~KxIWebGetCustomResponseContent() override = default;
  // Writes nothing: the content keeps no members of its own.
  void ToJson(Json::Value* out) const override;
  // For each web site of "lt_WebSiteInfo" in order: the first web user of
  // its "lt_WebUser" without a parent ("ParentId_Guid" absent, null or '0')
  // is the site's pick; a pick's "WebUserId_Guid" replaces the buffer, so
  // a later site wins. A top-level user without an id picks nothing, and
  // an id that does not fit the buffer is not taken.
  void FromJson(const Json::Value* in) override;
  KxIContent* New() const override;

  // Borrowed buffer of size bytes.
  void SetTarget(char* buffer, size_t size = kTargetSize) {
    Target = buffer;
    TargetSize = size;
  }

 private:
  char* Target = nullptr;
  size_t TargetSize = 0;
};

class KxIWebGetCustomResponse : public KxIResponse {
 public:
  ~KxIWebGetCustomResponse() override = default;
  // The caller's result buffer; never owned.
  void SetTarget(char* buffer, size_t size = KxIWebGetCustomResponseContent::kTargetSize) {
    Target = buffer;
    TargetSize = size;
  }
  // Fills the target and gives null.
  KxIContent* CreateContent(const Json::Value* content) override;

 private:
  char* Target = nullptr;
  size_t TargetSize = 0;
};

}  // namespace Web
}  // namespace KxI
