#pragma once
// "智能处理": its command asks for the preprocess step first; the run itself
// only reports success.
#include "KxBaseAction.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxSmartProcessAction : public KxBaseAction {
 public:
  using KxBaseAction::KxBaseAction;
  void Run(KxActionParameter& parameter) override;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
