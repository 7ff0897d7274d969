#pragma once
// A symbol instance's symbol.
#include "Fwd.h"

namespace kxhost {

class Symbol : public Object {
 public:
  using Object::Object;
  std::wstring Name() const;  // the definition's name
  // Replaces the instance in place by transformed copies of the definition, front first.
  kxhost::ShapeRange Revert() const;
};

}  // namespace kxhost
