/*
 * Contents of the update check. The request carries product code and version; the answer carries
 * the package and version details. Each CreateContent makes a new content, fills it from the JSON
 * and hands ownership to the envelope, which keeps a clone and frees the original.
 */
#include "KxISoftCheckUpdate.h"

#include "KxIContentText.h"
#include "KxShownText.h"

namespace KxI {
namespace Soft {

void KxISoftCheckUpdateRequestContent::ToJson(Json::Value* out) const {
  Json::Value& json = *out;
  json["ProductCode"] = ContentText::ToJson(ProductCode);
  // Null texts are written as JSON null, so a missing version is sent as null, not as an empty
  // string.
  json["ProductVersion"] = ContentText::ToJson(ProductVersion);
}

void KxISoftCheckUpdateRequestContent::FromJson(const Json::Value* in) {
  ContentText::Read(ProductCode, in, "ProductCode");
  ContentText::Read(ProductVersion, in, "ProductVersion");
}

KxIContent* KxISoftCheckUpdateRequest::CreateContent(const Json::Value* content) {
  auto* created = new KxISoftCheckUpdateRequestContent();
  // Ownership passes to the caller; KxIRequest::FromJson clones it and frees this one.
  created->FromJson(content);
  return created;
}

void KxISoftCheckUpdateResponseContent::ToJson(Json::Value* out) const {
  Json::Value& json = *out;
  json["FileName"] = ContentText::ToJson(FileName);
  json["LastVersion"] = ContentText::ToJson(LastVersion);
  json["LastVersionName"] = ContentText::ToJson(LastVersionName);
  json["PackageUrl"] = ContentText::ToJson(PackageUrl);
  json["ProductCode"] = ContentText::ToJson(ProductCode);
  json["UpgradeInfo"] = ContentText::ToJson(UpgradeInfo);
}

void KxISoftCheckUpdateResponseContent::FromJson(const Json::Value* in) {
  ContentText::Read(FileName, in, "FileName");
  // LastVersion and UpgradeInfo are read through ReadShownText, as the envelope's Message is; the
  // other fields are read as plain text.
  ReadShownText(LastVersion, in, "LastVersion");
  ContentText::Read(LastVersionName, in, "LastVersionName");
  ContentText::Read(PackageUrl, in, "PackageUrl");
  ContentText::Read(ProductCode, in, "ProductCode");
  ReadShownText(UpgradeInfo, in, "UpgradeInfo");
}

KxIContent* KxISoftCheckUpdateResponse::CreateContent(const Json::Value* content) {
  auto* created = new KxISoftCheckUpdateResponseContent();
  // Missing or non-text members leave the matching fields null.
  created->FromJson(content);
  return created;
}

}  // namespace Soft
}  // namespace KxI
