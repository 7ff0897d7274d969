/*
 * Reads catalogue JSON members defensively: texts, the alias-or-name rule, capped object lists,
 * and members whose kind is checked.
 */
#include "KxCatalogueJson.h"

#include "KxJsonRead.h"

namespace KxCatalogue {

void ReadText(KxI::KxIText& target, const Json::Value* in, const char* name) {
  if (const auto text = KxI::JsonRead::Text(in, name)) target.Set(text->c_str());
}

void ReadDisplayName(KxI::KxIText& target, const Json::Value* in) {
  const auto alias = KxI::JsonRead::Text(in, "ValueAlias");
  // An empty alias falls through to ValueName.
  if (alias && !alias->empty()) {
    target.Set(alias->c_str());
    return;
  }
  const auto name = KxI::JsonRead::Text(in, "ValueName");
  target.Set(name ? name->c_str() : nullptr);
}

std::vector<const Json::Value*> Objects(const Json::Value* in, const char* name) {
  std::vector<const Json::Value*> objects;
  const Json::Value* array = KxI::JsonRead::Array(in, name);
  if (!array) return objects;
  // The cap counts only kept objects, so skipped elements do not use it up.
  for (Json::ArrayIndex i = 0; i < array->size() && objects.size() < kMaxListEntries; ++i) {
    const Json::Value& element = (*array)[i];
    if (element.isObject()) objects.push_back(&element);
  }
  return objects;
}

const Json::Value* MemberOfKind(const Json::Value* in, const char* name, Json::ValueType kind, const std::string& path,
                                std::string* fault) {
  const Json::Value* member = KxI::JsonRead::Member(in, name);
  if (!member || member->isNull()) return nullptr;
  if (member->type() == kind) return member;
  // Only the first fault is kept; it joins path, a dot, the member name and a note of the expected
  // kind.
  if (fault && fault->empty()) *fault = path + "." + name + (kind == Json::arrayValue ? " 应为数组" : " 应为对象");
  return nullptr;
}

}  // namespace KxCatalogue
