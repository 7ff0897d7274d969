#include "KxCatalogueJson.h"

#include "KxJsonRead.h"

#include <utility>

namespace KxCatalogue {

void ReadText(KxI::KxIText& target, const Json::Value* in, const char* name) {
  if (const auto text = KxI::JsonRead::Text(in, name)) target.Set(text->c_str());
}

void ReadDisplayName(KxI::KxIText& target, const Json::Value* in) {
  const auto alias = KxI::JsonRead::Text(in, "ValueAlias");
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
  for (Json::ArrayIndex i = 0; i < array->size(); ++i) {
    const Json::Value& element = (*array)[i];
    if (element.isObject()) objects.push_back(&element);
  }
  return objects;
}

namespace {

void Note(std::string* fault, std::string text) {
  if (fault && fault->empty()) *fault = std::move(text);
}

bool IsObjectOrNote(const Json::Value* in, const std::string& path, std::string* fault) {
  if (in && in->isObject()) return true;
  Note(fault, path + " 应为对象");
  return false;
}

}  // namespace

std::vector<ListEntry> ListedEntries(const Json::Value* in, const char* name, const std::string& path,
                                     std::string* fault) {
  std::vector<ListEntry> entries;
  if (!IsObjectOrNote(in, path, fault)) return entries;
  const std::string place = path + "." + name;
  const Json::Value* member = KxI::JsonRead::Member(in, name);
  if (!member) {
    Note(fault, "缺少 " + place);
    return entries;
  }
  if (member->isNull()) return entries;
  if (!member->isArray()) {
    Note(fault, place + " 应为数组");
    return entries;
  }
  for (Json::ArrayIndex i = 0; i < member->size(); ++i) {
    const Json::Value& element = (*member)[i];
    if (element.isObject()) entries.push_back({i, &element});
  }
  if (entries.empty() && member->size() != 0) Note(fault, NothingReadable(place));
  return entries;
}

const Json::Value* RequiredObject(const Json::Value* in, const char* name, const std::string& path,
                                  std::string* fault) {
  if (!IsObjectOrNote(in, path, fault)) return nullptr;
  const std::string place = path + "." + name;
  const Json::Value* member = KxI::JsonRead::Member(in, name);
  if (!member) {
    Note(fault, "缺少 " + place);
    return nullptr;
  }
  return IsObjectOrNote(member, place, fault) ? member : nullptr;
}

std::string MissingContent(const Json::Value* envelope) {
  const Json::Value* content = KxI::JsonRead::Member(envelope, "Content");
  return content && !content->isNull() ? std::string() : std::string("缺少 Content");
}

std::string NothingReadable(const std::string& path) { return path + " 中没有可读的项"; }

}  // namespace KxCatalogue
