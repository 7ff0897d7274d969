// The stand-in host's drawing: any bytes opened as a document, page 1
// rendered at a low resolution and the document published to PDF. A failure
// may only be one the host tells with its reason (a page too large, images
// past the call's budget) and leaves no file; a page is drawn at the size
// asked for, and a publish writes a PDF.
#include "FuzzSupport.h"

#include "kxhost/Model.h"
#include "standin/Host.h"
#include "standin/Render.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Low enough that the largest page (45,720 mm a side) is a small image.
constexpr double kDpi = 4;

void RequireTold(const kx::HostError& e, const std::string& call) {
  kxfuzz::Require((e.Error() == E_INVALIDARG || e.Error() == E_OUTOFMEMORY) && !e.Description().empty(),
                  call + " failed with " + std::to_string(static_cast<unsigned long>(e.Error())) +
                      (e.Description().empty() ? " and no reason" : ""));
}

void Render(const kxhost::Document& doc) {
  const kxhost::model::Content& content = kxhost::model::contentOf(doc);
  QImage image;
  try {
    image = standin::renderPage(doc, 1, kDpi);
  } catch (const kx::HostError& e) {
    RequireTold(e, "rendering");
    return;
  }
  const kxhost::model::PageData& page = content.pages[0];
  const auto pixels = [](double mm) { return std::max(1, static_cast<int>(std::ceil(mm * kDpi / 25.4))); };
  kxfuzz::Require(image.width() == pixels(page.width) && image.height() == pixels(page.height),
                  "the page image is not the page's size");
}

void Publish(const kxhost::Document& doc) {
  static const std::string path = kxfuzz::ScratchFolder() + "/published.pdf";
  std::remove(path.c_str());
  try {
    doc.PublishToPDF(std::wstring(path.begin(), path.end()));
  } catch (const kx::HostError& e) {
    RequireTold(e, "publishing");
    kxfuzz::Require(!std::ifstream(path).good(), "a failed publish left a file");
    return;
  }
  std::ifstream pdf(path, std::ios::binary);
  char head[5] = {};
  pdf.read(head, sizeof head);
  kxfuzz::Require(std::string(head, sizeof head) == "%PDF-", "the published file is no PDF");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kxfuzz::EnsureQtApplication();
  standin::Host host;  // a host per input: its records of publishing do not pile up
  kxhost::Document doc;
  try {
    doc = host.openJson(kxfuzz::Bytes(data, size), L"fuzz.cdr");
  } catch (const kx::HostError&) {
    return 0;  // refused with its reason: the reader's own target covers that
  }
  if (!kxhost::model::contentOf(doc).pages.empty()) {  // publishing no page is refused before drawing
    Render(doc);
    Publish(doc);
  }
  host.discard(doc);
  return 0;
}
