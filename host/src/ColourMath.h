#pragma once
// Colour model conversions, computed in double precision and rounded once.
#include "kxhost/Model.h"

namespace kxhost::detail {

struct Rgb {
  double r, g, b;
};

Rgb toRgb(const model::Colour& c);
model::Colour toCmyk(const model::Colour& c);
model::Colour toGray(const model::Colour& c);
// Halves away from zero.
int roundHalfAway(double v);

}  // namespace kxhost::detail
