#pragma once
// The save command (with its PDF pre-check) and the publish-PDF command, and
// the steps behind them. Each works on the application's active document and
// shows its messages on the context's host window.
#include "KxPdfExport.h"
#include "KxSaveServices.h"

class KxCommandContext;

void OnSaveCommand(KxCommandContext& context, KxSaveServices& services);
void OnPublishPdfCommand(KxCommandContext& context, KxSaveServices& services);

// Removes the guidelines and checks that every page holds at most one piece
// of page size, offering smart paging for a page of several pieces. One
// command group "发布PDF预检"; undone when the check fails.
bool PdfPreCheck(KxCommandContext& context, const kxhost::Document& document);

// Publishes beside the saved document, or where the file dialog says for a
// document never saved (cancelling undoes the pre-check).
void AskPdfFileName(KxCommandContext& context, const KxPdfOptions& options);
// Saves or exports under the name chosen in the save-as dialog.
void SaveToChosenFile(KxCommandContext& context, KxSaveServices& services, bool outputPdf, const KxPdfOptions& options,
                      bool close);
void SaveOrExport(KxCommandContext& context, const kxhost::Document& document, const std::string& path, bool outputPdf,
                  const KxPdfOptions& options, bool close);
