#pragma once
// Host values and small host steps the bleed modes share.
#include <kxhost/Bitmap.h>
#include <kxhost/Fill.h>
#include <kxhost/Outline.h>
#include <kxhost/Shape.h>
#include <kxhost/ShapeRange.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {
namespace Bleed {

// Bleed pieces are rasterised at this resolution; mirror bleed's fallback for
// shapes that cannot be trimmed at the lower one.
constexpr LONG kPieceResolution = 800;
constexpr LONG kFallbackResolution = 300;

// A shape's own bitmap colour mode when it is a bitmap, else CMYK.
inline LONG ColourModeOf(const kxhost::Shape& shape) {
  return shape.Type() == kxhost::ShapeBitmap ? shape.Bitmap().Mode() : kxhost::BitmapCMYK;
}

// The bitmap conversion of the bleed pieces: (mode, 0, 1, dpi, antialias, 1, 0, 95).
template <class ShapeOrRange>
kxhost::Shape ConvertToBitmap(const ShapeOrRange& source, LONG mode, LONG resolution, LONG antiAliasing = 0) {
  return source.ConvertToBitmapEx(mode, VARIANT_FALSE, VARIANT_TRUE, resolution, antiAliasing, VARIANT_TRUE,
                                  VARIANT_FALSE, 95);
}

// Cutters and strip frames are invisible.
inline void ClearFillAndOutline(const kxhost::Shape& shape) {
  shape.Fill().ApplyNoFill();
  shape.Outline().SetNoOutline();
}

}  // namespace Bleed
}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
