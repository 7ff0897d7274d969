// The command layer's save, PDF and bill handlers: no gates of their own
// (the save command runs the update gate itself), one error boundary each.
#include "KxOrderSheet.h"
#include "KxSaveCommands.h"

#include <KxErrorBoundary.h>
#include <KxPluginContext.h>
#include <commands/KxCommandHandlers.h>
#include <commands/KxCommandSupport.h>

namespace {

template <class Body>
void WithServices(const char* where, Body&& body) {
  KxGuard(where, [&] {
    KxPluginContext* context = KxCommands::ReadyContext();
    if (!context) return;
    std::unique_ptr<KxSaveServices> services = KxFacadeSaveServices(*context->ui);
    body(*context, *services);
  });
}

}  // namespace

void KxCommandHandlers::OnSaveCommand() {
  WithServices("OnSaveCommand", [](KxPluginContext& c, KxSaveServices& s) { ::OnSaveCommand(c, s); });
}

void KxCommandHandlers::OnPublishPdfCommand() {
  WithServices("OnPublishPdfCommand", [](KxPluginContext& c, KxSaveServices& s) { ::OnPublishPdfCommand(c, s); });
}

void KxCommandHandlers::GenerateOrderSheet() {
  WithServices("GenerateOrderSheet", [](KxPluginContext& c, KxSaveServices& s) { ::GenerateOrderSheet(c, s); });
}

void KxCommandHandlers::SaveOrderSheet() {
  WithServices("SaveOrderSheet", [](KxPluginContext& c, KxSaveServices& s) { ::SaveOrderSheet(c, s); });
}

void KxCommandHandlers::DeleteOrderSheetPages() {
  KxGuard("DeleteOrderSheetPages", [] {
    if (KxPluginContext* context = KxCommands::ReadyContext()) ::DeleteOrderSheetPages(*context);
  });
}

int KxCommandHandlers::ShowOrderSheetMenu(HWND owner) {
  int shown = 0;
  KxGuard("ShowOrderSheetMenu", [&] {
    if (KxPluginContext* context = KxCommands::ReadyContext()) shown = ::ShowOrderSheetMenu(*context, owner);
  });
  return shown;
}
