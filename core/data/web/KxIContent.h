#pragma once
// Method-specific content of a request or an answer.
#include "KxIObject.h"

namespace KxI {

class KxIContent : public KxIObject {
 public:
  ~KxIContent() override = default;
  void ToJson(Json::Value* out) const override;
  void FromJson(const Json::Value* in) override;
  // A new, empty object of the same concrete class.
  virtual KxIContent* New() const;

  // New(), then a round trip through JSON: the clone holds exactly what the
  // class writes and reads back.
  KxIContent* Clone() const;
};

class KxIRequestContent : public KxIContent {
 public:
  ~KxIRequestContent() override = default;
  KxIContent* New() const override;
};

class KxIResponseContent : public KxIContent {
 public:
  ~KxIResponseContent() override = default;
  KxIContent* New() const override;
};

}  // namespace KxI
