#include "KxContextServices.h"

#include "KxChannelHandlers.h"
#include "KxPluginContext.h"

void KxContextServices::SendProductModels() {
  if (KxPluginContext* context = KxContext()) context->handlers->SendProductModels();
}

void KxContextServices::GenerateOrderSheet() {
  if (KxPluginContext* context = KxContext()) context->handlers->GenerateOrderSheet();
}

void KxContextServices::SaveOrderSheet() {
  if (KxPluginContext* context = KxContext()) context->handlers->SaveOrderSheet();
}

void KxContextServices::DeleteOrderSheetPages() {
  if (KxPluginContext* context = KxContext()) context->handlers->DeleteOrderSheetPages();
}

KxContextServices& KxCoreContextServices() {
  static KxContextServices services;
  return services;
}
