#pragma once
// Text members of contents: written as a JSON string or null, read without
// exceptions (absent, null or a compound value give null).
#include "KxIContent.h"
#include "KxIText.h"
#include "KxJsonRead.h"

namespace KxI {
namespace ContentText {

inline Json::Value ToJson(const KxIText& text) { return text.IsNull() ? Json::Value() : Json::Value(text.Get()); }

// What a content writes into a fresh value; null without a content (or for
// a content that writes nothing).
inline Json::Value ContentJson(const KxIContent* content) {
  Json::Value value;
  if (content) content->ToJson(&value);
  return value;
}

inline void Read(KxIText& target, const Json::Value* in, const char* name) {
  const auto text = JsonRead::Text(in, name);
  target.Set(text ? text->c_str() : nullptr);
}

}  // namespace ContentText
}  // namespace KxI
