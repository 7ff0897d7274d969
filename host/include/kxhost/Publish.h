#pragma once
// PDF publishing of a document (Document.PublishToPDF), provided by the renderer.
//
// Document::PublishToPDF journals the call and runs the usual checks (null,
// stale, injected fault), then calls PublishDocumentToPdf. The function reads
// the document through the public handles (Pages, layers, shapes, PDFSettings
// options 2 and 3) and the read-only model view below. It must throw
// kx::HostError(E_INVALIDARG, iid::Document) for a malformed page range and
// kx::HostError(E_ACCESSDENIED, iid::Document) when the file cannot be written,
// leaving any old file as it was, and it must record its journal entry detail
// through RecordPublish.
#include "Document.h"

#include <optional>
#include <string>
#include <vector>

namespace kxhost {

// What PDF publishing recorded: the path, the resolved page list and a copy of
// the 56 option values (empty where unset).
struct PublishRecord {
  std::wstring path;
  std::vector<LONG> pages;
  std::vector<kxhost::Variant> options;
};

// Implemented by the renderer (host/render/).
void PublishDocumentToPdf(const kxhost::Document& document, const std::wstring& path);

// Implemented by the model: appends the record to the document's publish log
// (standin::Host::publishes()) and to the journal entry of the running call.
void RecordPublish(const kxhost::Document& document, const PublishRecord& record);

}  // namespace kxhost
