/*
 * Reads bitmap properties of the node's shape through journaled query calls. ConvertTo runs as a
 * content change, so a rejected mode leaves the document untouched, and a success becomes an undo
 * step. Resolution comes from the shape's matrix: the length of each axis column, in mm per pixel,
 * is turned into pixels per inch.
 */
#include "kxhost/Bitmap.h"

#include "Call.h"
#include "kxhost/Iids.h"

#include <cmath>

namespace kxhost {

using namespace detail;

namespace {
// Pixels per inch along one of the bitmap's own axes.
LONG resolutionAlong(double dx, double dy) {
  // For example, a=0.254 and b=0 give 0.254 mm, so 25.4/0.254 gives 100.
  double mm = std::hypot(dx, dy);
  // A zero-length axis yields 0 rather than dividing by zero.
  return mm > 0 ? static_cast<LONG>(std::lround(25.4 / mm)) : 0;
}
}  // namespace

LONG Bitmap::Mode() const {
  return query(node_, "Bitmap.Mode", iid::Bitmap, L"", [&](Ctx& c) { return c.shape().bitmap->mode; });
}

LONG Bitmap::ResolutionX() const {
  return query(node_, "Bitmap.ResolutionX", iid::Bitmap, L"", [&](Ctx& c) {
    const Matrix& m = c.shape().m;
    return resolutionAlong(m.a, m.b);
  });
}

LONG Bitmap::ResolutionY() const {
  return query(node_, "Bitmap.ResolutionY", iid::Bitmap, L"", [&](Ctx& c) {
    const Matrix& m = c.shape().m;
    return resolutionAlong(m.c, m.d);
  });
}

LONG Bitmap::SizeWidth() const {
  return query(node_, "Bitmap.SizeWidth", iid::Bitmap, L"", [&](Ctx& c) { return c.shape().bitmap->pixelWidth; });
}

LONG Bitmap::SizeHeight() const {
  return query(node_, "Bitmap.SizeHeight", iid::Bitmap, L"", [&](Ctx& c) { return c.shape().bitmap->pixelHeight; });
}

void Bitmap::ConvertTo(LONG mode) const {
  change(node_, "Bitmap.ConvertTo", iid::Bitmap, num(mode), [&](Ctx& c) {
    // The check runs before editShape, so an out-of-range mode fails before any old values are
    // kept.
    c.require(mode >= 0 && mode <= 5, E_INVALIDARG);
    c.editShape().bitmap.edit().mode = mode;
  });
}

}  // namespace kxhost
