/*
 * Serialises a jsoncpp Value into deterministic text. write recurses over the value, emitting
 * object keys in getMemberNames order, escaping strings through writeString and formatting reals
 * through writeNumber. In pretty mode each nested level indents by two spaces. Arrays holding only
 * scalars stay on one line with ", " separators, and a final newline ends the text.
 */
#include "JsonText.h"

#include <charconv>
#include <cmath>

namespace kxhost::detail {

namespace {

void writeString(std::string& out, const std::string& s) {
  out += '"';
  for (unsigned char ch : s) {
    switch (ch) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (ch < 0x20) {
          static const char* hex = "0123456789abcdef";
          out += "\\u00";
          out += hex[ch >> 4];
          out += hex[ch & 15];
        } else {
          out += static_cast<char>(ch);
        }
    }
  }
  out += '"';
}

void writeNumber(std::string& out, double v) {
  // NaN and infinities, which JSON cannot hold, are written as 0.
  if (!std::isfinite(v)) v = 0;
  if (v == 0) v = 0;  // -0 is written as 0
  char buf[64];
  // to_chars without a format gives the shortest text that reads back to the same double: 0.1 as
  // 0.1 and 2.0 as 2.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

void write(std::string& out, const Json::Value& v, bool pretty, int depth) {
  auto newline = [&](int d) {
    if (!pretty) return;
    out += '\n';
    out.append(static_cast<size_t>(d) * 2, ' ');
  };
  switch (v.type()) {
    case Json::nullValue: out += "null"; break;
    case Json::booleanValue: out += v.asBool() ? "true" : "false"; break;
    case Json::intValue: out += std::to_string(v.asLargestInt()); break;
    case Json::uintValue: out += std::to_string(v.asLargestUInt()); break;
    case Json::realValue: writeNumber(out, v.asDouble()); break;
    case Json::stringValue: writeString(out, v.asString()); break;
    case Json::arrayValue: {
      bool simple = true;
      // An array is simple when no element is an object or an array; an empty array is simple and
      // writes [].
      for (const auto& item : v) simple = simple && !item.isObject() && !item.isArray();
      out += '[';
      for (Json::ArrayIndex i = 0; i < v.size(); ++i) {
        if (i) out += simple && pretty ? ", " : ",";
        if (!simple) newline(depth + 1);
        write(out, v[i], pretty, depth + 1);
      }
      // The closing bracket goes on its own line only when elements were written on separate
      // lines.
      if (!simple && v.size()) newline(depth);
      out += ']';
      break;
    }
    case Json::objectValue: {
      out += '{';
      bool first = true;
      for (const auto& key : v.getMemberNames()) {  // sorted
        if (!first) out += ',';
        first = false;
        newline(depth + 1);
        writeString(out, key);
        out += pretty ? ": " : ":";
        write(out, v[key], pretty, depth + 1);
      }
      // An empty object writes {} with no newline inside.
      if (!first) newline(depth);
      out += '}';
      break;
    }
  }
}

}  // namespace

std::string writeJson(const Json::Value& value, bool pretty) {
  std::string out;
  write(out, value, pretty, 0);
  if (pretty) out += '\n';
  return out;
}

}  // namespace kxhost::detail
