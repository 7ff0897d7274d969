#pragma once
// The host command group of a named run: one undo step per run.
#include <kxhost/Document.h>

class IKxLogger;

// Opens a command group named `name` on the document; nothing without a document.
void BeginCommandGroup(IKxLogger* logger, const kxhost::Document& document, const wchar_t* name);
// Closes the document's command group; nothing without a document.
void EndCommandGroup(IKxLogger* logger, const kxhost::Document& document);
