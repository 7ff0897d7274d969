#pragma once
// A colour: live (a shape's fill, fountain or outline colour) or free (made by the application).
#include "Fwd.h"

namespace kxhost {

// Colour model codes.
enum ColorModel : LONG {
  ColorCMYK = 2,
  ColorCMY = 4,
  ColorRGB = 5,
  ColorBlackAndWhite = 8,
  ColorGray = 9,
  ColorRGBLike = 12,
  ColorSpot = 25,
};

class Color : public Object {
 public:
  using Object::Object;

  LONG Type() const;  // the model code
  // Components; a component of a model the colour does not have reads 0.
  LONG CMYKCyan() const;
  LONG CMYKMagenta() const;
  LONG CMYKYellow() const;
  LONG CMYKBlack() const;
  void SetCMYKCyan(LONG v) const;
  void SetCMYKMagenta(LONG v) const;
  void SetCMYKYellow(LONG v) const;
  void SetCMYKBlack(LONG v) const;
  LONG CMYCyan() const;
  LONG CMYMagenta() const;
  LONG CMYYellow() const;
  LONG RGBRed() const;
  LONG RGBGreen() const;
  LONG RGBBlue() const;
  LONG Gray() const;           // grey level (model 9)
  LONG BlackAndWhite() const;  // 0 black, 255 white (model 8)
  std::wstring Name() const;   // a spot colour's name, or the name it was created with
  LONG Tint() const;           // spot tint

  void ConvertToCMYK() const;
  void ConvertToGray() const;
  void CopyAssign(const kxhost::Color& source) const;
  void CMYKAssign(LONG c, LONG m, LONG y, LONG k) const;
  void RGBAssign(LONG r, LONG g, LONG b) const;
};

}  // namespace kxhost
