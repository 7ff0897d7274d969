/*
 * Helpers shared by the paging actions: a shape check whose refusal only sets the refused status,
 * a nested run of the guide-line action for the bleed lines, and a warning that carries a message.
 */
#include "KxPagingAction.h"

#include "KxGuideLineAction.h"
#include "KxGuideLineActionParameter.h"

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

bool KxPagingAction::CheckHasShapesSilently(KxActionParameter& parameter) {
  if (CheckHasShapes(parameter)) return true;
  parameter.status = kxStatusRefused;
  return false;
}

void KxPagingAction::RunBleedLines(const KxActionParameter& parameter, int mode, double bleedWidth) const {
  KxGuideLineAction* guideLine = services_ ? services_->GuideLineAction() : nullptr;
  // Without the service nothing is drawn or deleted, and the guide-line run's own outcome is not
  // passed back.
  if (!guideLine) return;
  KxGuideLineActionParameter lines(services_, parameter.GetDocument(), nullptr, 0);
  lines.mode = mode;
  lines.bleedWidth = bleedWidth;
  guideLine->Execute(lines, 0);
}

void KxPagingAction::Warn(KxActionParameter& parameter, const std::wstring& message) {
  parameter.status = kxStatusWarning;
  parameter.SetMessage(message.c_str());
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
