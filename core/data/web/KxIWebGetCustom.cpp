/*
 * Reduces the custom-list answer to a single web-user id copied into a caller's buffer. The
 * response's CreateContent runs a throwaway content over the JSON only for that side effect and
 * returns null.
 */
#include "KxIWebGetCustom.h"

#include "KxJsonRead.h"

#include <cstring>

namespace KxI {
namespace Web {
namespace {

bool IsTopLevel(const Json::Value& user) {
  const Json::Value* parent = JsonRead::Member(&user, "ParentId_Guid");
  if (!parent || parent->isNull()) return true;
  const auto text = JsonRead::Text(&user, "ParentId_Guid");
  return text && *text == "0";
}

}  // namespace

void KxIWebGetCustomResponseContent::ToJson(Json::Value*) const {}

void KxIWebGetCustomResponseContent::FromJson(const Json::Value* in) {
  const Json::Value* sites = JsonRead::Array(in, "lt_WebSiteInfo");
  if (!sites || !Target || TargetSize == 0) return;
  for (Json::ArrayIndex s = 0; s < sites->size(); ++s) {
    const Json::Value* users = JsonRead::Array(&(*sites)[s], "lt_WebUser");
    if (!users) continue;
    for (Json::ArrayIndex u = 0; u < users->size(); ++u) {
      const Json::Value& user = (*users)[u];
      if (!user.isObject() || !IsTopLevel(user)) continue;
      const auto id = JsonRead::Text(&user, "WebUserId_Guid");
      // The id must have no embedded NUL and must be shorter than TargetSize so that its
      // terminator fits. With 100 bytes, ids of up to 99 characters are copied.
      if (id && id->find('\0') == std::string::npos && id->size() < TargetSize)
        std::memcpy(Target, id->c_str(), id->size() + 1);
      // The first top-level user ends the scan of its site, even when its id was not copied.
      break;
    }
  }
}

KxIContent* KxIWebGetCustomResponseContent::New() const {
  auto* created = new KxIWebGetCustomResponseContent();
  created->SetTarget(Target, TargetSize);
  return created;
}

KxIContent* KxIWebGetCustomResponse::CreateContent(const Json::Value* content) {
  KxIWebGetCustomResponseContent reader;
  reader.SetTarget(Target, TargetSize);
  reader.FromJson(content);
  return nullptr;
}

}  // namespace Web
}  // namespace KxI
