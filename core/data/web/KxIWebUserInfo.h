/*
 * Declares the bodies of the user-info exchange and the request and response types that create
 * them. Each body converts itself to and from JSON and can produce an empty instance of its own
 * type through New. The request and response types build a body from a JSON value through
 * CreateContent. The answer body exposes its texts only through read accessors, while the request
 * body's uid can also be set.
 */
#pragma once
// "lorvantix.KxcUserInfo": an account's names and web site. Its request class
// also carries "lorvantix.KxcSeversUserInfo" and "lorvantix.GetCustomList".
#include "KxIRequest.h"
#include "KxIResponse.h"

namespace KxI {
namespace Web {

class KxIWebUserInfoRequestContent : public KxIRequestContent {
 public:
  ~KxIWebUserInfoRequestContent() override = default;
  void ToJson(Json::Value* out) const override;
  void FromJson(const Json::Value* in) override;
  // An empty body of the same type, for code that holds only a KxIContent pointer.
  KxIContent* New() const override { return new KxIWebUserInfoRequestContent(); }

  void SetUid(const char* text) { Uid.Set(text); }
  const char* GetUid() const { return Uid.Get(); }

 private:
  KxIText Uid;
};

class KxIWebUserInfoRequest : public KxIRequest {
 public:
  ~KxIWebUserInfoRequest() override = default;
  KxIContent* CreateContent(const Json::Value* content) override;
};

class KxIWebUserInfoResponseContent : public KxIResponseContent {
 public:
  ~KxIWebUserInfoResponseContent() override = default;
  void ToJson(Json::Value* out) const override;
  void FromJson(const Json::Value* in) override;
  KxIContent* New() const override { return new KxIWebUserInfoResponseContent(); }

  const char* GetLoginName() const { return LoginName.Get(); }
  const char* GetLevelName() const { return LevelName.Get(); }
  const char* GetCompanyName() const { return CompanyName.Get(); }
  const char* GetWebSiteId() const { return WebSiteId.Get(); }

 private:
  KxIText LoginName;
  KxIText LevelName;
  KxIText CompanyName;
  KxIText WebSiteId;
};

class KxIWebUserInfoResponse : public KxIResponse {
 public:
  ~KxIWebUserInfoResponse() override = default;
  KxIContent* CreateContent(const Json::Value* content) override;
};

}  // namespace Web
}  // namespace KxI
