// The stand-in host's document reader: any bytes opened as a document. What
// opens must save and open again to the same document.
#include "FuzzSupport.h"

#include "DocumentFile.h"
#include "RefNode.h"
#include "standin/Host.h"

namespace {

std::string Narrow(const std::wstring& text) { return kxhost::detail::toUtf8(text); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static standin::Host* host = new standin::Host();  // one host for the run, as in a session
  kxhost::Document opened;
  try {
    opened = host->openJson(kxfuzz::Bytes(data, size), L"fuzz.cdr");
  } catch (const kx::HostError&) {
    return 0;  // refused with its reason: what the reader is for
  }
  const std::string dump = standin::dumpCanonical(opened);
  const std::string saved = kxhost::detail::writeDocument(*opened.node()->doc);
  host->discard(opened);

  kxhost::Document again;
  try {
    again = host->openJson(saved, L"fuzz.cdr");
  } catch (const kx::HostError& e) {
    kxfuzz::Fail("the saved document does not open: " + Narrow(e.Description()));
  }
  const std::string dumpAgain = standin::dumpCanonical(again);
  host->discard(again);
  host->journal().clear();  // the stand-in's record of calls, not the system's: one input's worth
  kxfuzz::Require(dumpAgain == dump, "the saved document opens as another document:\n" + dump + "\n---\n" + dumpAgain);
  return 0;
}
