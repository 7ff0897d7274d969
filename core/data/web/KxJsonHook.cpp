/*
 * Implements the converting JSON reader and writer: strings and member names pass through an
 * optional text converter, on their way out in the writer and after parsing in the reader.
 * ConvertTree makes the converted copy, WriteCompact serialises a tree with its own string
 * quoting, and jsoncpp's reader does the parsing under a depth limit. Each converter result is
 * freed with delete[] as soon as its text is copied.
 */
#include "KxJsonHook.h"

#include <json/reader.h>
#include <json/writer.h>

#include <memory>

namespace KxI {
namespace {

// A null converter result gives an empty string; unique_ptr<char[]> frees the result with delete[]
// once it has been copied.
std::string Convert(const char* text, KxJsonConverter converter) {
  std::unique_ptr<char[]> converted(converter(text));
  return converted ? std::string(converted.get()) : std::string();
}

// Depth is bounded by the reader's limit for parsed trees; trees the models
// build are shallow.
Json::Value ConvertTree(const Json::Value& value, KxJsonConverter converter) {
  switch (value.type()) {
    case Json::stringValue: {
      const char* begin = nullptr;
      const char* end = nullptr;
      // A string value with no storage (getString fails) is converted as the empty text.
      if (!value.getString(&begin, &end)) return Json::Value(Convert("", converter));
      return Json::Value(Convert(std::string(begin, end).c_str(), converter));
    }
    case Json::arrayValue: {
      Json::Value out(Json::arrayValue);
      for (Json::ArrayIndex i = 0; i < value.size(); ++i) out.append(ConvertTree(value[i], converter));
      return out;
    }
    case Json::objectValue: {
      Json::Value out(Json::objectValue);
      for (auto it = value.begin(); it != value.end(); ++it) {
        // Two names that convert to the same text become one member, which keeps the value of the
        // name met later in the iteration.
        const std::string name = it.name();
        out[Convert(name.c_str(), converter)] = ConvertTree(*it, converter);
      }
      return out;
    }
    default: return value;
  }
}

// A quoted JSON string: the two-character escapes where JSON has them, other
// control characters as \u00XX with upper-case digits, every other byte
// (UTF-8 included) as it is.
void Quote(const char* begin, const char* end, std::string* out) {
  static const char hex[] = "0123456789ABCDEF";
  out->push_back('"');
  for (const char* p = begin; p != end; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    switch (c) {
      case '"': *out += "\\\""; break;
      case '\\': *out += "\\\\"; break;
      case '\b': *out += "\\b"; break;
      case '\f': *out += "\\f"; break;
      case '\n': *out += "\\n"; break;
      case '\r': *out += "\\r"; break;
      case '\t': *out += "\\t"; break;
      default:
        if (c < 0x20) {
          *out += "\\u00";
          out->push_back(hex[c >> 4]);
          out->push_back(hex[c & 0x0F]);
        } else {
          out->push_back(static_cast<char>(c));
        }
    }
  }
  out->push_back('"');
}

// Compact JSON: no blanks; object members in the tree's (byte) order of
// their names; numbers, booleans and null as jsoncpp spells them.
void WriteCompact(const Json::Value& value, std::string* out) {
  switch (value.type()) {
    case Json::stringValue: {
      const char* begin = nullptr;
      const char* end = nullptr;
      // Without string storage both pointers are null and equal, so Quote writes only the empty
      // string "".
      if (!value.getString(&begin, &end)) begin = end = nullptr;
      Quote(begin, end, out);
      return;
    }
    case Json::arrayValue:
      out->push_back('[');
      for (Json::ArrayIndex i = 0; i < value.size(); ++i) {
        if (i > 0) out->push_back(',');
        WriteCompact(value[i], out);
      }
      out->push_back(']');
      return;
    case Json::objectValue: {
      out->push_back('{');
      bool first = true;
      for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) out->push_back(',');
        first = false;
        const std::string name = it.name();
        Quote(name.data(), name.data() + name.size(), out);
        out->push_back(':');
        WriteCompact(*it, out);
      }
      out->push_back('}');
      return;
    }
    // Numbers, booleans and null go through jsoncpp's writer with no indentation, so they appear
    // exactly as jsoncpp prints them.
    default: {
      Json::StreamWriterBuilder builder;
      builder["indentation"] = "";
      *out += Json::writeString(builder, value);
      return;
    }
  }
}

}  // namespace

Json::Value KxJsonConvertStrings(const Json::Value& value, KxJsonConverter converter) {
  return converter ? ConvertTree(value, converter) : value;
}

std::string KxJsonWriter::write(const Json::Value& root) const {
  std::string out;
  // A converted copy is written, so root itself is left as it was.
  WriteCompact(KxJsonConvertStrings(root, converter_), &out);
  out += '\n';
  return out;
}

bool KxJsonReader::parse(const std::string& text, Json::Value& root) const {
  Json::CharReaderBuilder builder;
  builder["allowComments"] = true;
  builder["collectComments"] = true;
  builder["strictRoot"] = false;
  builder["stackLimit"] = kMaxDepth;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  // Parsing into a local value leaves root unchanged when parsing fails or throws; root is
  // assigned only after conversion succeeds.
  Json::Value parsed;
  try {
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &parsed, &errors)) return false;
    root = KxJsonConvertStrings(parsed, converter_);
  } catch (...) {
    // jsoncpp throws when the nesting limit is passed.
    return false;
  }
  return true;
}

}  // namespace KxI
