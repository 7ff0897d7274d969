/*
 * Logs a start message, reads the active page's active layer, sets the status to success and logs
 * the end, without editing the document in any other way.
 */
#include "KxSmartProcessAction.h"

#include "KxActionLog.h"

#include <kxhost/Layer.h>
#include <kxhost/Page.h>

namespace ZaRovavoz {
namespace KxCorelDRAW {
namespace Actions {

void KxSmartProcessAction::Run(KxActionParameter& parameter) {
  KxActionLogDebug(Logger(), "开始执行\"智能处理\"...");
  kxhost::Document document = parameter.GetDocument();
  kxhost::Layer layer = document.ActivePage().ActiveLayer();
  (void)layer;
  parameter.status = kxStatusSuccess;
  KxActionLogDebug(Logger(), "\"智能处理\"执行完成");
}

}  // namespace Actions
}  // namespace KxCorelDRAW
}  // namespace ZaRovavoz
