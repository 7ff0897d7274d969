#pragma once
// "统一尺寸": gives every shape of the active page one width and height.
#include "KxBaseAction.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxStandardSizeAction : public KxBaseAction {
 public:
  using KxBaseAction::KxBaseAction;
  void Run(KxActionParameter& parameter) override;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
