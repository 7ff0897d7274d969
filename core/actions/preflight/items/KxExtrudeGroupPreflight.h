#pragma once
// Extruded groups (type 1): rasterised.
#include "KxBasePreflight.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {
namespace Preflights {

class KxExtrudeGroupPreflight : public KxBasePreflight {
 public:
  using KxBasePreflight::KxBasePreflight;
  void Check(KxProblemList& problems, kxhost::Shape shape) override;
  int Fix(kxhost::Shape& shape, int bitmapMode, int option) override;
};

}  // namespace Preflights
}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
