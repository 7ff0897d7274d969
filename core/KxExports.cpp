// The library's exports for the host's plug-in gateway, and its attach entry.
#define KX_CORE_EXPORT __attribute__((visibility("default")))
#include "KxCoreExports.h"

#include "KxErrorBoundary.h"
#include "KxHostUI.h"
#include "KxChannel.h"
#include "KxPluginContext.h"

#include "IKxCorelDRAWUI.h"
#include <KxTextConvert.h>
#include <kxhost/Application.h>
#include <kxhost/Document.h>
#include <log4cpp/Priority.hh>

#include <memory>
#include <string>

namespace {

// Takes over the reference the gateway handed to an export; it is released
// when the export returns.
template <class Handle>
Handle Adopt(KxHostRef reference) {
  // The handle owns the handed-over reference from here on, and its destructor releases it.
  return KxAdopt<Handle>(reference);
}

// The context while the library runs; null before it exists and once
// shut-down has begun.
KxPluginContext* Live() {
  // Init is not routed through this, so it can reach a context that does not yet count as live.
  KxPluginContext* context = KxContext();
  return context && !context->IsStopped() ? context : nullptr;
}

// "<event>: <document name>": the name is text, never a format.
void LogDocumentEvent(KxPluginContext& context, const wchar_t* event, const kxhost::Document& document) {
  constexpr size_t kLineLimit = 1023;  // the line's wide buffer holds 1024 characters
  std::wstring line = std::wstring(event) + L": " + document.Name();
  // Longer lines are cut, so a 2000-character name keeps the event and only the start of the name.
  if (line.size() > kLineLimit) line.resize(kLineLimit);
  std::unique_ptr<char[]> narrow(WideToMultiByte(line.c_str(), 0));
  // A failed conversion drops the line silently.
  if (narrow) context.LogText(log4cpp::Priority::DEBUG, narrow.get());
}

int DocumentEvent(const char* name, const wchar_t* wideName, KxHostRef reference,
                  int (*effect)(const kxhost::Document&) = nullptr) {
  // The document is adopted before the guard runs, so its reference is released on return even
  // when there is no live context or the body throws.
  const auto document = Adopt<kxhost::Document>(reference);
  KxGuard(name, [&] {
    KxPluginContext* context = Live();
    if (!context) return;
    LogDocumentEvent(*context, wideName, document);
    if (effect) effect(document);
  });
  return 0;
}

int PlainEvent(const char* name) {
  KxGuard(name, [&] {
    if (KxPluginContext* context = Live()) context->LogText(log4cpp::Priority::DEBUG, name);
  });
  return 0;
}

// Its return value is ignored by DocumentEvent; it exists to match the effect signature.
int HidePreflightWindow(const kxhost::Document&) {
  if (KxPluginContext* context = Live(); context && context->ui) context->ui->HidePreflightWindow();
  return 0;
}

// The library's attach: one context per process, created before any export.
struct KxAttach {
  // This runs during the library's static initialization. The module handle is found from
  // g_attach's own address without taking a reference, so the library can still unload.
  KxAttach() {
    KxGuard("DllMain", [this] {
      GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCWSTR>(this), &g_moduleInstance);
      // The context is created only once and is not deleted here.
      if (!g_pluginContext) g_pluginContext = new KxPluginContext();
    });
  }
} g_attach;

}  // namespace

extern "C" {

int InitEntryPoint(KxHostRef applicationRef, int threadedPreflight) {
  const auto application = Adopt<kxhost::Application>(applicationRef);
  KxGuard("InitEntryPoint", [&] {
    // Uses KxContext rather than Live, so Init is reached whatever the stop state.
    if (KxPluginContext* context = KxContext()) context->Init(application, threadedPreflight);
  });
  return 0;
}

int UninitEntryPoint() {
  KxGuard("UninitEntryPoint", [] {
    if (KxPluginContext* context = Live()) context->Uninit();
  });
  return 0;
}

// Exported, but does nothing.
void DevDebug() {}

int OnQueryDocumentClose(KxHostRef d) { return DocumentEvent("OnQueryDocumentClose", L"OnQueryDocumentClose", d); }
int OnQueryDocumentSave(KxHostRef d) { return DocumentEvent("OnQueryDocumentSave", L"OnQueryDocumentSave", d); }
int OnQueryDocumentPrint(KxHostRef d) { return DocumentEvent("OnQueryDocumentPrint", L"OnQueryDocumentPrint", d); }
int OnQueryDocumentExport(KxHostRef d) { return DocumentEvent("OnQueryDocumentExport", L"OnQueryDocumentExport", d); }
int OnQueryQuit() { return PlainEvent("OnQueryQuit"); }
int OnDocumentOpen(KxHostRef d) {
  return DocumentEvent("OnDocumentOpen", L"OnDocumentOpen", d, &PrepareOpenedDocument);
}
int OnDocumentNew(KxHostRef d) { return DocumentEvent("OnDocumentNew", L"OnDocumentNew", d); }
int OnDocumentClose(KxHostRef d) {
  return DocumentEvent("OnDocumentClose", L"OnDocumentClose", d, &NotifyDocumentClosed);
}
int OnDocumentBeforeSave(KxHostRef d) { return DocumentEvent("OnDocumentBeforeSave", L"OnDocumentBeforeSave", d); }
int OnDocumentAfterSave(KxHostRef d) { return DocumentEvent("OnDocumentAfterSave", L"OnDocumentAfterSave", d); }
int OnDocumentBeforePrint(KxHostRef d) { return DocumentEvent("OnDocumentBeforePrint", L"OnDocumentBeforePrint", d); }
int OnDocumentAfterPrint(KxHostRef d) { return DocumentEvent("OnDocumentAfterPrint", L"OnDocumentAfterPrint", d); }
int OnDocumentBeforeExport(KxHostRef d) {
  return DocumentEvent("OnDocumentBeforeExport", L"OnDocumentBeforeExport", d);
}
int OnDocumentAfterExport(KxHostRef d) { return DocumentEvent("OnDocumentAfterExport", L"OnDocumentAfterExport", d); }

int OnWindowActivate(KxHostRef d, KxHostRef w) {
  // The window is adopted only so that its reference is released; it is not otherwise used.
  const auto window = Adopt<kxhost::Window>(w);
  return DocumentEvent("OnWindowActivate", L"OnWindowActivate", d);
}

int OnWindowDeactivate(KxHostRef d, KxHostRef w) {
  const auto window = Adopt<kxhost::Window>(w);
  // Deactivating a window also hides the preflight window.
  return DocumentEvent("OnWindowDeactivate", L"OnWindowDeactivate", d, &HidePreflightWindow);
}

int OnSelectionChange() {
  KxGuard("OnSelectionChange", [] {
    // SendSelectSize makes its own further checks, such as whether the docker is shown.
    if (Live()) SendSelectSize();
  });
  return 0;
}

int OnStart() { return PlainEvent("OnStart"); }
int OnQuit() { return PlainEvent("OnQuit"); }

int OnOnPluginCommand(const wchar_t* commandId) {
  KxGuard("OnOnPluginCommand", [&] {
    KxPluginContext* context = Live();
    if (!context) return;
    context->LogText(log4cpp::Priority::DEBUG, "OnOnPluginCommand");
    // Every command id is passed to the quick-size handler, which ignores ids it does not number.
    RunQuickSizeCommand(commandId);
  });
  return 0;
}

int OnOnUpdatePluginCommand(const wchar_t* commandId, VARIANT_BOOL* enabled, void* /*reserved*/) {
  KxGuard("OnOnUpdatePluginCommand", [&] {
    // When the library is not live, enabled is left as the host passed it.
    if (Live()) UpdateQuickSizeCommand(commandId, enabled);
  });
  return 0;
}

}  // extern "C"
