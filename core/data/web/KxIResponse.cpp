/*
 * Writes and reads the answer envelope. Content is read only on success (Status 1), through the
 * subclass's CreateContent, which may fill a caller's result and give null.
 */
#include "KxIResponse.h"

#include "KxIContentText.h"
#include "KxShownText.h"

namespace KxI {

using ContentText::ContentJson;
using ContentText::Read;

void KxIResponse::ToJson(Json::Value* out) const {
  Json::Value& json = *out;
  json["Code"] = ContentText::ToJson(Code);
  json["Message"] = ContentText::ToJson(Message);
  json["Status"] = Status;
  json["Content"] = ContentJson(Content.get());
}

void KxIResponse::FromJson(const Json::Value* in) {
  Read(Code, in, "Code");
  ReadShownText(Message, in, "Message");
  Status = JsonRead::Status(in, "Status");
  // A null input clears the content. A refusal with input keeps the content from an earlier read.
  if (!in) Content.reset();
  if (Status != 1) return;
  Content.reset();
  const Json::Value* content = JsonRead::Member(in, "Content");
  if (content && !content->isNull()) {
    // Null when the subclass filled an attached result instead, which leaves Content empty.
    std::unique_ptr<KxIContent> created(CreateContent(content));
    if (created) Content.reset(created->Clone());
  }
}

}  // namespace KxI
