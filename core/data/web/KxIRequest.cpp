/*
 * Writes and reads the request envelope. ToJson writes every text, a fresh timestamp and the
 * content. FromJson reads the texts, builds the content through the subclass's CreateContent, and
 * keeps a clone of it.
 */
#include "KxIRequest.h"

#include "KxIContentText.h"

#include <windows.h>

#include <cstdio>

namespace KxI {
namespace {

using ContentText::ContentJson;
using ContentText::Read;

// Local time from the process clock, taken when the request is written.
std::string LocalTimestamp() {
  SYSTEMTIME now = {};
  GetLocalTime(&now);
  char text[64] = {};
  // The WORD fields are widened to unsigned to match %u; the fixed widths zero-pad, so the time
  // reads as "%Y-%m-%d %H:%M:%S".
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", unsigned{now.wYear}, unsigned{now.wMonth},
                unsigned{now.wDay}, unsigned{now.wHour}, unsigned{now.wMinute}, unsigned{now.wSecond});
  return text;
}

}  // namespace

void KxIRequest::ToJson(Json::Value* out) const {
  Json::Value& json = *out;
  json["Key"] = ContentText::ToJson(Key);
  json["Method"] = ContentText::ToJson(Method);
  json["ApiVersion"] = ContentText::ToJson(ApiVersion);
  json["ClientVersion"] = ContentText::ToJson(ClientVersion);
  json["ClientName"] = ContentText::ToJson(ClientName);
  json["ClientCode"] = ContentText::ToJson(ClientCode);
  // The timestamp is not stored: FromJson ignores it, and every write takes the current time.
  json["Timestamp"] = LocalTimestamp();
  json["Content"] = ContentJson(Content.get());
}

void KxIRequest::FromJson(const Json::Value* in) {
  Read(Key, in, "Key");
  Read(Method, in, "Method");
  Read(ApiVersion, in, "ApiVersion");
  Read(ClientVersion, in, "ClientVersion");
  Read(ClientCode, in, "ClientCode");
  Read(ClientName, in, "ClientName");
  // Reset first, so a missing or null Content leaves the request without content.
  Content.reset();
  const Json::Value* content = JsonRead::Member(in, "Content");
  if (content && !content->isNull()) {
    std::unique_ptr<KxIContent> created(CreateContent(content));
    // The created object is freed when this block ends; only its round-trip clone is kept.
    if (created) Content.reset(created->Clone());
  }
}

// A null content clears it.
void KxIRequest::SetContent(const KxIContent* content) { Content.reset(content ? content->Clone() : nullptr); }

}  // namespace KxI
