// Shape geometry: box, reference point, size, stretch, flip, rotation.
#include "ShapeSupport.h"
#include "kxhost/KxHost.h"

#include <cmath>

namespace kxhost {

using namespace detail;

// A selection handle skips realShape; the edge is read over the ids that actedOn gives, so the
// same getter serves one shape or a selection.
#define KX_BOX_GETTER(Method, edge)                                      \
  double Shape::Method() const {                                         \
    return query(node_, "Shape." #Method, iid::Shape, L"", [&](Ctx& c) { \
      if (!isSelection(c)) realShape(c);                                 \
      return boxEdge(c, actedOn(c), edge);                               \
    });                                                                  \
  }
// Edge codes: 'L' left, 'R' right, 'T' top, 'B' bottom, 'W' width, 'H' height, matching the method
// names.
KX_BOX_GETTER(LeftX, 'L')
KX_BOX_GETTER(RightX, 'R')
KX_BOX_GETTER(TopY, 'T')
KX_BOX_GETTER(BottomY, 'B')
KX_BOX_GETTER(SizeWidth, 'W')
KX_BOX_GETTER(SizeHeight, 'H')
#undef KX_BOX_GETTER

#define KX_EDGE_SETTER(Method, Property, edge)                              \
  void Shape::Method(double v) const {                                      \
    change(node_, "Shape." #Property "=", iid::Shape, num(v), [&](Ctx& c) { \
      if (!isSelection(c)) realShape(c);                                    \
      setEdge(c, actedOn(c), edge, v);                                      \
    });                                                                     \
  }
KX_EDGE_SETTER(SetLeftX, LeftX, 'L')
KX_EDGE_SETTER(SetTopY, TopY, 'T')
KX_EDGE_SETTER(SetBottomY, BottomY, 'B')
#undef KX_EDGE_SETTER

void Shape::SetSizeWidth(double width) const {
  // Unlike the position setters, the size setters always call realShape, even on a selection
  // handle; std::nullopt is passed for the dimension that is not given.
  change(node_, "Shape.SizeWidth=", iid::Shape, num(width), [&](Ctx& c) {
    realShape(c);
    setSize(c, actedOn(c), width, std::nullopt);
  });
}

void Shape::SetSizeHeight(double height) const {
  change(node_, "Shape.SizeHeight=", iid::Shape, num(height), [&](Ctx& c) {
    realShape(c);
    setSize(c, actedOn(c), std::nullopt, height);
  });
}

void Shape::SetSize(double width, double height) const {
  change(node_, "Shape.SetSize", iid::Shape, joinArgs({num(width), num(height)}), [&](Ctx& c) {
    realShape(c);
    setSize(c, actedOn(c), width, height);
  });
}

double Shape::PositionX() const {
  return query(node_, "Shape.PositionX", iid::Shape, L"", [&](Ctx& c) {
    if (!isSelection(c)) realShape(c);
    // The third argument picks the axis: true for x, false for y.
    return position(c, actedOn(c), true);
  });
}

double Shape::PositionY() const {
  return query(node_, "Shape.PositionY", iid::Shape, L"", [&](Ctx& c) {
    if (!isSelection(c)) realShape(c);
    return position(c, actedOn(c), false);
  });
}

void Shape::SetPositionX(double x) const {
  change(node_, "Shape.PositionX=", iid::Shape, num(x), [&](Ctx& c) {
    if (!isSelection(c)) realShape(c);
    setPosition(c, actedOn(c), x, std::nullopt);
  });
}

void Shape::SetPositionY(double y) const {
  change(node_, "Shape.PositionY=", iid::Shape, num(y), [&](Ctx& c) {
    if (!isSelection(c)) realShape(c);
    setPosition(c, actedOn(c), std::nullopt, y);
  });
}

void Shape::SetPosition(double x, double y) const {
  change(node_, "Shape.SetPosition", iid::Shape, joinArgs({num(x), num(y)}), [&](Ctx& c) {
    if (!isSelection(c)) realShape(c);
    setPosition(c, actedOn(c), x, y);
  });
}

void Shape::Move(double dx, double dy) const {
  change(node_, "Shape.Move", iid::Shape, joinArgs({num(dx), num(dy)}), [&](Ctx& c) {
    if (!isSelection(c)) realShape(c);
    moveBy(c, actedOn(c), dx, dy);
  });
}

void Shape::Stretch(double sx, double sy, VARIANT_BOOL stretchCharacters) const {
  change(node_, "Shape.Stretch", iid::Shape, joinArgs({num(sx), num(sy), vb(stretchCharacters)}), [&](Ctx& c) {
    realShape(c);
    stretch(c, actedOn(c), sx, sy);
  });
}

void Shape::Flip(LONG axes) const {
  change(node_, "Shape.Flip", iid::Shape, num(axes), [&](Ctx& c) {
    realShape(c);
    // axes is a bit mask: bit 1 negates x and bit 2 negates y, so 3 flips both; any value outside
    // 1..3 gives E_INVALIDARG.
    c.require(axes >= 1 && axes <= 3, E_INVALIDARG);
    Box b = unionBox(c.content(), actedOn(c));
    double sx = (axes & 1) ? -1 : 1, sy = (axes & 2) ? -1 : 1;
    // Scaling by -1 about the union box's centre keeps the box in place: with x from 0 to 10 the
    // centre is 5, so x maps to 10 - x.
    applyTo(c.content(), actedOn(c), scaleAbout({b.centerX(), b.centerY()}, sx, sy));
  });
}

void Shape::Rotate(double angle) const {
  change(node_, "Shape.Rotate", iid::Shape, num(angle), [&](Ctx& c) {
    realShape(c);
    Box b = unionBox(c.content(), actedOn(c));
    // The rotation sits between translations by the union box's centre and by its negative, so the
    // turn is taken about that centre.
    Matrix t = Matrix::translate(b.centerX(), b.centerY()) * Matrix::rotate(angle) *
               Matrix::translate(-b.centerX(), -b.centerY());
    applyTo(c.content(), actedOn(c), t);
  });
}

namespace {

// The matrix that shows a shape's rotation: its own, or its first leaf's.
const Matrix* leafMatrix(const ShapeData& s) {
  // A shape of any type other than 7 shows its own matrix; a type 7 shape defers to its first
  // member that yields one, and yields none when no member does.
  if (s.type != 7) return &s.m;
  for (const auto& m : s.members)
    if (const Matrix* r = leafMatrix(m)) return r;
  return nullptr;
}

}  // namespace

double Shape::RotationAngle() const {
  return query(node_, "Shape.RotationAngle", iid::Shape, L"", [&](Ctx& c) {
    const Matrix* m = leafMatrix(realShape(c));
    // When no matrix is found, as for a type 7 shape with no leaves, the angle reads as 0 degrees.
    if (!m) return 0.0;
    double deg = std::atan2(m->b, m->a) * 180.0 / M_PI;
    // Rounding to six decimals removes floating-point noise, then negative angles wrap into
    // 0..360: b = -1 and a = 0 give -90, which is reported as 270.
    deg = std::round(deg * 1e6) / 1e6;
    if (deg < 0) deg += 360.0;
    // Folds a rounded 360 and a negative zero to 0.
    if (deg >= 360.0 || deg == 0) deg = 0;
    return deg;
  });
}

void Shape::AlignToShape(LONG code, const Shape& target, LONG mode) const {
  change(node_, "Shape.AlignToShape", iid::Shape, joinArgs({num(code), num(mode)}), [&](Ctx& c) {
    realShape(c);
    // The target is validated before the code, so a bad target fails first; only code 15 is
    // handled, and it moves the acted-on shapes so that their union box centre lands on the
    // target's centre.
    LONG t = argumentShape(c, target);
    c.require(code == 15, E_NOTIMPL);
    Box own = unionBox(c.content(), actedOn(c));
    Box to = unionBox(c.content(), {t});
    applyTo(c.content(), actedOn(c), Matrix::translate(to.centerX() - own.centerX(), to.centerY() - own.centerY()));
  });
}

}  // namespace kxhost
