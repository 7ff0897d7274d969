#pragma once
// "同类群组": every piece of the given size becomes a reference and is grouped
// with the shapes lying inside it.
#include "KxSmartGroupAction.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxSameGroupAction : public KxSmartGroupAction {
 public:
  using KxSmartGroupAction::KxSmartGroupAction;

  // The base check, then something must be selected.
  bool Check(KxActionParameter& parameter) override;
  void Run(KxActionParameter& parameter) override;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
