/*
 * Reads one product's sale options and craft lists into a caller-owned KxProductInfo. Each
 * property arrives as a code in "PropCode_Nvarchar" plus JSON text in "Value_Nvarchar", and
 * ReadProperty parses that text. The parsed document then goes to ReadSaleProperty for
 * "saleproudctprop" entries, or to ReadPartProperty for each part's "salepartsprop" entries. Each
 * list appended to is capped at kMaxListEntries, and the quantity range expansion is further
 * bounded by kMaxRangeValues.
 */
#include "KxIWebProductByProid.h"

#include "KxCatalogueJson.h"
#include "KxIContentText.h"
#include "KxJsonHook.h"
#include "KxProductInfo.h"
#include "KxSplitText.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace KxI {
namespace Web {

using namespace KxCatalogue;

namespace {

// The value texts are already in the ANSI code page: a plain reader.
bool ParseValueText(const std::string& text, Json::Value* document) {
  KxJsonReader reader;
  return reader.parse(text, *document);
}

// Accepts only a whole decimal text that fits in int. "3000" gives 3000, while "12a" fails on the
// leftover character and "99999999999" fails as above INT_MAX. errno is reset first because
// strtoll sets it only on overflow.
bool ToInt(const std::string& digits, int* value) {
  errno = 0;
  char* end = nullptr;
  const long long parsed = std::strtoll(digits.c_str(), &end, 10);
  if (errno == ERANGE || parsed > INT_MAX || *end) return false;
  *value = static_cast<int>(parsed);
  return true;
}

// Each entry's "ValueName" split at commas: '1,2,4' gives three values.
// The list takes at most kMaxListEntries values.
void AppendSplitValues(const Json::Value* list, std::vector<KxPartsprop*>& target) {
  if (!list || !list->isArray()) return;
  for (Json::ArrayIndex i = 0; i < list->size() && target.size() < kMaxListEntries; ++i) {
    const auto name = JsonRead::Text(&(*list)[i], "ValueName");
    if (!name) continue;
    std::vector<KxIText> pieces;
    // The remaining room caps how many pieces SplitText may produce, keeping the list at or below
    // kMaxListEntries.
    SplitText(name->c_str(), ',', pieces, kMaxListEntries - target.size());
    for (const KxIText& piece : pieces) target.push_back(new KxPartsprop(piece.Get()));
  }
}

// Each option parses its own entry through T::FromJson. Options left with a null Value are deleted
// rather than stored, unlike craft entries, and the loop stops once the target holds
// kMaxListEntries.
template <class T>
void AppendOptions(const Json::Value* document, const char* code, std::vector<T*>& target) {
  for (const Json::Value* entry : Objects(document, code)) {
    if (target.size() >= kMaxListEntries) return;
    auto* option = new T();
    option->FromJson(entry);
    if (option->Value.IsNull()) {  // nothing to show or to write
      delete option;
      continue;
    }
    target.push_back(option);
  }
}

// The property's code and its value text, parsed; false when either is
// missing or the text is not JSON.
bool ReadProperty(const Json::Value* element, std::string* code, Json::Value* document) {
  const auto codeText = JsonRead::Text(element, "PropCode_Nvarchar");
  const auto valueText = JsonRead::Text(element, "Value_Nvarchar");
  if (!codeText || !valueText) return false;
  *code = *codeText;
  // A parse failure returns false, so the caller skips the property even though code was already
  // set.
  return ParseValueText(*valueText, document);
}

// "([0-9]+)-([0-9]+):([0-9]+)" matched against the whole text, the colon
// ASCII or full-width.
bool MatchRange(const char* text, std::string* first, std::string* last, std::string* step) {
  // Consumes a run of ASCII digits and reports whether at least one was taken, so "-5:1" fails at
  // the first number.
  auto digits = [](const char** p, std::string* out) {
    const char* start = *p;
    while (**p >= '0' && **p <= '9') ++*p;
    out->assign(start, *p);
    return *p != start;
  };
  static const char kFullWidthColon[] = "\xEF\xBC\x9A";
  const char* p = text;
  // For example, "1000-3000:1000" yields first "1000", last "3000" and step "1000".
  if (!digits(&p, first) || *p++ != '-' || !digits(&p, last)) return false;
  if (*p == ':')
    ++p;
  else if (std::strncmp(p, kFullWidthColon, 3) == 0)
    p += 3;
  else
    return false;
  return digits(&p, step) && *p == '\0';
}

}  // namespace

void ExpandQuantityRange(const char* text, std::vector<KxPartsprop*>& list, int maxValues) {
  std::string firstText, lastText, stepText;
  if (!text || !MatchRange(text, &firstText, &lastText, &stepText)) return;
  int first = 0;
  int last = 0;
  int step = 0;
  if (!ToInt(firstText, &first) || !ToInt(lastText, &last) || !ToInt(stepText, &step)) return;
  // A step of zero would divide by zero below, and a reversed range would give a negative count.
  if (step <= 0 || first > last) return;
  // Computed in long long so that last minus first cannot overflow int. "1000-3000:1000" gives
  // (3000-1000)/1000+1 = 3 values: 1000, 2000 and 3000.
  const long long count = (static_cast<long long>(last) - first) / step + 1;
  if (count > maxValues) return;
  // v is long long, so adding step when last is near INT_MAX does not wrap, and the loop still
  // ends.
  for (long long v = first; v <= last; v += step) list.push_back(new KxPartsprop(std::to_string(v).c_str()));
}

KxIContent* KxIWebProductByProidRequest::CreateContent(const Json::Value* content) {
  auto* created = new KxIWebProductByProidRequestContent();
  created->FromJson(content);
  return created;
}

void KxIWebProductByProidRequestContent::ToJson(Json::Value* out) const {
  Json::Value& json = *out;
  json["websiteid"] = ContentText::ToJson(WebsiteId);
  json["saleproid"] = ContentText::ToJson(ProductId);
}

void KxIWebProductByProidRequestContent::FromJson(const Json::Value* in) {
  ContentText::Read(WebsiteId, in, "websiteid");
  ContentText::Read(ProductId, in, "saleproid");
}

void KxIWebProductByProidResponseContent::FromJson(const Json::Value* in) {
  fault_.clear();
  if (!in || in->isNull() || !Target) return;
  const Json::Value* product = MemberOfKind(in, "productinfo", Json::objectValue, "Content", &fault_);
  for (const Json::Value* element : Objects(product, "saleproudctprop")) {
    std::string code;
    Json::Value document;
    if (ReadProperty(element, &code, &document)) ReadSaleProperty(code.c_str(), &document);
  }
  // Part properties come from each element of "productparts", one nested "salepartsprop" list per
  // part, all feeding the same target lists.
  for (const Json::Value* part : Objects(product, "productparts")) {
    for (const Json::Value* element : Objects(part, "salepartsprop")) {
      std::string code;
      Json::Value document;
      if (ReadProperty(element, &code, &document)) ReadPartProperty(code.c_str(), &document);
    }
  }
}

void KxIWebProductByProidResponseContent::ReadSaleProperty(const char* code, const Json::Value* document) {
  // The option list sits in the parsed document under the property's own code, for example
  // "ModeNum" inside the ModeNum value text.
  const Json::Value* list = JsonRead::Member(document, code);
  if (std::strcmp(code, "ModeNum") == 0) {
    AppendSplitValues(list, Target->ModeNum);
  } else if (std::strcmp(code, "WorkNum") == 0) {
    AppendSplitValues(list, Target->WorkNum);
  } else if (std::strcmp(code, "ProductNum") == 0) {
    AppendSplitValues(list, Target->ProductNum);
  } else if (std::strcmp(code, "BigProNum") == 0) {
    // Only the last entry holds the range; earlier ones are not read.
    std::string last;
    if (list && list->isArray() && list->size() > 0) {
      if (const auto name = JsonRead::Text(&(*list)[list->size() - 1], "ValueName")) last = *name;
    }
    // min keeps the subtraction from wrapping when the list already holds kMaxListEntries or more.
    // With no room, maxValues is 0 and any range is rejected.
    const size_t room = kMaxListEntries - std::min(kMaxListEntries, Target->BigProNum.size());
    ExpandQuantityRange(last.c_str(), Target->BigProNum, static_cast<int>(std::min<size_t>(kMaxRangeValues, room)));
  }
}

void KxIWebProductByProidResponseContent::ReadPartProperty(const char* code, const Json::Value* document) {
  if (std::strcmp(code, "Crafts") == 0) {
    for (const Json::Value* entry : Objects(document, "KxC_Base_CraftsType")) {
      // Crafts entries are kept whatever FromJson finds in them, up to kMaxListEntries. Codes
      // other than the four named here are ignored.
      if (Target->CraftTypes.size() >= kMaxListEntries) return;
      auto* type = new KxCraftTypeInfo();
      type->FromJson(entry);
      Target->CraftTypes.push_back(type);
    }
    return;
  }
  if (std::strcmp(code, "Paper") == 0)
    AppendOptions(document, code, Target->Paper);
  else if (std::strcmp(code, "SingleSide") == 0)
    AppendOptions(document, code, Target->SingleSide);
  else if (std::strcmp(code, "ProductSize") == 0)
    AppendOptions(document, code, Target->ProductSize);
}

}  // namespace Web
}  // namespace KxI
