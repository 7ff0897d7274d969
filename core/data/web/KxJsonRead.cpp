/*
 * Implements the exception-free readers over jsoncpp values. Member is the single guarded lookup
 * that every other helper starts from, and Text turns a scalar member into text. Decimal and
 * Status build integers on top of Text and DecimalText.
 */
#include "KxJsonRead.h"

#include <cctype>
#include <climits>

namespace KxI {
namespace JsonRead {

const Json::Value* Member(const Json::Value* value, const char* name) {
  if (!value || !name || !value->isObject()) return nullptr;
  // find takes a begin and end pointer and gives null when the object has no such member.
  return value->find(name, name + std::char_traits<char>::length(name));
}

const Json::Value* Array(const Json::Value* value, const char* name) {
  const Json::Value* member = Member(value, name);
  return member && member->isArray() ? member : nullptr;
}

std::optional<std::string> Text(const Json::Value* value, const char* name) {
  const Json::Value* member = Member(value, name);
  if (!member) return std::nullopt;
  switch (member->type()) {
    case Json::stringValue: {
      const char* begin = nullptr;
      const char* end = nullptr;
      // A string with no storage reads as the empty text, not as absent.
      if (!member->getString(&begin, &end)) return std::string();
      return std::string(begin, end);
    }
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue:
    case Json::booleanValue: return member->asString();
    default: return std::nullopt;
  }
}

int DecimalText(const char* text) {
  if (!text) return 0;
  while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  long long magnitude = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    magnitude = magnitude * 10 + (*text - '0');
    // Clamping at INT_MAX + 1 keeps the long long from overflowing on long digit runs and still
    // lets "-2147483648" reach INT_MIN; "99999999999" gives INT_MAX, and "-99999999999" gives
    // INT_MIN.
    if (magnitude > static_cast<long long>(INT_MAX) + 1) magnitude = static_cast<long long>(INT_MAX) + 1;
  }
  const long long result = negative ? -magnitude : magnitude;
  if (result > INT_MAX) return INT_MAX;
  return static_cast<int>(result);
}

int Decimal(const Json::Value* value, const char* name) {
  const auto text = Text(value, name);
  return text ? DecimalText(text->c_str()) : 0;
}

int Status(const Json::Value* value, const char* name) {
  const Json::Value* member = Member(value, name);
  if (!member) return 0;
  // A string status such as " 12x" gives 12 through Decimal; a uint above INT_MAX fails isInt and
  // gives 0.
  if (member->isString()) return Decimal(value, name);
  if ((member->type() == Json::intValue || member->type() == Json::uintValue) && member->isInt())
    return member->asInt();
  return 0;
}

bool Boolean(const Json::Value* value, const char* name) {
  const Json::Value* member = Member(value, name);
  if (!member) return false;
  switch (member->type()) {
    case Json::booleanValue: return member->asBool();
    case Json::intValue: return member->asLargestInt() != 0;
    case Json::uintValue: return member->asLargestUInt() != 0;
    case Json::realValue: return member->asDouble() != 0.0;
    case Json::stringValue: {
      const char* begin = nullptr;
      const char* end = nullptr;
      // Any non-empty string is true, "0" and "false" included.
      return member->getString(&begin, &end) && end != begin;
    }
    case Json::arrayValue:
    case Json::objectValue: return member->size() != 0;
    default: return false;
  }
}

}  // namespace JsonRead
}  // namespace KxI
