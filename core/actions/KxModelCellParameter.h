#pragma once
// The product model that make-up and gripper margin pad designs to: the size
// of one model cell and how many cells the sheet holds across and down.
#include "KxActionParameter.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxModelCellParameter : public KxActionParameter {
 public:
  using KxActionParameter::KxActionParameter;

  double dModelWidth = 0;
  double dModelHeight = 0;
  int nModelNumH = 0;
  int nModelNumV = 0;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
