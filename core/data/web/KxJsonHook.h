#pragma once
// The web API's JSON text hook. The models keep text in the ANSI code page,
// the wire carries UTF-8: the writer converts every string and member name
// with its converter before writing, the reader converts every string and
// member name it decoded. A converter returns a new[]-allocated,
// zero-terminated text that the hook frees with delete[]; null converts
// nothing.
#include <json/value.h>

#include <string>

namespace KxI {

using KxJsonConverter = char* (*)(const char*);

// A copy of the tree with every string and member name passed through
// converter (texts end at their first zero byte, as the converter sees them).
Json::Value KxJsonConvertStrings(const Json::Value& value, KxJsonConverter converter);

// Compact writer: no blanks, strings as raw UTF-8, members in byte order of
// their names, one line feed after the document.
class KxJsonWriter {
 public:
  std::string write(const Json::Value& root) const;

  KxJsonConverter converter_ = nullptr;
};

// Reader: comments allowed, any value as the root, nesting bounded. Never
// throws; a text that is not JSON gives false.
class KxJsonReader {
 public:
  static constexpr int kMaxDepth = 256;

  bool parse(const std::string& text, Json::Value& root) const;

  KxJsonConverter converter_ = nullptr;
};

}  // namespace KxI
