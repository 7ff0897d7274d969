/*
 * Reports type 13 when a plain or text shape has a white uniform fill set to overprint. Check and
 * Fix share the same test, so Fix does nothing on a shape whose overprint is already cleared.
 */
#include "KxOverprintPreflight.h"

#include "KxPreflightShared.h"

#include <kxhost/Color.h>
#include <kxhost/Fill.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {
namespace Preflights {

namespace {

// Only CMYK, CMY and RGB can count as white. A white grey fill or a white spot fill is never
// reported.
bool IsWhite(const kxhost::Color& color) {
  switch (color.Type()) {
    case kxhost::ColorCMYK:
      return color.CMYKCyan() == 0 && color.CMYKMagenta() == 0 && color.CMYKYellow() == 0 && color.CMYKBlack() == 0;
    case kxhost::ColorCMY: return color.CMYCyan() == 0 && color.CMYMagenta() == 0 && color.CMYYellow() == 0;
    case kxhost::ColorRGB: return color.RGBRed() == 255 && color.RGBGreen() == 255 && color.RGBBlue() == 255;
    default: return false;
  }
}

// A white uniform fill that overprints knocks out to nothing on press.
bool OverprintsWhite(const kxhost::Shape& shape) {
  if (!IsPlainOrTextType(shape.Type())) return false;
  kxhost::Fill fill = shape.Fill();
  if (fill.Type() != kxhost::FillUniform) return false;
  // Any value other than VARIANT_FALSE counts as overprinting.
  if (shape.OverprintFill() == VARIANT_FALSE) return false;
  return IsWhite(fill.UniformColor());
}

}  // namespace

void KxOverprintPreflight::Check(KxProblemList& problems, kxhost::Shape shape) {
  if (OverprintsWhite(shape)) problems.push_back(13);
}

int KxOverprintPreflight::Fix(kxhost::Shape& shape, int, int) {
  // Only the fill's overprint flag changes; the colour and the outline are left as they are.
  if (OverprintsWhite(shape)) shape.SetOverprintFill(VARIANT_FALSE);
  return 1;
}

}  // namespace Preflights
}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
