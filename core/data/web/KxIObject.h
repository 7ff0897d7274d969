#pragma once
// Base of every web-API object: it writes itself into a JSON value and reads
// itself back from one.
#include <json/value.h>

namespace KxI {

class KxIObject {
 public:
  virtual ~KxIObject() = default;
  // Writes the members into out, which the caller passes as a JSON null.
  virtual void ToJson(Json::Value* out) const = 0;
  // Reads the members from in; null resets.
  virtual void FromJson(const Json::Value* in) = 0;
};

}  // namespace KxI
