#pragma once
// A bitmap shape's raster data: mode, pixel size and resolution (no pixels are kept).
#include "Fwd.h"

namespace kxhost {

// Bitmap modes.
enum BitmapMode : LONG {
  BitmapMonochrome = 0,
  BitmapMode1 = 1,
  BitmapGrayscale = 2,
  BitmapPalette = 3,
  BitmapRGB = 4,
  BitmapCMYK = 5,
};

class Bitmap : public Object {
 public:
  using Object::Object;
  LONG Mode() const;
  LONG ResolutionX() const;  // dpi along the bitmap's own axes
  LONG ResolutionY() const;
  LONG SizeWidth() const;           // pixels
  LONG SizeHeight() const;          // pixels
  void ConvertTo(LONG mode) const;  // in place
};

}  // namespace kxhost
