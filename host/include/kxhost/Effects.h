#pragma once
// Effects and transparency of a shape: read-only, set by fixtures.
#include "Fwd.h"

namespace kxhost {

class Effects : public Object {
 public:
  using Object::Object;
  LONG Count() const;
  kxhost::Effect Item(LONG index) const;  // 1-based
};

class Effect : public Object {
 public:
  using Object::Object;
  LONG Type() const;
};

class Transparency : public Object {
 public:
  using Object::Object;
  LONG Type() const;  // 0 none
};

}  // namespace kxhost
