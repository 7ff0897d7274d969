#pragma once
// Same group's record: the size of the reference pieces.
#include "KxActionParameter.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxSameGroupActionParameter : public KxActionParameter {
 public:
  using KxActionParameter::KxActionParameter;

  double width = 0;   // millimetres
  double height = 0;  // millimetres
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
