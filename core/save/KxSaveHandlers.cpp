/*
 * Routes each save-layer command through KxCommandGuard under its own name and runs it only when
 * ReadyContext returns a context. Commands that need the facade get a fresh KxSaveServices built
 * from the context's ui for that call only.
 */
#include "KxSaveHandlers.h"

#include "KxOrderSheet.h"
#include "KxSaveCommands.h"

#include <KxCommandContext.h>
#include <KxCommandGuard.h>
#include <KxCommandSupport.h>

using KxCommands::ReadyContext;

KxSaveHandlers::KxSaveHandlers(KxCommandContext& context) : context_(context) {}

template <class Body>
void KxSaveHandlers::WithServices(const char* where, Body&& body) {
  KxCommandGuard(*context_.frameServices, where, [&] {
    KxCommandContext* context = ReadyContext(context_);
    if (!context) return;
    // The services are released when the lambda returns, including when the body throws into the
    // guard.
    std::unique_ptr<KxSaveServices> services = KxFacadeSaveServices(*context->ui);
    body(*context, *services);
  });
}

void KxSaveHandlers::OnSaveCommand() {
  WithServices("OnSaveCommand", [](KxCommandContext& c, KxSaveServices& s) { ::OnSaveCommand(c, s); });
}

void KxSaveHandlers::OnPublishPdfCommand() {
  WithServices("OnPublishPdfCommand", [](KxCommandContext& c, KxSaveServices& s) { ::OnPublishPdfCommand(c, s); });
}

void KxSaveHandlers::GenerateOrderSheet() {
  WithServices("GenerateOrderSheet", [](KxCommandContext& c, KxSaveServices& s) { ::GenerateOrderSheet(c, s); });
}

void KxSaveHandlers::SaveOrderSheet() {
  WithServices("SaveOrderSheet", [](KxCommandContext& c, KxSaveServices& s) { ::SaveOrderSheet(c, s); });
}

void KxSaveHandlers::DeleteOrderSheetPages() {
  // Deleting bill pages needs no facade services, so it bypasses WithServices.
  KxCommandGuard(*context_.frameServices, "DeleteOrderSheetPages", [&] {
    if (KxCommandContext* context = ReadyContext(context_)) ::DeleteOrderSheetPages(*context);
  });
}

int KxSaveHandlers::ShowOrderSheetMenu(HWND owner) {
  // shown stays 0 when the context is not ready or when the guard stops the body.
  int shown = 0;
  KxCommandGuard(*context_.frameServices, "ShowOrderSheetMenu", [&] {
    if (KxCommandContext* context = ReadyContext(context_)) shown = ::ShowOrderSheetMenu(*context, owner);
  });
  return shown;
}
