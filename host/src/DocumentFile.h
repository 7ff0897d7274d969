#pragma once
// The stand-in's native document file: JSON (UTF-8), all lengths in mm.
#include "DocState.h"
#include "kxplatform/ComBase.h"

#include <string>

namespace kxhost::detail {

// Limits of the document format, far above any real document. The reader
// refuses a file past them; the writer never writes one.
// Shapes inside one another: group members, container contents, sub-shapes
// and a bitmap's source shapes, counted from the layer (a top-level shape is 1).
constexpr int kMaxNestingDepth = 500;
// Shapes one symbol stands for with its nested instances expanded.
constexpr long kMaxSymbolShapes = 100000;

// "pages[0].layers[1].shapes[3].box" for the reader's "/pages/0/layers/1/shapes/3/box".
std::string placeName(const std::string& pointer);

// Why the symbols of a content cannot be used (a symbol using itself, or
// standing for too many shapes), naming the symbol; "" when they can.
std::wstring symbolProblem(const model::Content& content);

// Reads a document into a fresh state. Bad input throws
// HostError(E_FAIL, iid, "<source>: <place>: <what>") and leaves `into` unusable.
void readDocument(const std::string& text, const std::wstring& source, DocState& into, const GUID& iid);

// Whether the bytes look like a stand-in document at all (JSON object).
bool looksLikeDocument(const std::string& text);

// The document as file text; save -> load -> save gives the same bytes.
std::string writeDocument(const DocState& doc);

// Reads a whole file; false when it cannot be read.
bool readWholeFile(const std::string& path, std::string& out);
// Writes through a temporary file renamed into place; throws HostError(E_ACCESSDENIED, iid).
void writeFileAtomically(const std::string& path, const std::string& data, const GUID& iid);

std::string toUtf8(const std::wstring& w);
std::wstring fromUtf8(const std::string& s);

}  // namespace kxhost::detail
