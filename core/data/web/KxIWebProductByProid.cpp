#include "KxIWebProductByProid.h"

#include "KxCatalogueJson.h"
#include "KxIContentText.h"
#include "KxJsonHook.h"
#include "KxProductInfo.h"
#include "KxSplitText.h"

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

bool ToInt(const std::string& digits, int* value) {
  errno = 0;
  char* end = nullptr;
  const long long parsed = std::strtoll(digits.c_str(), &end, 10);
  if (errno == ERANGE || parsed > INT_MAX || *end) return false;
  *value = static_cast<int>(parsed);
  return true;
}

// Each entry's "ValueName" split at commas: '1,2,4' gives three values.
// False when there were entries and none had a name.
bool AppendSplitValues(const std::vector<ListEntry>& entries, std::vector<KxPartsprop*>& target) {
  bool named = false;
  for (const ListEntry& entry : entries) {
    const auto name = JsonRead::Text(entry.object, "ValueName");
    if (!name) continue;
    named = true;
    std::vector<KxIText> pieces;
    SplitText(name->c_str(), ',', pieces);
    for (const KxIText& piece : pieces) target.push_back(new KxPartsprop(piece.Get()));
  }
  return named || entries.empty();
}

// False when there were entries and none had anything to show.
template <class T>
bool AppendOptions(const std::vector<ListEntry>& entries, std::vector<T*>& target) {
  bool shown = false;
  for (const ListEntry& entry : entries) {
    auto* option = new T();
    option->FromJson(entry.object);
    if (option->Value.IsNull()) {  // nothing to show or to write
      delete option;
      continue;
    }
    shown = true;
    target.push_back(option);
  }
  return shown || entries.empty();
}

template <class T>
void MoveAll(std::vector<T*>& from, std::vector<T*>& to) {
  to.insert(to.end(), from.begin(), from.end());
  from.clear();
}

std::string Indexed(const std::string& path, const char* name, Json::ArrayIndex index) {
  return path + "." + name + "[" + std::to_string(index) + "]";
}

// The property's code and its value text, parsed; false when either is
// missing or the text is not JSON.
bool ReadProperty(const Json::Value* element, std::string* code, Json::Value* document) {
  const auto codeText = JsonRead::Text(element, "PropCode_Nvarchar");
  const auto valueText = JsonRead::Text(element, "Value_Nvarchar");
  if (!codeText || !valueText) return false;
  *code = *codeText;
  return ParseValueText(*valueText, document);
}

// "([0-9]+)-([0-9]+):([0-9]+)" matched against the whole text, the colon
// ASCII or full-width.
bool MatchRange(const char* text, std::string* first, std::string* last, std::string* step) {
  auto digits = [](const char** p, std::string* out) {
    const char* start = *p;
    while (**p >= '0' && **p <= '9') ++*p;
    out->assign(start, *p);
    return *p != start;
  };
  static const char kFullWidthColon[] = "\xEF\xBC\x9A";
  const char* p = text;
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
  if (step <= 0 || first > last) return;
  const long long count = (static_cast<long long>(last) - first) / step + 1;
  if (count > maxValues) return;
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
  // Read aside first: an answer found wrong half-way adds nothing, so the
  // product can be asked for again.
  KxProductInfo read;
  KxProductInfo* const target = Target;
  Target = &read;
  ReadDetails(in);
  Target = target;
  if (!fault_.empty()) return;
  MoveAll(read.Paper, target->Paper);
  MoveAll(read.SingleSide, target->SingleSide);
  MoveAll(read.ModeNum, target->ModeNum);
  MoveAll(read.WorkNum, target->WorkNum);
  MoveAll(read.ProductNum, target->ProductNum);
  MoveAll(read.BigProNum, target->BigProNum);
  MoveAll(read.ProductSize, target->ProductSize);
  MoveAll(read.CraftTypes, target->CraftTypes);
}

void KxIWebProductByProidResponseContent::ReadDetails(const Json::Value* in) {
  const std::string productPath = "Content.productinfo";
  const Json::Value* product = RequiredObject(in, "productinfo", "Content", &fault_);
  const std::vector<ListEntry> sale = ListedEntries(product, "saleproudctprop", productPath, &fault_);
  const std::vector<ListEntry> parts = ListedEntries(product, "productparts", productPath, &fault_);
  if (!fault_.empty()) return;
  for (const ListEntry& element : sale) {
    std::string code;
    Json::Value document;
    if (!ReadProperty(element.object, &code, &document)) continue;
    ReadSaleProperty(code.c_str(), &document,
                     Indexed(productPath, "saleproudctprop", element.index) + ".Value_Nvarchar");
    if (!fault_.empty()) return;
  }
  for (const ListEntry& part : parts) {
    const std::string partPath = Indexed(productPath, "productparts", part.index);
    for (const ListEntry& element : ListedEntries(part.object, "salepartsprop", partPath, &fault_)) {
      std::string code;
      Json::Value document;
      if (!ReadProperty(element.object, &code, &document)) continue;
      ReadPartProperty(code.c_str(), &document, Indexed(partPath, "salepartsprop", element.index) + ".Value_Nvarchar");
      if (!fault_.empty()) return;
    }
    if (!fault_.empty()) return;
  }
}

void KxIWebProductByProidResponseContent::ReadSaleProperty(const char* code, const Json::Value* document,
                                                           const std::string& path) {
  std::vector<KxPartsprop*>* counts = nullptr;
  if (std::strcmp(code, "ModeNum") == 0)
    counts = &Target->ModeNum;
  else if (std::strcmp(code, "WorkNum") == 0)
    counts = &Target->WorkNum;
  else if (std::strcmp(code, "ProductNum") == 0)
    counts = &Target->ProductNum;
  else if (std::strcmp(code, "BigProNum") != 0)
    return;  // a property the dialog does not offer
  const std::vector<ListEntry> entries = ListedEntries(document, code, path, &fault_);
  if (!fault_.empty()) return;
  if (counts) {
    if (!AppendSplitValues(entries, *counts)) fault_ = NothingReadable(path + "." + code);
    return;
  }
  // Only the last entry holds the range; earlier ones are not read.
  const Json::Value* list = JsonRead::Member(document, code);
  std::string last;
  if (list && list->isArray() && list->size() > 0) {
    if (const auto name = JsonRead::Text(&(*list)[list->size() - 1], "ValueName")) last = *name;
  }
  ExpandQuantityRange(last.c_str(), Target->BigProNum, kMaxRangeValues);
}

void KxIWebProductByProidResponseContent::ReadPartProperty(const char* code, const Json::Value* document,
                                                           const std::string& path) {
  if (std::strcmp(code, "Crafts") == 0) {
    for (const ListEntry& entry : ListedEntries(document, "KxC_Base_CraftsType", path, &fault_)) {
      auto* type = new KxCraftTypeInfo();
      type->FromJson(entry.object);
      Target->CraftTypes.push_back(type);
    }
    return;
  }
  const bool paper = std::strcmp(code, "Paper") == 0;
  const bool sides = std::strcmp(code, "SingleSide") == 0;
  const bool sizes = std::strcmp(code, "ProductSize") == 0;
  if (!paper && !sides && !sizes) return;  // a property the dialog does not offer
  const std::vector<ListEntry> entries = ListedEntries(document, code, path, &fault_);
  if (!fault_.empty()) return;
  const bool read = paper   ? AppendOptions(entries, Target->Paper)
                    : sides ? AppendOptions(entries, Target->SingleSide)
                            : AppendOptions(entries, Target->ProductSize);
  if (!read) fault_ = NothingReadable(path + "." + code);
}

void KxIWebProductByProidResponse::FromJson(const Json::Value* in) {
  fault_.clear();
  KxIResponse::FromJson(in);
  if (GetStatus() == 1 && fault_.empty()) fault_ = MissingContent(in);
}

KxIContent* KxIWebProductByProidResponse::CreateContent(const Json::Value* content) {
  KxIWebProductByProidResponseContent reader;
  reader.SetTarget(Target);
  reader.FromJson(content);
  fault_ = reader.Fault();
  return nullptr;
}

}  // namespace Web
}  // namespace KxI
