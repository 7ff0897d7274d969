#include "KxIRequest.h"

#include "KxIContentText.h"

#include <ctime>

namespace KxI {
namespace {

using ContentText::Read;

// Local time, taken when the request is written.
std::string LocalTimestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

Json::Value ContentJson(const KxIContent* content)
{
    Json::Value value;
    if (content)
        content->ToJson(&value);
    return value;
}

}  // namespace

void KxIRequest::ToJson(Json::Value* out) const
{
    Json::Value& json = *out;
    json["Key"] = ContentText::ToJson(Key);
    json["Method"] = ContentText::ToJson(Method);
    json["ApiVersion"] = ContentText::ToJson(ApiVersion);
    json["ClientVersion"] = ContentText::ToJson(ClientVersion);
    json["ClientName"] = ContentText::ToJson(ClientName);
    json["ClientCode"] = ContentText::ToJson(ClientCode);
    json["Timestamp"] = LocalTimestamp();
    json["Content"] = ContentJson(Content.get());
}

void KxIRequest::FromJson(const Json::Value* in)
{
    Read(Key, in, "Key");
    Read(Method, in, "Method");
    Read(ApiVersion, in, "ApiVersion");
    Read(ClientVersion, in, "ClientVersion");
    Read(ClientCode, in, "ClientCode");
    Read(ClientName, in, "ClientName");
    Content.reset();
    const Json::Value* content = JsonRead::Member(in, "Content");
    if (content && !content->isNull()) {
        std::unique_ptr<KxIContent> created(CreateContent(content));
        if (created)
            Content.reset(created->Clone());
    }
}

void KxIRequest::SetContent(const KxIContent* content)
{
    Content.reset(content ? content->Clone() : nullptr);
}

}  // namespace KxI
