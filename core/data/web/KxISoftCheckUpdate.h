/*
 * Models the check-update call as a request and response pair. The caller fills the request
 * content's product code and running version through its setters, and ToJson turns them into the
 * request body. The response's CreateContent builds a response content from the answer JSON, and
 * FromJson fills its six texts, which are read only through the getters. Every text is a KxIText,
 * so a field that is absent reads as null rather than as an empty string.
 */
#pragma once
// "KxC.Soft.CheckUpdate" of the update web API: the product and the running
// version in, the newest package out.
#include "KxIRequest.h"
#include "KxIResponse.h"

namespace KxI {
namespace Soft {

class KxISoftCheckUpdateRequestContent : public KxIRequestContent {
 public:
  ~KxISoftCheckUpdateRequestContent() override = default;
  void ToJson(Json::Value* out) const override;
  void FromJson(const Json::Value* in) override;
  // Gives a fresh, empty instance of the same type, not a copy of this one's texts.
  KxIContent* New() const override { return new KxISoftCheckUpdateRequestContent(); }

  void SetProductCode(const char* text) { ProductCode.Set(text); }
  void SetProductVersion(const char* text) { ProductVersion.Set(text); }
  const char* GetProductCode() const { return ProductCode.Get(); }
  const char* GetProductVersion() const { return ProductVersion.Get(); }

 private:
  KxIText ProductCode;
  KxIText ProductVersion;
};

class KxISoftCheckUpdateRequest : public KxIRequest {
 public:
  ~KxISoftCheckUpdateRequest() override = default;
  KxIContent* CreateContent(const Json::Value* content) override;
};

class KxISoftCheckUpdateResponseContent : public KxIResponseContent {
 public:
  ~KxISoftCheckUpdateResponseContent() override = default;
  void ToJson(Json::Value* out) const override;
  void FromJson(const Json::Value* in) override;
  KxIContent* New() const override { return new KxISoftCheckUpdateResponseContent(); }

  // Each pointer belongs to this content and is null when the field was never set.
  const char* GetFileName() const { return FileName.Get(); }
  const char* GetLastVersion() const { return LastVersion.Get(); }
  const char* GetLastVersionName() const { return LastVersionName.Get(); }
  const char* GetPackageUrl() const { return PackageUrl.Get(); }
  const char* GetProductCode() const { return ProductCode.Get(); }
  const char* GetUpgradeInfo() const { return UpgradeInfo.Get(); }

 private:
  KxIText FileName;
  KxIText LastVersion;
  KxIText LastVersionName;
  KxIText PackageUrl;
  KxIText ProductCode;
  KxIText UpgradeInfo;
};

class KxISoftCheckUpdateResponse : public KxIResponse {
 public:
  ~KxISoftCheckUpdateResponse() override = default;
  KxIContent* CreateContent(const Json::Value* content) override;
};

}  // namespace Soft
}  // namespace KxI
