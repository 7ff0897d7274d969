#pragma once
// Reading web-API answers without exceptions: jsoncpp throws on member access
// of non-objects and on most type conversions, and an answer is outside input.
// Every helper accepts a null or mistyped value and gives the "absent" result.
#include <json/value.h>

#include <optional>
#include <string>

namespace KxI {
namespace JsonRead {

// The member of an object, or null when value is null, not an object, or has
// no such member.
const Json::Value* Member(const Json::Value* value, const char* name);

// A member that is an array, or null.
const Json::Value* Array(const Json::Value* value, const char* name);

// A member read as text: strings as they are, numbers and booleans in their
// JSON spelling; absent, null, arrays and objects give nothing.
std::optional<std::string> Text(const Json::Value* value, const char* name);

// The C library's text-to-integer rule (leading blanks, a sign, digits up to
// the first non-digit, none gives 0), saturated at the int range.
int DecimalText(const char* text);

// A member read as a decimal text (see Text and DecimalText); absent gives 0.
int Decimal(const Json::Value* value, const char* name);

// The envelope's "Status": a JSON integer as it is, a string by DecimalText,
// anything else (absent, null, real, out of range) 0.
int Status(const Json::Value* value, const char* name);

// jsoncpp's boolean rule, extended to every type: absent or null false, a
// boolean itself, a number true when not zero, a string, array or object true
// when not empty.
bool Boolean(const Json::Value* value, const char* name);

}  // namespace JsonRead
}  // namespace KxI
