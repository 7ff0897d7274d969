/*
 * Reports extruded groups as type 1 and repairs them by rasterising them into a CMYK bitmap of the
 * same box.
 */
#include "KxExtrudeGroupPreflight.h"

#include "KxPreflightShared.h"

#include <kxhost/Bitmap.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {
namespace Preflights {

void KxExtrudeGroupPreflight::Check(KxProblemList& problems, kxhost::Shape shape) {
  if (shape.Type() == kxhost::ShapeExtrudedGroup) problems.push_back(1);
}

int KxExtrudeGroupPreflight::Fix(kxhost::Shape& shape, int, int) {
  if (shape.Type() != kxhost::ShapeExtrudedGroup) return 1;
  // 400 dpi, anti-aliased. The caller's handle now refers to the new bitmap.
  shape = ConvertToBitmapKeepingBounds(shape, kxhost::BitmapCMYK, 400, 1);
  return 1;
}

}  // namespace Preflights
}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
