/*
 * Runs the horizontal duplicate: a copy to the right of the selection, grouped with it, then
 * success.
 */
#include "KxDuplicateHoriAction.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

void KxDuplicateHoriAction::Run(KxActionParameter& parameter) {
  LogStart();
  DuplicateSelection(parameter, true);
  parameter.status = kxStatusSuccess;
  LogEnd();
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
