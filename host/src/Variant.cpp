/*
 * Turns a Variant into display text. Empty gives an empty string, numbers are written as digits
 * and text is put in double quotes.
 */
#include "kxhost/Variant.h"

#include <charconv>

namespace kxhost {

std::wstring Variant::describe() const {
  switch (kind_) {
    case Kind::Empty: return L"";
    case Kind::Integer: return std::to_wstring(integer_);
    case Kind::Real: {
      char buf[64];
      // to_chars with no format writes the shortest form that reads back as the same double.
      auto r = std::to_chars(buf, buf + sizeof buf, real_);
      return std::wstring(buf, r.ptr);
    }
    case Kind::Text: return L"\"" + text_ + L"\"";
  }
  return L"";
}

}  // namespace kxhost
