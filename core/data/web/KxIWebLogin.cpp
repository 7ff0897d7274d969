/*
 * Maps the login request's four texts, and the response's account id and type, to and from JSON
 * under the same keys. A request rebuilt through CreateContent therefore carries the same fields
 * it was sent with.
 */
#include "KxIWebLogin.h"

#include "KxIContentText.h"

#include <string>

namespace KxI {
namespace Web {

void KxIWebLoginRequestContent::ToJson(Json::Value* out) const {
  Json::Value& json = *out;
  json["username"] = ContentText::ToJson(UserName);
  json["password"] = ContentText::ToJson(Password);
  json["mac"] = ContentText::ToJson(Mac);
  json["systems"] = ContentText::ToJson(Systems);
}

void KxIWebLoginRequestContent::FromJson(const Json::Value* in) {
  ContentText::Read(UserName, in, "username");
  ContentText::Read(Password, in, "password");
  ContentText::Read(Mac, in, "mac");
  ContentText::Read(Systems, in, "systems");
}

KxIContent* KxIWebLoginRequest::CreateContent(const Json::Value* content) {
  auto* created = new KxIWebLoginRequestContent();
  created->FromJson(content);
  return created;
}

void KxIWebLoginResponseContent::ToJson(Json::Value* out) const {
  Json::Value& json = *out;
  json["user_guid"] = ContentText::ToJson(UserGuid);
  // The type goes out as decimal text, so 2 becomes "2", and FromJson reads it back through
  // JsonRead::Decimal.
  json["usertype"] = std::to_string(UserType);
}

void KxIWebLoginResponseContent::FromJson(const Json::Value* in) {
  ContentText::Read(UserGuid, in, "user_guid");
  UserType = JsonRead::Decimal(in, "usertype");
}

KxIContent* KxIWebLoginResponse::CreateContent(const Json::Value* content) {
  auto* created = new KxIWebLoginResponseContent();
  created->FromJson(content);
  return created;
}

}  // namespace Web
}  // namespace KxI
