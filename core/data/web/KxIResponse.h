#pragma once
// The answer envelope shared by both web APIs: Status 1 is success and its
// content is the method's result; any other Status is a refusal.
#include "KxIContent.h"
#include "KxIText.h"

#include <memory>

namespace KxI {

class KxIResponse : public KxIObject {
 public:
  KxIResponse() = default;
  KxIResponse(const KxIResponse&) = delete;
  KxIResponse& operator=(const KxIResponse&) = delete;
  ~KxIResponse() override = default;

  void ToJson(Json::Value* out) const override;
  void FromJson(const Json::Value* in) override;
  // Makes and fills the method's answer content, or fills a result the
  // caller attached and gives null.
  virtual KxIContent* CreateContent(const Json::Value* content) = 0;

  const char* GetCode() const { return Code.Get(); }
  const char* GetMessage() const { return Message.Get(); }
  int GetStatus() const { return Status; }
  const KxIContent* GetContent() const { return Content.get(); }

 private:
  KxIText Code;
  KxIText Message;
  int Status = 0;
  std::unique_ptr<KxIContent> Content;
};

}  // namespace KxI
