/*
 * Reports type 2 for shapes with transparency or an effect of type 9, and repairs them by
 * rasterising at 600 dpi with anti-aliasing. Transparency is always rasterised in CMYK. For the
 * effect case, LensColorMode picks greyscale when the shape's content is grey.
 */
#include "KxEffectPreflight.h"

#include "KxPreflightShared.h"

#include <kxhost/Bitmap.h>
#include <kxhost/Effects.h>
#include <kxhost/Fill.h>
#include <kxhost/Outline.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {
namespace Preflights {

namespace {

bool HasTransparency(const kxhost::Shape& shape) { return shape.Transparency().Type() != 0; }

bool HasLensEffect(const kxhost::Shape& shape) {
  kxhost::Effects effects = shape.Effects();
  const LONG count = effects.Count();
  // The effects collection is read from index 1 to Count inclusive.
  for (LONG i = 1; i <= count; ++i) {
    if (effects.Item(i).Type() == 9) return true;
  }
  return false;
}

// Grey content is rasterised in greyscale: a uniform four-colour grey fill
// with no outline or a four-colour grey one.
LONG LensColorMode(IKxActionServices* services, const kxhost::Shape& shape) {
  kxhost::Outline outline = shape.Outline();
  const bool greyOutline = outline.Type() == 0 || IsFourColorGray(services, outline.Color());
  if (!greyOutline) return kxhost::BitmapCMYK;
  kxhost::Fill fill = shape.Fill();
  // A CMYK fill of 50, 45, 48, 0 with no outline falls inside the grey bands at cyan 50, so it is
  // rasterised in greyscale.
  if (fill.Type() != kxhost::FillUniform || !IsFourColorGray(services, fill.UniformColor())) return kxhost::BitmapCMYK;
  return kxhost::BitmapGrayscale;
}

}  // namespace

void KxEffectPreflight::Check(KxProblemList& problems, kxhost::Shape shape) {
  if (HasTransparency(shape) || HasLensEffect(shape)) problems.push_back(2);
}

int KxEffectPreflight::Fix(kxhost::Shape& shape, int, int) {
  // Transparency is tested first, so a shape with both kinds is rasterised in CMYK even when it is
  // grey.
  if (HasTransparency(shape)) {
    shape = ConvertToBitmapKeepingBounds(shape, kxhost::BitmapCMYK, 600, 1);
    return 1;
  }
  if (!HasLensEffect(shape)) return 1;
  shape = ConvertToBitmapKeepingBounds(shape, LensColorMode(services_, shape), 600, 1);
  return 1;
}

}  // namespace Preflights
}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
