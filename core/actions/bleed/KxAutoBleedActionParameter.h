#pragma once
// The auto-bleed run's record: the bleed mode and the four lengths of the
// docker panel or the bleed dialog, all in millimetres.
#include "KxActionParameter.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxAutoBleedActionParameter : public KxActionParameter {
 public:
  // Bleed modes.
  enum BleedType : int { kMirror = 0, kImageStrips = 1, kVector = 2, kVectorBitmap = 3 };

  using KxActionParameter::KxActionParameter;

  int nBleedType = kMirror;
  double dBleedWidth = 0;
  double dFinalWidth = 0;
  double dFinalHeight = 0;
  // How far inside the artwork's edge a shape's edge may lie and still be
  // pushed out to the bleed edge.
  double dEdgeFault = 0;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
