#pragma once
// Common base of the two duplicate actions: the shared check.
#include "KxBaseAction.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxDuplicateAction : public KxBaseAction {
 public:
  using KxBaseAction::KxBaseAction;

  // The base check, then something must be selected.
  bool Check(KxActionParameter& parameter) override;

 protected:
  // Duplicates the selection by the offset and groups it with its copies.
  static void DuplicateSelection(const KxActionParameter& parameter, bool horizontal);
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
