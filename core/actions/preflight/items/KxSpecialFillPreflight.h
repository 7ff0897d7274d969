#pragma once
// Mesh, texture and pattern fills (type 4): rasterised.
#include "KxBasePreflight.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {
namespace Preflights {

class KxSpecialFillPreflight : public KxBasePreflight {
 public:
  using KxBasePreflight::KxBasePreflight;
  void Check(KxProblemList& problems, kxhost::Shape shape) override;
  int Fix(kxhost::Shape& shape, int bitmapMode, int option) override;
};

}  // namespace Preflights
}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
