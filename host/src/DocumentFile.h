#pragma once
// The stand-in's native document file: JSON (UTF-8), all lengths in mm.
#include "DocState.h"
#include "kxplatform/ComBase.h"

#include <functional>
#include <string>
#include <string_view>

namespace kxhost::detail {

// Limits of the document format, far above any real document. The reader
// refuses a file past them; the writer never writes one.
// Shapes inside one another: group members, container contents, sub-shapes,
// a bitmap's source shapes and the shapes of a symbol's definition under each
// instance, counted from the layer (a top-level shape is 1). A symbol's
// definition counts from 1 too.
constexpr int kMaxNestingDepth = 500;
// Shapes one symbol stands for with its nested instances expanded.
constexpr long kMaxSymbolShapes = 100000;

// "pages[0].layers[1].shapes[3].box" for the reader's "/pages/0/layers/1/shapes/3/box".
std::string placeName(const std::string& pointer);

// Limits the reader and the writer both keep, so a document the host saves
// always opens again: object ids run from 1 to kMaxObjectId (the counter
// then stops: a call that would need another id fails), and a page side is
// at most kMaxPageSideMm (1800 in, the largest page CorelDRAW offers).
constexpr LONG kMaxObjectId = 1999999999;
constexpr double kMaxPageSideMm = 45720;
// Whether a page of that size (mm) may be made or read.
inline bool pageSizeAllowed(double widthMm, double heightMm) {
  return widthMm > 0 && heightMm > 0 && widthMm <= kMaxPageSideMm && heightMm <= kMaxPageSideMm;
}

// Reads a document into a fresh state. Bad input throws
// HostError(E_FAIL, iid, "<source>: <place>: <what>") and leaves `into` unusable.
void readDocument(const std::string& text, const std::wstring& source, DocState& into, const GUID& iid);

// Whether the bytes look like a stand-in document at all (JSON object).
bool looksLikeDocument(const std::string& text);

// The document as file text; save -> load -> save gives the same bytes.
std::string writeDocument(const DocState& doc);

// Reads a whole file; false when it cannot be read.
bool readWholeFile(const std::string& path, std::string& out);
// Writes through a temporary file beside the file renamed into place. A
// symbolic link is followed (its target is replaced, the link stays) and an
// existing file keeps its permissions; one the user may not write (read-only,
// another user's) or that is no regular file is left alone (E_ACCESSDENIED).
// verify, when given, reads the written
// temporary file back (its path) and throws to keep the old file. Failures
// throw HostError naming the file and the cause: a full disk as
// HRESULT_FROM_WIN32(ERROR_DISK_FULL), a file size limit as ERROR_FILE_TOO_LARGE,
// any other cause as E_ACCESSDENIED.
void writeFileAtomically(const std::string& path, std::string_view data, const GUID& iid,
                         const std::function<void(const std::string& writtenPath)>& verify = {});

// Throws what writeFileAtomically would for a file it may not replace (and
// for a folder that is missing or may not be written), before the caller
// spends anything on making the file's contents.
void requireWritableTarget(const std::string& path, const GUID& iid);

// The HostError for a failed file operation (errno), naming the file.
kx::HostError fileError(int error, const std::string& path, const GUID& iid);

std::string toUtf8(const std::wstring& w);
std::wstring fromUtf8(const std::string& s);

}  // namespace kxhost::detail
