#pragma once
// Fill, fountain fill and its colours. Colours obtained here are live: changing
// them changes the shape.
#include "Fwd.h"

namespace kxhost {

enum FillType : LONG { FillNone = 0, FillUniform = 1, FillFountain = 2 };

class Fill : public Object {
 public:
  using Object::Object;
  LONG Type() const;
  kxhost::Color UniformColor() const;  // assigning into it on a shape without fill gives a uniform fill
  void ApplyNoFill() const;
  void ApplyUniformFill(const kxhost::Color& color) const;
  kxhost::FountainFill Fountain() const;  // null unless a fountain fill
};

class FountainFill : public Object {
 public:
  using Object::Object;
  kxhost::FountainColors Colors() const;
};

class FountainColors : public Object {
 public:
  using Object::Object;
  LONG Count() const;                            // the number of intermediate colours n
  kxhost::FountainColor Item(LONG index) const;  // 0 start, 1..n intermediates, n+1 end
};

class FountainColor : public Object {
 public:
  using Object::Object;
  kxhost::Color Color() const;
};

}  // namespace kxhost
