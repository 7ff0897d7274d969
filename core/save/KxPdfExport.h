#pragma once
// Taking a document out of the host: the native save under a path and the
// PDF export with the user's preset.
#include "KxPdfSettings.h"

#include <IKxLogger.h>
#include <kxhost/KxHost.h>
#include <windows.h>

#include <string>

// Saves the document in the native format under path (local code page) and
// closes it when asked.
void SaveDocumentAs(const kxhost::Application& application, const kxhost::Document& document, const std::string& path,
                    bool close);

// Publishes the document as PDF to path (local code page) with the user's
// preset and closes it when asked. The target is judged before anything is
// done to it: 0, after the message box on owner that asks whether the file
// is open, when it may not be replaced (open in another program, read-only,
// another user's, no file); the path and the reason go to logger, and
// nothing at the path is moved. The host writes the PDF beside the old one
// and renames it over only once complete, so a failed publish keeps the old
// file; its host error is shown on owner with the host's reason and raised
// on. 1: published.
int ExportPdf(const kxhost::Application& application, HWND owner, const kxhost::Document& document,
              const std::string& path, const KxPdfOptions& options, bool close, IKxLogger* logger = nullptr);

// The folder of a system path, created (one level) when it is missing.
void KxEnsureFolderOf(const std::string& path);
// Switches printing of the guides page's grid layer off; a host error there is ignored.
void KxHideGridLayer(const kxhost::Document& document);
