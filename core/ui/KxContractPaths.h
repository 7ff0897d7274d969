#pragma once
// Path pieces of the contract-data file, the published PDF and the job-sheet
// PDF, built from a document's full file name (narrow text, either separator).
#include "KxPlainFileName.h"

#include <string>

namespace kxhost {
class Document;
}

// The size of the buffers callers hand to the facade's path operations.
constexpr int kKxPathBufferSize = 1024;

// A document's full file name in the local 8-bit code page ("" unsaved).
std::string KxDocumentPath(const kxhost::Document& document);

// The document path with the extension of its file name cut off; a dot in a
// folder name is no extension.
std::string KxWithoutExtension(const std::string& path);

// Copies the path with its terminator when it fits the buffer; otherwise the
// buffer gets the empty text (a path is never cut). False when it did not fit.
bool KxCopyPathOut(const std::string& path, char* out, int size);
