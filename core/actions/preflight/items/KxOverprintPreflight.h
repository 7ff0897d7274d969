#pragma once
// White fills set to overprint (type 13): the overprint is cleared.
#include "KxBasePreflight.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {
namespace Preflights {

class KxOverprintPreflight : public KxBasePreflight {
 public:
  using KxBasePreflight::KxBasePreflight;
  void Check(KxProblemList& problems, kxhost::Shape shape) override;
  int Fix(kxhost::Shape& shape, int bitmapMode, int option) override;
};

}  // namespace Preflights
}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
