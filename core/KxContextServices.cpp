/*
 * Forwards the facade's product-model request to the live context's frame commands through one
 * static instance.
 */
#include "KxContextServices.h"

#include "IKxFrameCommands.h"
#include "KxPluginContext.h"

void KxContextServices::SendProductModels() {
  if (KxPluginContext* context = KxContext()) context->frameCommands->SendProductModels();
}

KxContextServices& KxCoreContextServices() {
  static KxContextServices services;
  return services;
}
