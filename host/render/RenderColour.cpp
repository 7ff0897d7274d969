/*
 * Converts model colours to RGB and to Qt colours. toRgb passes RGB and grey models straight
 * through; every other model goes through cmykOf and a subtractive formula scaled by black.
 * greyLevel weights that RGB into one byte, and toQColor chooses greyscale first, then real CMYK
 * for print when the model carries one, else rounded RGB.
 */
#include "RenderColour.h"

#include "kxhost/Color.h"

#include <cmath>

namespace kxhost::render {
namespace {

// Percent values kept as doubles, so a spot tint stays unrounded until toRgb rounds it.
struct CmykF {
  double c = 0, m = 0, y = 0, k = 0;  // 0..100
};

// The CMYK of the models that carry one; nullopt-like flag for RGB-based ones.
bool cmykOf(const model::Colour& colour, CmykF& out) {
  switch (colour.model) {
    case ColorRGB:
    case ColorRGBLike:
    case ColorGray:
    case ColorBlackAndWhite: return false;
    // CMY has no black channel, so k is 0.
    case ColorCMY: out = {double(colour.cmyk[0]), double(colour.cmyk[1]), double(colour.cmyk[2]), 0}; return true;
    case ColorSpot: {
      // Each alternate channel is scaled by the tint percent: cyan 50 at tint 30 gives 15.
      const double t = colour.tint / 100.0;
      out = {colour.cmyk[0] * t, colour.cmyk[1] * t, colour.cmyk[2] * t, colour.cmyk[3] * t};
      return true;
    }
    default:  // CMYK and every other model's stored equivalent
      out = {double(colour.cmyk[0]), double(colour.cmyk[1]), double(colour.cmyk[2]), double(colour.cmyk[3])};
      return true;
  }
}

// Rounds half away from zero, then clamps: 255.6 gives 255 and -0.4 gives 0.
int clampByte(double v) {
  const long r = std::lround(v);
  return r < 0 ? 0 : r > 255 ? 255 : static_cast<int>(r);
}

}  // namespace

RgbF toRgb(const model::Colour& colour) {
  switch (colour.model) {
    case ColorRGB:
    case ColorRGBLike: return {double(colour.rgb[0]), double(colour.rgb[1]), double(colour.rgb[2])};
    case ColorGray:
    case ColorBlackAndWhite: return {double(colour.gray), double(colour.gray), double(colour.gray)};
    default: break;
  }
  CmykF k;
  cmykOf(colour, k);
  // Spot 33 at tint 50 is 16.5 and becomes 17, as std::round rounds halves away from zero.
  if (colour.model == ColorSpot) {  // the alternate x tint is rounded to whole CMYK values first
    k = {std::round(k.c), std::round(k.m), std::round(k.y), std::round(k.k)};
  }
  // C 0, M 100, Y 0, K 50 gives black 0.5, so RGB is 127.5, 0, 127.5.
  const double black = 1 - k.k / 100;
  return {255 * (1 - k.c / 100) * black, 255 * (1 - k.m / 100) * black, 255 * (1 - k.y / 100) * black};
}

int greyLevel(const model::Colour& colour) {
  const RgbF rgb = toRgb(colour);
  // The weights sum to 1, so white 255, 255, 255 stays 255.
  return clampByte(0.299 * rgb.r + 0.587 * rgb.g + 0.114 * rgb.b);
}

QColor toQColor(const model::Colour& colour, ColourTarget target, bool greyscale) {
  if (greyscale) {
    const int g = greyLevel(colour);
    return QColor(g, g, g);
  }
  CmykF k;
  // RGB and grey models make cmykOf return false, so even for print they fall through to RGB.
  if (target == ColourTarget::Print && cmykOf(colour, k))
    return QColor::fromCmykF(k.c / 100, k.m / 100, k.y / 100, k.k / 100);
  const RgbF rgb = toRgb(colour);
  return QColor(clampByte(rgb.r), clampByte(rgb.g), clampByte(rgb.b));
}

}  // namespace kxhost::render
