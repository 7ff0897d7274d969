/*
 * Gives the preflight items their shared helpers: shape-type filters, a temporary colour,
 * rasterising that keeps the shape's box, four-colour grey detection and repair, and the user-kind
 * and log lookups. Each service lookup tolerates null services. The grey test and the grey repair
 * are used by the colour and effect items, so changing either changes what both report and repair.
 */
#include "KxPreflightShared.h"

#include <IKxActionFacade.h>
#include <kxhost/Application.h>

#include <algorithm>
#include <cmath>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {
namespace Preflights {

namespace {

constexpr LONG kCMYK = kxhost::ColorCMYK;
constexpr LONG kRGB = kxhost::ColorRGB;

// For example, (30, 0, 20) gives 2.
int CountNonZero(LONG a, LONG b, LONG c) { return (a != 0) + (b != 0) + (c != 0); }

}  // namespace

bool IsPlainShapeType(LONG type) { return type >= 1 && type <= 4; }
bool IsPlainOrTextType(LONG type) { return IsPlainShapeType(type) || type == kxhost::ShapeText; }

kxhost::Color CreateTemporaryColor(IKxActionServices* services) {
  // Null services give a default-constructed application handle.
  const kxhost::Application application = services ? services->HostApplication() : kxhost::Application();
  return application.CreateColor(L"Oskel临时颜色");
}

kxhost::Shape ConvertToBitmapKeepingBounds(kxhost::Shape shape, LONG colorMode, LONG resolution, LONG antiAliasing) {
  // Size and position are read before the conversion, because afterwards only the new bitmap is
  // held.
  const double width = shape.SizeWidth();
  const double height = shape.SizeHeight();
  const double left = shape.LeftX();
  const double bottom = shape.BottomY();
  kxhost::Shape bitmap = shape.ConvertToBitmapEx(colorMode, 0, 1, resolution, antiAliasing, 1, 0, 95);
  // Drops the local handle to the original shape; callers must use the returned bitmap.
  shape = kxhost::Shape();
  // The bitmap grows by whole pixels: back to the shape's own box.
  bitmap.SetSizeWidth(width);
  bitmap.SetSizeHeight(height);
  bitmap.SetLeftX(left);
  bitmap.SetBottomY(bottom);
  return bitmap;
}

float QuadraticBezier(float t, float p0, float p1, float p2) {
  // Only the fraction of t is used, so t = 1 acts like 0 and the curve returns p0.
  const float u = t - std::trunc(t);
  const float v = 1.0f - u;
  return v * v * p0 + 2.0f * u * v * p1 + u * u * p2;
}

bool IsFourColorGray(IKxActionServices* services, const kxhost::Color& color) {
  const LONG model = color.Type();
  // Greyscale and black-and-white models are never four-colour grey.
  if (model == kxhost::ColorBlackAndWhite || model == kxhost::ColorGray) return false;
  if (model == kCMYK) {
    const LONG c = color.CMYKCyan(), m = color.CMYKMagenta(), y = color.CMYKYellow();
    if (c == 0 && m == 0 && y == 0) return false;
    // A CMYK black of 100 is four-colour grey only with two or more of C, M and Y set. With one of
    // them set, it falls through to the band test.
    if (color.CMYKBlack() == 100) return CountNonZero(c, m, y) >= 2;
  }
  if (model == kRGB && color.RGBRed() == 0 && color.RGBGreen() == 0 && color.RGBBlue() == 0) return true;

  kxhost::Color probe = CreateTemporaryColor(services);
  // The test runs on a copy, so the caller's colour is not converted.
  probe.CopyAssign(color);
  probe.ConvertToCMYK();
  const LONG c = probe.CMYKCyan(), m = probe.CMYKMagenta(), y = probe.CMYKYellow();
  // Cyan 100 is tested apart, because the curve at t = 1 would give bands of 0.
  if (c == 100) return m == 100 && y == 100;

  // Cyan sets the band in which magenta and yellow make a neutral grey.
  const float t = static_cast<float>(c) / 100.0f;
  const float s = std::sin(static_cast<float>(M_PI) / 4.0f);
  const auto band = [t](float p) { return QuadraticBezier(t, 0.0f, p, 100.0f); };
  const float yHigh = std::ceil(band(50.0f + 3.0f * s));
  const float yLow = std::floor(band(50.0f - 10.0f * s));
  const float mHigh = std::ceil(band(50.0f + 6.0f * s));
  const float mLow = std::floor(band(50.0f - 13.0f * s));
  return yLow <= y && y <= yHigh && mLow <= m && m <= mHigh;
}

void FixFourColorGray(const kxhost::Color& color) {
  const LONG model = color.Type();
  const bool rgbBlack = model == kRGB && color.RGBRed() == 0 && color.RGBGreen() == 0 && color.RGBBlue() == 0;
  // RGB black and any CMYK colour with black 100 become rich black 40, 0, 0, 100.
  if (rgbBlack || (model == kCMYK && color.CMYKBlack() == 100)) {
    color.CMYKAssign(40, 0, 0, 100);
    return;
  }
  color.ConvertToCMYK();
  const LONG black = color.CMYKBlack();
  color.ConvertToGray();
  const LONG grey = color.Gray();
  // The colour's own black plus its grey darkness, capped at 100. Black 20 with grey 128 gives 20
  // + 12700 / 255 = 20 + 49 = 69.
  color.CMYKAssign(0, 0, 0, std::min<LONG>(100, black + (255 - grey) * 100 / 255));
}

bool PreflightUserIsPlain(IKxActionServices* services) {
  IKxActionFacade* facade = services ? services->ActionFacade() : nullptr;
  // Without services or a facade, the user is not plain.
  return facade && facade->IsPlainUser();
}

void PreflightLogWarn(IKxActionServices* services, const char* text) {
  IKxLogger* logger = services ? services->ActionLogger() : nullptr;
  // Nothing is logged without a logger or text.
  if (logger && text) logger->LogText(IKxLogger::kWarn, text);
}

// Option 1 makes the items repair even for a plain user.
bool SkipForPlainUser(IKxActionServices* services, int option) { return option == 0 && PreflightUserIsPlain(services); }

}  // namespace Preflights
}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
