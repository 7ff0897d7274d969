#pragma once
// Bitmaps: palette and RGB colour modes (6, 8), monochrome below 1200 dpi (7),
// rotation (9) and resolution (10 to 12).
#include "KxBasePreflight.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {
namespace Preflights {

class KxBitmapPreflight : public KxBasePreflight {
 public:
  using KxBasePreflight::KxBasePreflight;
  void Check(KxProblemList& problems, kxhost::Shape shape) override;
  int Fix(kxhost::Shape& shape, int bitmapMode, int option) override;
};

}  // namespace Preflights
}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
