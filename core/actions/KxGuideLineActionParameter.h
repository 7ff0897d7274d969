#pragma once
// The bleed-line run's record: the guidelines' inset and the mode.
#include "KxActionParameter.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxGuideLineActionParameter : public KxActionParameter {
 public:
  enum Mode : int { kAutomatic = 0, kDraw = 1, kDelete = 2 };

  using KxActionParameter::KxActionParameter;

  // Millimetres; the run may replace it with the bleed dialog's value.
  double bleedWidth = 0;
  // kAutomatic is resolved by the run and written back; anything but kDelete draws.
  int mode = kAutomatic;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
