#pragma once
// "垂直复制": a copy of the selection below the selection, grouped with it.
#include "KxDuplicateAction.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxDuplicateVertAction : public KxDuplicateAction {
 public:
  using KxDuplicateAction::KxDuplicateAction;
  void Run(KxActionParameter& parameter) override;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
