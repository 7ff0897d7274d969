#pragma once
// The exports of the core library, as the plug-in gateway calls them.
//
// Host objects are handed over as counted references: the caller passes the
// host's reference node carrying one reference of its own (KxHandOver), and
// the export releases that reference before it returns. Every export returns
// 0, whatever happened inside.
#include "KxHostRef.h"

#include <kxhost/Application.h>
#include <kxhost/Document.h>

#ifndef KX_CORE_EXPORT
#define KX_CORE_EXPORT
#endif

extern "C" {
KX_CORE_EXPORT int InitEntryPoint(KxHostRef application, int threadedPreflight);
KX_CORE_EXPORT int UninitEntryPoint();
KX_CORE_EXPORT void DevDebug();

KX_CORE_EXPORT int OnQueryDocumentClose(KxHostRef document);
KX_CORE_EXPORT int OnQueryDocumentSave(KxHostRef document);
KX_CORE_EXPORT int OnQueryDocumentPrint(KxHostRef document);
KX_CORE_EXPORT int OnQueryDocumentExport(KxHostRef document);
KX_CORE_EXPORT int OnQueryQuit();
KX_CORE_EXPORT int OnDocumentOpen(KxHostRef document);
KX_CORE_EXPORT int OnDocumentNew(KxHostRef document);
KX_CORE_EXPORT int OnDocumentClose(KxHostRef document);
KX_CORE_EXPORT int OnDocumentBeforeSave(KxHostRef document);
KX_CORE_EXPORT int OnDocumentAfterSave(KxHostRef document);
KX_CORE_EXPORT int OnDocumentBeforePrint(KxHostRef document);
KX_CORE_EXPORT int OnDocumentAfterPrint(KxHostRef document);
KX_CORE_EXPORT int OnDocumentBeforeExport(KxHostRef document);
KX_CORE_EXPORT int OnDocumentAfterExport(KxHostRef document);
KX_CORE_EXPORT int OnWindowActivate(KxHostRef document, KxHostRef window);
KX_CORE_EXPORT int OnWindowDeactivate(KxHostRef document, KxHostRef window);
KX_CORE_EXPORT int OnSelectionChange();
KX_CORE_EXPORT int OnStart();
KX_CORE_EXPORT int OnQuit();
KX_CORE_EXPORT int OnOnPluginCommand(const wchar_t* commandId);
KX_CORE_EXPORT int OnOnUpdatePluginCommand(const wchar_t* commandId, VARIANT_BOOL* enabled, void* reserved);
}
