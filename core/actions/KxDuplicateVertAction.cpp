/*
 * Runs the vertical duplicate: a copy below the selection, grouped with it, then success.
 */
#include "KxDuplicateVertAction.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

void KxDuplicateVertAction::Run(KxActionParameter& parameter) {
  LogStart();
  DuplicateSelection(parameter, false);
  parameter.status = kxStatusSuccess;
  LogEnd();
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
