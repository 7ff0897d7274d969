/*
 * Serialises the uid and key of the distributor query, and reads back its one flag,
 * IsDistributor_Bit, as a JSON boolean through JsonRead::Boolean.
 */
#include "KxIWebSeversUserInfo.h"

#include "KxIContentText.h"

namespace KxI {
namespace Web {

void KxIWebSeversUserInfoRequestContent::ToJson(Json::Value* out) const {
  Json::Value& json = *out;
  json["uid"] = ContentText::ToJson(Uid);
  json["key"] = ContentText::ToJson(Key);
}

void KxIWebSeversUserInfoRequestContent::FromJson(const Json::Value* in) {
  ContentText::Read(Uid, in, "uid");
  ContentText::Read(Key, in, "key");
}

void KxIWebSeversUserInfoResponseContent::ToJson(Json::Value* out) const {
  (*out)["IsDistributor_Bit"] = IsDistributor;
}

void KxIWebSeversUserInfoResponseContent::FromJson(const Json::Value* in) {
  IsDistributor = JsonRead::Boolean(in, "IsDistributor_Bit");
}

// Each answer gets a new content filled from the JSON, and the caller receives it through the
// KxIContent pointer.
KxIContent* KxIWebSeversUserInfoResponse::CreateContent(const Json::Value* content) {
  auto* created = new KxIWebSeversUserInfoResponseContent();
  created->FromJson(content);
  return created;
}

}  // namespace Web
}  // namespace KxI
