#include "KxShownText.h"

#include "KxJsonRead.h"
#include "KxTextConvert.h"

namespace KxI {

std::string KxShownText(const std::string& text) {
  // A character takes at least one byte: a text this short needs no count.
  if (text.size() <= kMaxShownChars) return text;
  std::wstring wide = KxWideText(text);
  if (wide.size() <= kMaxShownChars) return text;
  size_t length = kMaxShownChars;
  if (sizeof(wchar_t) == 2 && wide[length - 1] >= 0xD800 && wide[length - 1] <= 0xDBFF) --length;
  wide.resize(length);
  return KxNarrowText(wide + L"…");
}

void ReadShownText(KxIText& target, const Json::Value* in, const char* name) {
  const auto text = JsonRead::Text(in, name);
  target.Set(text ? KxShownText(*text).c_str() : nullptr);
}

}  // namespace KxI
