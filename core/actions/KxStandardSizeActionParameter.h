#pragma once
// Standard size's record: the size given to every shape of the page.
#include "KxActionParameter.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxStandardSizeActionParameter : public KxActionParameter {
 public:
  using KxActionParameter::KxActionParameter;

  double width = 0;   // millimetres
  double height = 0;  // millimetres
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
