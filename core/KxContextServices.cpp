#include "KxContextServices.h"

#include "KxChannelHandlers.h"
#include "KxPluginContext.h"

void KxContextServices::SendProductModels() {
  if (KxPluginContext* context = KxContext()) context->handlers->SendProductModels();
}

// The job sheet's operations arrive with its commands; until then the check
// before save asks for them in vain.
void KxContextServices::GenerateOrderSheet() {}
void KxContextServices::SaveOrderSheet() {}
void KxContextServices::DeleteOrderSheetPages() {}

KxContextServices& KxCoreContextServices() {
  static KxContextServices services;
  return services;
}
