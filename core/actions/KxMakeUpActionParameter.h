#pragma once
// The make-up record: the product model and the designs' bleed.
#include "KxModelCellParameter.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxMakeUpActionParameter : public KxModelCellParameter {
 public:
  using KxModelCellParameter::KxModelCellParameter;

  // Bleed on each side of a design (mm); the finished size leaves it out.
  double dBleedWidth = 1.0;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
