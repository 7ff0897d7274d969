/*
 * Reports OLE objects as type 3 and repairs them by rasterising them at 1200 dpi CMYK, except for
 * a plain user without option 1.
 */
#include "KxOLEPreflight.h"

#include "KxPreflightShared.h"

#include <kxhost/Bitmap.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {
namespace Preflights {

void KxOLEPreflight::Check(KxProblemList& problems, kxhost::Shape shape) {
  if (shape.Type() == kxhost::ShapeOle) problems.push_back(3);
}

int KxOLEPreflight::Fix(kxhost::Shape& shape, int, int option) {
  // The user test comes before the type test, and still returns 1, so the reported entry stays
  // unrepaired.
  if (SkipForPlainUser(services_, option)) return 1;
  if (shape.Type() != kxhost::ShapeOle) return 1;
  shape = ConvertToBitmapKeepingBounds(shape, kxhost::BitmapCMYK, 1200, 1);
  return 1;
}

}  // namespace Preflights
}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
