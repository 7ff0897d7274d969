/*
 * Declares the login call's contents. The caller fills a request content with user name, password,
 * mac and systems through setters. The response side builds a response content from the answer
 * JSON and exposes the account guid and user type through getters. Each text is kept as a KxIText,
 * so a field that was never set reads as null.
 */
#pragma once
// "lorvantix.Login": user name and password in, the account's id and kind out.
#include "KxIRequest.h"
#include "KxIResponse.h"

namespace KxI {
namespace Web {

class KxIWebLoginRequestContent : public KxIRequestContent {
 public:
  ~KxIWebLoginRequestContent() override = default;
  void ToJson(Json::Value* out) const override;
  void FromJson(const Json::Value* in) override;
  // Returns a new, empty content of the same type; no texts are carried over.
  KxIContent* New() const override { return new KxIWebLoginRequestContent(); }

  void SetUserName(const char* text) { UserName.Set(text); }
  void SetPassword(const char* text) { Password.Set(text); }
  void SetMac(const char* text) { Mac.Set(text); }
  void SetSystems(const char* text) { Systems.Set(text); }
  const char* GetUserName() const { return UserName.Get(); }
  const char* GetPassword() const { return Password.Get(); }
  const char* GetMac() const { return Mac.Get(); }
  const char* GetSystems() const { return Systems.Get(); }

 private:
  KxIText UserName;
  KxIText Password;
  KxIText Mac;
  KxIText Systems;
};

class KxIWebLoginRequest : public KxIRequest {
 public:
  ~KxIWebLoginRequest() override = default;
  KxIContent* CreateContent(const Json::Value* content) override;
};

class KxIWebLoginResponseContent : public KxIResponseContent {
 public:
  ~KxIWebLoginResponseContent() override = default;
  void ToJson(Json::Value* out) const override;
  void FromJson(const Json::Value* in) override;
  KxIContent* New() const override { return new KxIWebLoginResponseContent(); }

  const char* GetUserGuid() const { return UserGuid.Get(); }
  int GetUserType() const { return UserType; }

 private:
  KxIText UserGuid;
  // Stays 0 until FromJson stores the decimal read from "usertype".
  int UserType = 0;
};

class KxIWebLoginResponse : public KxIResponse {
 public:
  ~KxIWebLoginResponse() override = default;
  KxIContent* CreateContent(const Json::Value* content) override;
};

}  // namespace Web
}  // namespace KxI
