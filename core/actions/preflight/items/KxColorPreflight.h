#pragma once
// Colours of fills and outlines: RGB (14), spot (15), special (16) and
// four-colour grey (17).
#include "KxBasePreflight.h"

#include <kxhost/Color.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {
namespace Preflights {

class KxColorPreflight : public KxBasePreflight {
 public:
  using KxBasePreflight::KxBasePreflight;
  void Check(KxProblemList& problems, kxhost::Shape shape) override;
  int Fix(kxhost::Shape& shape, int bitmapMode, int option) override;
  // One colour: its problems appended, or repaired in place.
  void CheckColor(KxProblemList& problems, const kxhost::Color& color) const;
  void FixColor(const kxhost::Color& color) const;
};

}  // namespace Preflights
}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
