/*
 * Converts colours between models in double precision, rounding only the final integer components.
 * toGray goes through toRgb; toRgb and toCmyk fall back on a CMYK equivalent for models they don't
 * name.
 */
#include "ColourMath.h"

#include <cmath>

namespace kxhost::detail {

// std::round takes halves away from zero: 2.5 gives 3, and -2.5 gives -3.
int roundHalfAway(double v) { return static_cast<int>(std::round(v)); }

namespace {

std::array<double, 4> cmykEquivalent(const model::Colour& c) {
  // Model 25 scales each cmyk value by the tint percent, so cyan 80 at tint 50 gives 40. Model 4
  // has no black, so its fourth value counts as 0.
  if (c.model == 25)
    return {c.cmyk[0] * c.tint / 100.0, c.cmyk[1] * c.tint / 100.0, c.cmyk[2] * c.tint / 100.0,
            c.cmyk[3] * c.tint / 100.0};
  return {double(c.cmyk[0]), double(c.cmyk[1]), double(c.cmyk[2]), c.model == 4 ? 0.0 : double(c.cmyk[3])};
}

}  // namespace

Rgb toRgb(const model::Colour& c) {
  switch (c.model) {
    case 5:
    case 12: return {double(c.rgb[0]), double(c.rgb[1]), double(c.rgb[2])};
    case 8:
    case 9: return {double(c.gray), double(c.gray), double(c.gray)};
    default: {
      auto k = cmykEquivalent(c);
      // Black darkens all three channels: CMYK {0, 100, 100, 50} gives RGB (127.5, 0, 0), left
      // unrounded.
      double black = 1 - k[3] / 100.0;
      return {255 * (1 - k[0] / 100.0) * black, 255 * (1 - k[1] / 100.0) * black, 255 * (1 - k[2] / 100.0) * black};
    }
  }
}

model::Colour toCmyk(const model::Colour& c) {
  model::Colour out;
  out.model = 2;
  switch (c.model) {
    case 2: out.cmyk = c.cmyk; break;
    case 5:
    case 12:
      // No black generation: grey stays in C, M and Y.
      out.cmyk = {roundHalfAway(100 * (1 - c.rgb[0] / 255.0)), roundHalfAway(100 * (1 - c.rgb[1] / 255.0)),
                  roundHalfAway(100 * (1 - c.rgb[2] / 255.0)), 0};
      break;
    case 4: out.cmyk = {c.cmyk[0], c.cmyk[1], c.cmyk[2], 0}; break;
    case 8:
    // A grey level goes into black only: 255 gives K 0, and 0 gives K 100.
    case 9: out.cmyk = {0, 0, 0, roundHalfAway(100 * (1 - c.gray / 255.0))}; break;
    default: {
      auto k = cmykEquivalent(c);
      out.cmyk = {roundHalfAway(k[0]), roundHalfAway(k[1]), roundHalfAway(k[2]), roundHalfAway(k[3])};
    }
  }
  return out;
}

model::Colour toGray(const model::Colour& c) {
  Rgb rgb = toRgb(c);
  model::Colour out;
  out.model = 9;
  // A weighted sum of the unrounded channels: RGB (255, 0, 0) gives 76.245, rounded to 76.
  out.gray = roundHalfAway(0.299 * rgb.r + 0.587 * rgb.g + 0.114 * rgb.b);
  return out;
}

}  // namespace kxhost::detail
