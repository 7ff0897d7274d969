/*
 * Maps the user-info request and answer bodies to and from JSON. The request body holds one "uid"
 * text and the answer body holds four texts under fixed keys, each read and written through
 * ContentText. CreateContent builds a fresh body and fills it from the given JSON.
 */
#include "KxIWebUserInfo.h"

#include "KxIContentText.h"

namespace KxI {
namespace Web {

void KxIWebUserInfoRequestContent::ToJson(Json::Value* out) const { (*out)["uid"] = ContentText::ToJson(Uid); }

void KxIWebUserInfoRequestContent::FromJson(const Json::Value* in) { ContentText::Read(Uid, in, "uid"); }

// Returns a newly allocated body filled from content; nothing here frees it, so ownership passes
// to the caller.
KxIContent* KxIWebUserInfoRequest::CreateContent(const Json::Value* content) {
  auto* created = new KxIWebUserInfoRequestContent();
  created->FromJson(content);
  return created;
}

void KxIWebUserInfoResponseContent::ToJson(Json::Value* out) const {
  Json::Value& json = *out;
  json["Loginname_varchar"] = ContentText::ToJson(LoginName);
  json["LevelName_varchar"] = ContentText::ToJson(LevelName);
  json["CompanyName_varchar"] = ContentText::ToJson(CompanyName);
  json["WebSiteId_Guid"] = ContentText::ToJson(WebSiteId);
}

// Reads the same keys ToJson writes, so writing and then reading gives back the four texts; the
// order of the reads does not matter.
void KxIWebUserInfoResponseContent::FromJson(const Json::Value* in) {
  ContentText::Read(LoginName, in, "Loginname_varchar");
  ContentText::Read(LevelName, in, "LevelName_varchar");
  ContentText::Read(WebSiteId, in, "WebSiteId_Guid");
  ContentText::Read(CompanyName, in, "CompanyName_varchar");
}

KxIContent* KxIWebUserInfoResponse::CreateContent(const Json::Value* content) {
  auto* created = new KxIWebUserInfoResponseContent();
  created->FromJson(content);
  return created;
}

}  // namespace Web
}  // namespace KxI
