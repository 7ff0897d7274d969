/*
 * Reads option values and product sizes from JSON. StandardSize is parsed into width and height
 * with strtod_l in a C locale, so the process's locale never changes the decimal point.
 */
#include "KxPartsprop.h"

#include "KxCatalogueJson.h"
#include "KxJsonRead.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace {

// Qt sets the process locale from the environment; the sizes are always
// written with a '.' decimal point.
locale_t CLocale() {
  // The C locale is created once, on first use, and kept for the life of the process.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

// '.' starts a number too, so ".5" reads as 0.5.
bool IsNumberStart(char c) { return (c >= '0' && c <= '9') || c == '.'; }

const char* SkipToNumber(const char* p) {
  while (*p && !IsNumberStart(*p)) ++p;
  return p;
}

double ReadNumber(const char** p) {
  char* end = nullptr;
  // At the end of the text nothing is read: the value is 0 and the pointer does not move.
  const double value = strtod_l(*p, &end, CLocale());
  *p = end;
  return value;
}

}  // namespace

void KxPartsprop::FromJson(const Json::Value* in) { KxCatalogue::ReadDisplayName(Value, in); }

void KxSizeItem::FromJson(const Json::Value* in) {
  const auto alias = KxI::JsonRead::Text(in, "ValueAlias");
  if (alias) Alias.Set(alias->c_str());
  // Alias keeps even an empty text, while Value falls back to ValueName.
  if (alias && !alias->empty()) {
    Value.Set(alias->c_str());
  } else {
    const auto name = KxI::JsonRead::Text(in, "ValueName");
    Value.Set(name ? name->c_str() : nullptr);
  }
  if (const auto size = KxI::JsonRead::Text(in, "StandardSize")) {
    StandardSize.Set(size->c_str());
    ParseStandardSize(size->c_str(), &Width, &Height);
  }
  KxCatalogue::ReadText(OccupyCellCount, in, "OccupyCellCount");
}

void KxSizeItem::ParseStandardSize(const char* text, double* width, double* height) {
  // "90*54" gives 90, then skips '*' and gives 54; "A4" gives 4 and 0.
  const char* p = SkipToNumber(text);
  *width = ReadNumber(&p);
  p = SkipToNumber(p);
  *height = ReadNumber(&p);
}
