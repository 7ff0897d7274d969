#include "KxJsonHook.h"

#include <json/reader.h>
#include <json/writer.h>

#include <memory>

namespace KxI {
namespace {

std::string Convert(const char* text, KxJsonConverter converter)
{
    std::unique_ptr<char[]> converted(converter(text));
    return converted ? std::string(converted.get()) : std::string();
}

// Depth is bounded by the reader's limit for parsed trees; trees the models
// build are shallow.
Json::Value ConvertTree(const Json::Value& value, KxJsonConverter converter)
{
    switch (value.type()) {
    case Json::stringValue: {
        const char* begin = nullptr;
        const char* end = nullptr;
        if (!value.getString(&begin, &end))
            return Json::Value(Convert("", converter));
        return Json::Value(Convert(std::string(begin, end).c_str(), converter));
    }
    case Json::arrayValue: {
        Json::Value out(Json::arrayValue);
        for (Json::ArrayIndex i = 0; i < value.size(); ++i)
            out.append(ConvertTree(value[i], converter));
        return out;
    }
    case Json::objectValue: {
        Json::Value out(Json::objectValue);
        for (auto it = value.begin(); it != value.end(); ++it) {
            const std::string name = it.name();
            out[Convert(name.c_str(), converter)] = ConvertTree(*it, converter);
        }
        return out;
    }
    default:
        return value;
    }
}

}  // namespace

Json::Value KxJsonConvertStrings(const Json::Value& value, KxJsonConverter converter)
{
    return converter ? ConvertTree(value, converter) : value;
}

std::string KxJsonWriter::write(const Json::Value& root) const
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["commentStyle"] = "None";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, KxJsonConvertStrings(root, converter_)) + "\n";
}

bool KxJsonReader::parse(const std::string& text, Json::Value& root) const
{
    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    builder["collectComments"] = true;
    builder["strictRoot"] = false;
    builder["stackLimit"] = kMaxDepth;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value parsed;
    try {
        std::string errors;
        if (!reader->parse(text.data(), text.data() + text.size(), &parsed, &errors))
            return false;
        root = KxJsonConvertStrings(parsed, converter_);
    } catch (...) {
        // jsoncpp throws when the nesting limit is passed.
        return false;
    }
    return true;
}

}  // namespace KxI
