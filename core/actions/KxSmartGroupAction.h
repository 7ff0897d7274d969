#pragma once
// Common base of the two grouping actions; it adds nothing of its own.
#include "KxBaseAction.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

class KxSmartGroupAction : public KxBaseAction {
 public:
  using KxBaseAction::KxBaseAction;
};

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
