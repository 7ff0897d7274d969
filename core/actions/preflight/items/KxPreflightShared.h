#pragma once
// What several preflight items share: rasterising a shape in its place and
// size, the four-colour grey test and repair, the temporary colour and the
// services of the core the items use.
#include <IKxActionServices.h>
#include <kxhost/Color.h>
#include <kxhost/Shape.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {
namespace Preflights {

// Shape types 1 to 4 (fill and outline) and, with 6, text.
bool IsPlainShapeType(LONG type);
bool IsPlainOrTextType(LONG type);

// A free host colour "Oskel临时颜色" of the services' application, released
// with its handle.
kxhost::Color CreateTemporaryColor(IKxActionServices* services);

// Converts the shape to a bitmap and gives the bitmap the shape's width,
// height, left and bottom edges. The given reference is released.
kxhost::Shape ConvertToBitmapKeepingBounds(kxhost::Shape shape, LONG colorMode, LONG resolution, LONG antiAliasing);

// A black or grey made of several inks; a temporary colour of the services'
// application converts the colours that are not plain CMYK.
bool IsFourColorGray(IKxActionServices* services, const kxhost::Color& color);
// Makes such a colour black ink only (40/0/0/100 for a full black).
void FixFourColorGray(const kxhost::Color& color);
// Single precision throughout, as the grey bands are defined.
float QuadraticBezier(float t, float p0, float p1, float p2);

// Through the services: is the current user a plain user, and a warning
// line logged as it is.
bool PreflightUserIsPlain(IKxActionServices* services);
void PreflightLogWarn(IKxActionServices* services, const char* text);

// OLE and text repairs are skipped for a plain user unless the option is 1.
bool SkipForPlainUser(IKxActionServices* services, int option);

}  // namespace Preflights
}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
