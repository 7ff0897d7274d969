#pragma once
// The request envelope shared by both web APIs.
#include "KxIContent.h"
#include "KxIText.h"

#include <memory>

namespace KxI {

class KxIRequest : public KxIObject {
 public:
  KxIRequest() = default;
  KxIRequest(const KxIRequest&) = delete;
  KxIRequest& operator=(const KxIRequest&) = delete;
  ~KxIRequest() override = default;

  // Members "Key", "Method", "ApiVersion", "ClientVersion", "ClientName",
  // "ClientCode" (null texts as JSON null), "Timestamp" (local time,
  // "%Y-%m-%d %H:%M:%S", taken now) and "Content" (null without content).
  void ToJson(Json::Value* out) const override;
  void FromJson(const Json::Value* in) override;
  // Makes and fills the method's own request content.
  virtual KxIContent* CreateContent(const Json::Value* content) = 0;

  void SetKey(const char* text) { Key.Set(text); }
  void SetMethod(const char* text) { Method.Set(text); }
  void SetApiVersion(const char* text) { ApiVersion.Set(text); }
  void SetClientVersion(const char* text) { ClientVersion.Set(text); }
  void SetClientCode(const char* text) { ClientCode.Set(text); }
  void SetClientName(const char* text) { ClientName.Set(text); }
  // Replaces the content with a clone of content; the caller keeps its object.
  void SetContent(const KxIContent* content);

  const char* GetKey() const { return Key.Get(); }
  const char* GetMethod() const { return Method.Get(); }
  const char* GetApiVersion() const { return ApiVersion.Get(); }
  const char* GetClientVersion() const { return ClientVersion.Get(); }
  const char* GetClientCode() const { return ClientCode.Get(); }
  const char* GetClientName() const { return ClientName.Get(); }
  const KxIContent* GetContent() const { return Content.get(); }

 private:
  KxIText Key;
  KxIText Method;
  KxIText ApiVersion;
  KxIText ClientVersion;
  std::unique_ptr<KxIContent> Content;
  KxIText ClientCode;
  KxIText ClientName;
};

}  // namespace KxI
