#pragma once
// Outline, its line style and arrowheads.
#include "Color.h"

namespace kxhost {

class LineStyle : public Object {
 public:
  using Object::Object;
  LONG DashCount() const;  // 0 = solid
};

class Arrowhead : public Object {
 public:
  using Object::Object;
  LONG Index() const;  // 0 = none
};

class Outline : public Object {
 public:
  using Object::Object;
  LONG Type() const;                  // 0 none, 1 outline
  double Width() const;               // 0 when the type is 0
  void SetWidth(double width) const;  // > 0 sets type 1, <= 0 type 0
  kxhost::Color Color() const;        // live; readable and writable whatever the type
  kxhost::LineStyle Style() const;
  kxhost::Arrowhead StartArrow() const;
  kxhost::Arrowhead EndArrow() const;
  void SetNoOutline() const;
  // Null handles and the values -2, -1 and -9999 leave things as they are.
  void SetProperties(double width, const kxhost::Color& color = {}, const kxhost::LineStyle& style = {},
                     const kxhost::Arrowhead& startArrow = {}, const kxhost::Arrowhead& endArrow = {}, double v1 = -1,
                     double v2 = -1, double v3 = -1, double v4 = -1, double v5 = -1, double v6 = -1, double v7 = -1,
                     double v8 = -1, double v9 = -1) const;
  // A new curve in front of the shape, filled with the outline colour; the shape loses its outline.
  kxhost::Shape ConvertToObject() const;
};

}  // namespace kxhost
