#pragma once
// Drop shadows and other special-effect shapes (type 5): separated into plain shapes.
#include "KxBasePreflight.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {
namespace Preflights {

class KxSpecialShapePreflight : public KxBasePreflight {
 public:
  using KxBasePreflight::KxBasePreflight;
  void Check(KxProblemList& problems, kxhost::Shape shape) override;
  int Fix(kxhost::Shape& shape, int bitmapMode, int option) override;
};

}  // namespace Preflights
}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
