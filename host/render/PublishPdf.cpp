// Document.PublishToPDF: one PDF page per chosen page, sized like it.
#include "PagePainter.h"
#include "OutOfMemory.h"
#include "PageRange.h"
#include "RenderSupport.h"
#include "kxhost/Iids.h"
#include "kxhost/Publish.h"

#include "../src/DocumentFile.h"
#include "../src/RefNode.h"

#include <kxplatform/HeldFiles.h>
#include <kxplatform/Paths.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPdfWriter>

namespace kxhost {
namespace {

constexpr int kPdfResolution = 1200;
constexpr int kPageRangeOption = 2;  // 1-based option numbers
constexpr int kCreatorOption = 3;

std::wstring TextOption(const detail::DocState& doc, int option) {
  const Variant& value = doc.pdfOptions[option - 1];
  return value.isText() ? value.text() : std::wstring();
}

// The name the document shows: its file's name once it has one.
std::wstring DocumentName(const detail::DocState& doc) {
  if (doc.fullFileName.empty()) return doc.fixtureName;
  const size_t slash = doc.fullFileName.find_last_of(L"/\\");
  return slash == std::wstring::npos ? doc.fullFileName : doc.fullFileName.substr(slash + 1);
}

QPageLayout LayoutOf(const model::PageData& page) {
  return QPageLayout(
      QPageSize(QSizeF(page.width, page.height), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
      QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void DrawPages(QPainter& painter, QPdfWriter& writer, const model::Content& content, const std::vector<int>& pages,
               const render::QtMemoryWatch& watch, const render::MemoryOutput& file) {
  // Shared by the pages, so an image is drawn and embedded once; freed
  // before the painter ends, also when drawing fails.
  render::SourceImages images(content, kPdfResolution / 25.4);
  for (size_t i = 0; i < pages.size(); ++i) {
    const model::PageData& page = content.pages[pages[i] - 1];
    const std::wstring where = L"page " + std::to_wstring(pages[i]) + L" of the PDF";
    try {
      if (i > 0) {
        writer.setPageLayout(LayoutOf(page));
        writer.newPage();
      }
      painter.setWorldTransform(render::PagePainter::deviceMapping(page, kPdfResolution));
      render::PagePainter(painter, content, render::ColourTarget::Print, images).drawPage(page);
    } catch (...) {
      render::RethrowToldOutOfMemory(L"draw " + where);
    }
    watch.check(where);
    file.check(L"the PDF");
  }
}

// The PDF's bytes. A drawing that fails is given up before the painter ends:
// finishing the file would allocate again (and could throw inside Qt), and
// it is not written anyway.
QByteArray DrawPdf(const model::Content& content, const detail::DocState& doc, const std::vector<int>& pages) {
  render::QtMemoryWatch watch;
  render::MemoryOutput file;
  file.open(QIODevice::WriteOnly);  // memory only: the file is written by writeFileAtomically
  {
    QPdfWriter writer(&file);
    writer.setResolution(kPdfResolution);
    writer.setTitle(QString::fromStdWString(DocumentName(doc)));
    writer.setCreator(QString::fromStdWString(TextOption(doc, kCreatorOption)));
    writer.setPageLayout(LayoutOf(content.pages[pages.front() - 1]));
    QPainter painter;
    if (!painter.begin(&writer)) throw kx::HostError(E_ACCESSDENIED, iid::Document);
    // Images of sources keep their flat colours exact.
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::LosslessImageRendering);
    try {
      DrawPages(painter, writer, content, pages, watch, file);
      try {
        painter.end();
      } catch (...) {
        render::RethrowToldOutOfMemory(L"finish the PDF");
      }
      watch.check(L"the PDF");
    } catch (...) {
      watch.quiet();
      if (painter.isActive()) {
        painter.paintEngine()->setActive(false);  // the painter ends without writing more
        painter.end();
      }
      throw;
    }
  }
  file.check(L"the PDF");
  return file.data();
}

}  // namespace

void PublishDocumentToPdf(const Document& document, const std::wstring& path) try {
  const model::Content& content = model::contentOf(document);
  const detail::DocState& doc = *document.node()->doc;

  const auto pages = ParsePageRange(TextOption(doc, kPageRangeOption), static_cast<int>(content.pages.size()));
  if (!pages || pages->empty()) throw kx::HostError(E_INVALIDARG, iid::Document);
  // Paths are the system's ("\" separates folders). A target that may not
  // be replaced (held open by another program, read-only, no file) is found
  // before any page is drawn.
  if (path.empty() || kx::IsFileHeldOpen(path)) throw kx::HostError(E_ACCESSDENIED, iid::Document);
  const std::string nativePath = kx::PathToUtf8(kx::NativePath(std::wstring_view(path)));
  detail::requireWritableTarget(nativePath, iid::Document);
  render::RequireGuiApplication();
  for (int pageNo : *pages) {
    const model::PageData& page = content.pages[pageNo - 1];
    render::RequireDrawable(page.width, page.height, kPdfResolution, render::kMaxPdfPagePixels, pageNo);
  }

  const QByteArray bytes = DrawPdf(content, doc, *pages);
  // Written beside the target and renamed into place on success, so a failed
  // publish leaves an existing file as it was, and says why it failed.
  detail::writeFileAtomically(nativePath, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
                              iid::Document);

  PublishRecord record;
  record.path = path;
  record.pages.assign(pages->begin(), pages->end());
  record.options.assign(doc.pdfOptions.begin(), doc.pdfOptions.end());
  RecordPublish(document, record);
} catch (...) {
  render::RethrowToldOutOfMemory(L"publish the PDF");
}

}  // namespace kxhost
