#pragma once
// What the three catalogue answers share: a result the caller attaches,
// filled by the method's content reader, and what was wrong with a
// success's content when nothing could be read from it.
#include "KxIResponse.h"

#include <string>

namespace KxI {
namespace Web {

// Reader: the method's response content, with SetTarget(Target*) and
// Fault(). The response itself never holds content.
template <class Reader, class Target>
class KxICatalogueResponse : public KxIResponse {
 public:
  // The result the answer fills; never owned. Without one the answer is
  // read into nothing.
  void SetTarget(Target* target) { target_ = target; }

  void FromJson(const Json::Value* in) override {
    fault_.clear();
    KxIResponse::FromJson(in);
  }

  KxIContent* CreateContent(const Json::Value* content) override {
    Reader reader;
    reader.SetTarget(target_);
    reader.FromJson(content);
    fault_ = reader.Fault();
    return nullptr;
  }

  // What was wrong with a success's content (UTF-8), the service's fault;
  // empty when the answer could be read or is no success.
  const std::string& Fault() const { return fault_; }

 private:
  Target* target_ = nullptr;
  std::string fault_;
};

}  // namespace Web
}  // namespace KxI
