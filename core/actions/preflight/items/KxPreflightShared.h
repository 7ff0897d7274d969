#pragma once
// What several preflight items share: rasterising a shape in its place and
// size, the four-colour grey test and repair, the temporary colour and the
// services of the core the items use.
#include <kxhost/Color.h>
#include <kxhost/Shape.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {
namespace Preflights {

// Shape types 1 to 4 (fill and outline) and, with 6, text.
bool IsPlainShapeType(LONG type);
bool IsPlainOrTextType(LONG type);

// A free host colour "Oskel临时颜色", released with its handle.
kxhost::Color CreateTemporaryColor();

// Converts the shape to a bitmap and gives the bitmap the shape's width,
// height, left and bottom edges. The given reference is released.
kxhost::Shape ConvertToBitmapKeepingBounds(kxhost::Shape shape, LONG colorMode, LONG resolution,
                                           LONG antiAliasing);

// A black or grey made of several inks.
bool IsFourColorGray(const kxhost::Color& color);
// Makes such a colour black ink only (40/0/0/100 for a full black).
void FixFourColorGray(const kxhost::Color& color);
// Single precision throughout, as the grey bands are defined.
float QuadraticBezier(float t, float p0, float p1, float p2);

// The core's services: is the current user a plain user, and a warning line
// logged as it is.
bool PreflightUserIsPlain();
void PreflightLogWarn(const char* text);

// OLE and text repairs are skipped for a plain user unless the option is 1.
bool SkipForPlainUser(int option);

}  // namespace Preflights
}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
