/*
 * Checks and repairs bitmap shapes. Check reads the colour mode, the rotation and the lower of the
 * two resolutions, then reports problem types. Fix first converts palette and RGB bitmaps to CMYK.
 * It then resamples with the same tests Check uses, and the caller's handle is replaced by the new
 * bitmap.
 */
#include "KxBitmapPreflight.h"

#include "KxPreflightShared.h"

#include <kxhost/Bitmap.h>
#include <kxhost/Outline.h>

#include <algorithm>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {
namespace Preflights {

namespace {

constexpr LONG kMonochromeLimit = 1150;  // 50 dpi of margin under 1200
constexpr LONG kHighLimit = 1250;        // and over it
constexpr LONG kTarget = 1200;

struct BitmapState {
  LONG mode;
  double angle;
  LONG resolution;  // the smaller of the two
};

BitmapState ReadBitmap(const kxhost::Shape& shape) {
  kxhost::Bitmap bitmap = shape.Bitmap();
  BitmapState state;
  state.mode = bitmap.Mode();
  state.angle = shape.RotationAngle();
  // The lower axis decides, so a 300×250 dpi bitmap counts as 250.
  state.resolution = std::min(bitmap.ResolutionX(), bitmap.ResolutionY());
  return state;
}

bool IsRightAngle(double angle) { return angle == 0 || angle == 90 || angle == 180 || angle == 270; }

}  // namespace

void KxBitmapPreflight::Check(KxProblemList& problems, kxhost::Shape shape) {
  if (shape.Type() != kxhost::ShapeBitmap) return;
  const BitmapState s = ReadBitmap(shape);
  if (s.mode == kxhost::BitmapPalette) problems.push_back(6);
  if (s.mode == kxhost::BitmapRGB) problems.push_back(8);
  // The early returns for 7 and 9 mean such a bitmap never also gets 10 or 11. A bitmap rotated
  // 45° at 600 dpi reports only 9.
  if (s.mode == kxhost::BitmapMonochrome && s.resolution < kMonochromeLimit) {
    problems.push_back(7);
    return;
  }
  if (!IsRightAngle(s.angle) && s.resolution < kMonochromeLimit) {
    problems.push_back(9);
    return;
  }
  if (s.resolution < 200) {
    problems.push_back(10);
  } else if (s.resolution < 300) {
    problems.push_back(11);
  } else if (s.resolution > kHighLimit && s.mode != kxhost::BitmapMonochrome) {
    problems.push_back(12);
  }
}

int KxBitmapPreflight::Fix(kxhost::Shape& shape, int bitmapMode, int) {
  if (shape.Type() != kxhost::ShapeBitmap) return 1;
  BitmapState s = ReadBitmap(shape);
  if ((bitmapMode == 0 || bitmapMode == 1) && (s.mode == kxhost::BitmapPalette || s.mode == kxhost::BitmapRGB)) {
    shape.Bitmap().ConvertTo(kxhost::BitmapCMYK);
    // The new mode is carried into the resampling below, so the rasterised copy stays CMYK.
    s.mode = kxhost::BitmapCMYK;
  }
  // bitmapMode 1 stops after the colour step.
  if (bitmapMode != 0 && bitmapMode != 2) return 1;

  const bool monochrome = s.mode == kxhost::BitmapMonochrome && s.resolution < kMonochromeLimit;
  LONG resolution = kTarget;
  LONG antiAliasing = 0;
  // Problems 7, 9 and 12 are resampled to 1200 dpi without anti-aliasing.
  if (monochrome || (!IsRightAngle(s.angle) && s.resolution < kMonochromeLimit) || s.resolution > kHighLimit) {
    resolution = kTarget;
  } else if (s.resolution >= 300) {
    return 1;
  } else {
    // Problems 10 and 11 go to 350 dpi with anti-aliasing, so a 150 dpi bitmap becomes 350.
    resolution = 350;
    antiAliasing = 1;
  }

  // A monochrome bitmap's ink is its outline colour: kept across the conversion.
  kxhost::Color ink;
  if (monochrome) {
    ink = CreateTemporaryColor(services_);
    ink.CopyAssign(shape.Outline().Color());
  }
  shape = ConvertToBitmapKeepingBounds(shape, s.mode, resolution, antiAliasing);
  if (monochrome) shape.Outline().Color().CopyAssign(ink);
  return 1;
}

}  // namespace Preflights
}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
