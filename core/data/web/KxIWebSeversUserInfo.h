/*
 * Declares a request content carrying a uid and a key, and a response whose content holds one
 * distributor flag, built by CreateContent from the answer JSON.
 */
#pragma once
// "lorvantix.KxcSeversUserInfo": whether an account is a distributor. Sent
// with the request class of KxIWebUserInfo.h.
#include "KxIResponse.h"
#include "KxIText.h"

namespace KxI {
namespace Web {

class KxIWebSeversUserInfoRequestContent : public KxIRequestContent {
 public:
  ~KxIWebSeversUserInfoRequestContent() override = default;
  void ToJson(Json::Value* out) const override;
  void FromJson(const Json::Value* in) override;
  // A new content starts with both texts null; nothing is copied from this one.
  KxIContent* New() const override { return new KxIWebSeversUserInfoRequestContent(); }

  void SetUid(const char* text) { Uid.Set(text); }
  void SetKey(const char* text) { Key.Set(text); }
  const char* GetUid() const { return Uid.Get(); }
  const char* GetKey() const { return Key.Get(); }

 private:
  KxIText Uid;
  KxIText Key;
};

class KxIWebSeversUserInfoResponseContent : public KxIResponseContent {
 public:
  ~KxIWebSeversUserInfoResponseContent() override = default;
  void ToJson(Json::Value* out) const override;
  void FromJson(const Json::Value* in) override;
  KxIContent* New() const override { return new KxIWebSeversUserInfoResponseContent(); }

  bool GetIsDistributor() const { return IsDistributor; }

 private:
  // False until FromJson reads "IsDistributor_Bit"; ToJson writes it back under that key.
  bool IsDistributor = false;
};

class KxIWebSeversUserInfoResponse : public KxIResponse {
 public:
  ~KxIWebSeversUserInfoResponse() override = default;
  KxIContent* CreateContent(const Json::Value* content) override;
};

}  // namespace Web
}  // namespace KxI
