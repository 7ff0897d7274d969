/*
 * Wraps a core library opened with dlopen: the constructor checks that every name in kExports
 * resolves, and each call then looks its export up again by name and casts it to the signature
 * that event takes. InitEntryPoint sets running_ and UninitEntryPoint clears it; every event call
 * returns at once while running_ is false, so nothing reaches the library before init or after
 * uninit. Host objects go over as fresh references made by HandOver.
 */
#include "CoreGateway.h"

#include "ScriptError.h"

#include <dlfcn.h>

namespace kxhost::app {
namespace {

using HostRef = kxhost::detail::RefNode*;

// A reference of its own for the export, which releases it before returning.
HostRef HandOver(const kxhost::Object& object) {
  // The copy takes a reference of its own; Detach hands that one out without releasing it, so the
  // caller's object keeps its reference.
  kxhost::Object copy = object;
  return copy.Detach();
}

// Every name the constructor requires; a library missing any of them is refused at load.
const char* const kExports[] = {
    "InitEntryPoint",
    "UninitEntryPoint",
    "DevDebug",
    "OnQueryDocumentClose",
    "OnQueryDocumentSave",
    "OnQueryDocumentPrint",
    "OnQueryDocumentExport",
    "OnQueryQuit",
    "OnDocumentOpen",
    "OnDocumentNew",
    "OnDocumentClose",
    "OnDocumentBeforeSave",
    "OnDocumentAfterSave",
    "OnDocumentBeforePrint",
    "OnDocumentAfterPrint",
    "OnDocumentBeforeExport",
    "OnDocumentAfterExport",
    "OnWindowActivate",
    "OnWindowDeactivate",
    "OnSelectionChange",
    "OnStart",
    "OnQuit",
    "OnOnPluginCommand",
    "OnOnUpdatePluginCommand",
};

}  // namespace

CoreGateway::CoreGateway(const std::string& libraryPath) {
  // RTLD_NOW resolves the library's symbols at load, so an unresolved one fails here; RTLD_LOCAL
  // keeps its symbols out of the global namespace.
  library_ = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library_) {
    const char* why = dlerror();
    throw ScriptError("cannot load core library " + libraryPath + ": " + (why ? why : "unknown error"));
  }
  for (const char* name : kExports) {
    if (!dlsym(library_, name)) throw ScriptError("core library " + libraryPath + " lacks the export " + name);
  }
}

void* CoreGateway::Export(const char* name) const {
  void* symbol = dlsym(library_, name);
  if (!symbol) throw ScriptError(std::string("core library lacks the export ") + name);
  return symbol;
}

void CoreGateway::InitEntryPoint(const kxhost::Application& application, bool threadedPreflight) {
  auto init = reinterpret_cast<int (*)(HostRef, int)>(Export("InitEntryPoint"));
  // Set before the call, so a gateway event issued while init is still running is passed on rather
  // than dropped.
  running_ = true;
  init(HandOver(application), threadedPreflight ? 1 : 0);
}

void CoreGateway::UninitEntryPoint() {
  if (!running_) return;
  // Cleared first, so a second UninitEntryPoint or any later event returns early.
  running_ = false;
  reinterpret_cast<int (*)()>(Export("UninitEntryPoint"))();
}

void CoreGateway::Event(const char* name) {
  if (!running_) return;
  reinterpret_cast<int (*)()>(Export(name))();
}

void CoreGateway::DocumentEvent(const char* name, const kxhost::Document& document) {
  if (!running_) return;
  reinterpret_cast<int (*)(HostRef)>(Export(name))(HandOver(document));
}

void CoreGateway::WindowEvent(const char* name, const kxhost::Document& document, const kxhost::Window& window) {
  if (!running_) return;
  reinterpret_cast<int (*)(HostRef, HostRef)>(Export(name))(HandOver(document), HandOver(window));
}

bool CoreGateway::UpdatePluginCommand(const std::wstring& id) {
  if (!running_) return false;
  // Starts false, so a handler that leaves it unset reads as disabled; only exactly VARIANT_TRUE
  // counts as enabled, and the export's own return value is not looked at.
  VARIANT_BOOL enabled = VARIANT_FALSE;
  reinterpret_cast<int (*)(const wchar_t*, VARIANT_BOOL*, void*)>(Export("OnOnUpdatePluginCommand"))(id.c_str(),
                                                                                                     &enabled, nullptr);
  return enabled == VARIANT_TRUE;
}

void CoreGateway::PluginCommand(const std::wstring& id) {
  if (!running_) return;
  reinterpret_cast<int (*)(const wchar_t*)>(Export("OnOnPluginCommand"))(id.c_str());
}

}  // namespace kxhost::app
