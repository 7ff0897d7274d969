#pragma once
// Standard border's record: the reference size (written by the check) and the
// standard size given to every rectangle of that size.
#include "KxActionParameter.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxStandardBorderActionParameter : public KxActionParameter {
 public:
  using KxActionParameter::KxActionParameter;

  double referenceWidth = 0;   // millimetres
  double referenceHeight = 0;  // millimetres
  double standardWidth = 0;    // millimetres
  double standardHeight = 0;   // millimetres
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
