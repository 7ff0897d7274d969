#pragma once
// The gripper-margin record: the product model only.
#include "KxModelCellParameter.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxMouthActionParameter : public KxModelCellParameter {
 public:
  using KxModelCellParameter::KxModelCellParameter;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
