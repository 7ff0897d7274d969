#pragma once
// The host command group of a named run: one undo step per run.
#include <kxhost/Document.h>

// Opens a command group named `name` on the document; nothing without a document.
void BeginCommandGroup(const kxhost::Document& document, const wchar_t* name);
// Closes the document's command group; nothing without a document.
void EndCommandGroup(const kxhost::Document& document);
