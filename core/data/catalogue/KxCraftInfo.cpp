/*
 * Fills the craft tree from JSON, going from type to crafts to props to values. Each level's
 * FromJson reads its display name and ValueCode, then creates a child for each object in one array
 * member and lets that child read itself. Each parent owns its children and deletes them in its
 * destructor. Crafts read their props from "KxC_Base_Crafts", the same member name that types use
 * for crafts.
 */
#include "KxCraftInfo.h"

#include "KxCatalogueJson.h"
#include "KxJsonRead.h"
#include "KxSplitText.h"

#include <cstring>

using namespace KxCatalogue;

namespace {

// jsoncpp's text form of the member is exactly "true": the JSON value true
// or the text 'true'; 'True', 1 and '1' are not.
bool IsTrueText(const Json::Value* in, const char* name) {
  const auto text = KxI::JsonRead::Text(in, name);
  return text && *text == "true";
}

bool Contains(const std::vector<KxI::KxIText>& codes, const char* code) {
  if (!code) return false;
  for (const KxI::KxIText& candidate : codes)
    if (candidate.Get() && std::strcmp(candidate.Get(), code) == 0) return true;
  return false;
}

void ReadCodes(std::vector<KxI::KxIText>& codes, const Json::Value* in, const char* name) {
  // "A,B" gives the codes A and B.
  if (const auto text = KxI::JsonRead::Text(in, name)) SplitText(text->c_str(), ',', codes);
}

template <class T>
void ReadChildren(std::vector<T*>& children, const Json::Value* in, const char* name) {
  for (const Json::Value* entry : Objects(in, name)) {
    // Each child is created before it reads itself and is pushed even when its fields stay empty.
    auto* child = new T();
    child->FromJson(entry);
    children.push_back(child);
  }
}

}  // namespace

void KxCraftPropValue::FromJson(const Json::Value* in) {
  ReadDisplayName(Name, in);
  ReadText(ValueCode, in, "ValueCode");
}

KxCraftPropInfo::~KxCraftPropInfo() { DeleteAll(Values); }

void KxCraftPropInfo::FromJson(const Json::Value* in) {
  ReadDisplayName(Name, in);
  ReadText(ValueCode, in, "ValueCode");
  ReadChildren(Values, in, "KxC_Base_CraftsProp");
}

KxCraftInfo::~KxCraftInfo() { DeleteAll(Props); }

void KxCraftInfo::FromJson(const Json::Value* in) {
  ReadDisplayName(Name, in);
  ReadText(ValueCode, in, "ValueCode");
  // "True", 1 or "1" give false.
  DefSelected = IsTrueText(in, "DefSelected");
  IsRepeat = IsTrueText(in, "IsRepeat");
  ReadCodes(RelatedCode, in, "RelatedCode");
  ReadCodes(MutexGroup, in, "MutexGroup");
  ReadChildren(Props, in, "KxC_Base_Crafts");
}

bool KxCraftInfo::IsMutex(const char* code) const { return Contains(MutexGroup, code); }

bool KxCraftInfo::IsRelated(const char* code) const { return Contains(RelatedCode, code); }

KxCraftTypeInfo::~KxCraftTypeInfo() { DeleteAll(Crafts); }

void KxCraftTypeInfo::FromJson(const Json::Value* in) {
  ReadDisplayName(Name, in);
  ReadText(ValueCode, in, "ValueCode");
  ReadChildren(Crafts, in, "KxC_Base_Crafts");
}
