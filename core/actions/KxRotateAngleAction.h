#pragma once
// "对称旋转": a placeholder that changes nothing and reports success.
#include "KxBaseAction.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxRotateAngleAction : public KxBaseAction {
 public:
  using KxBaseAction::KxBaseAction;
  void Run(KxActionParameter& parameter) override;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
