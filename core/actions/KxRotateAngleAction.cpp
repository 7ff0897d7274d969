#include "KxRotateAngleAction.h"

#include <kxhost/Layer.h>
#include <kxhost/Page.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

void KxRotateAngleAction::Run(KxActionParameter& parameter) {
  LogStart();
  // Without an active page or layer this is a host pointer error.
  kxhost::Layer layer = parameter.GetDocument().ActivePage().ActiveLayer();
  (void)layer;
  parameter.status = kxStatusSuccess;
  LogEnd();
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
