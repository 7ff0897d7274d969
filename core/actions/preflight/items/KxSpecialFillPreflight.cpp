#include "KxSpecialFillPreflight.h"

#include "KxPreflightShared.h"

#include <kxhost/Bitmap.h>
#include <kxhost/Fill.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {
namespace Preflights {

namespace {

// The resolution at which the shape is rasterised, or 0 when it has no special fill.
LONG SpecialFillResolution(const kxhost::Shape& shape) {
  const LONG type = shape.Type();
  if (type == kxhost::ShapeSpecialFill) return 800;
  if (!IsPlainOrTextType(type)) return 0;
  const LONG fill = shape.Fill().Type();
  return fill == 8 || fill == 9 ? 400 : 0;
}

}  // namespace

void KxSpecialFillPreflight::Check(KxProblemList& problems, kxhost::Shape shape) {
  if (SpecialFillResolution(shape) != 0) problems.push_back(4);
}

int KxSpecialFillPreflight::Fix(kxhost::Shape& shape, int, int) {
  const LONG resolution = SpecialFillResolution(shape);
  if (resolution == 0) return 1;
  shape = ConvertToBitmapKeepingBounds(shape, kxhost::BitmapCMYK, resolution, 1);
  return 1;
}

}  // namespace Preflights
}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
