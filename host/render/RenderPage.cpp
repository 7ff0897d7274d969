/*
 * Draws one page into a white RGB32 image and encodes images as PNG in memory. renderPage checks
 * for a GUI application, the page number and dpi, and refuses a page whose pixels exceed the limit
 * before allocating. It then paints through PagePainter, with a SourceImages cache that lives only
 * inside the painter's lifetime. Both functions watch Qt's memory use and send every failure
 * through RethrowToldOutOfMemory.
 */
#include "standin/Render.h"

#include "OutOfMemory.h"
#include "PagePainter.h"
#include "RenderSupport.h"
#include "kxhost/Iids.h"
#include "kxhost/Model.h"

#include <cmath>

namespace standin {

QImage renderPage(const kxhost::Document& document, int pageNo, double dpi) {
  const kxhost::model::Content& content = kxhost::model::contentOf(document);
  kxhost::render::RequireGuiApplication();
  // 0 selects the master page, so the valid range is 0 to the page count.
  if (pageNo < 0 || pageNo > static_cast<int>(content.pages.size()))
    throw kx::HostError(DISP_E_BADINDEX, kxhost::iid::Document);
  // Written as a negation so that NaN is refused too.
  if (!(dpi > 0)) throw kx::HostError(E_INVALIDARG, kxhost::iid::Document);
  const kxhost::model::PageData& page = pageNo == 0 ? content.master : content.pages[pageNo - 1];
  kxhost::render::RequireDrawable(page.width, page.height, dpi, kxhost::render::kMaxImagePixels, pageNo);

  const double pixelsPerMm = dpi / 25.4;
  // 210 mm at 96 dpi is 793.7 pixels, so 794; a page of zero width still gets one pixel.
  const int width = std::max(1, static_cast<int>(std::ceil(page.width * pixelsPerMm)));
  const int height = std::max(1, static_cast<int>(std::ceil(page.height * pixelsPerMm)));
  const std::wstring where = L"page " + std::to_wstring(pageNo);
  try {
    kxhost::render::QtMemoryWatch watch;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
      throw kx::HostError(E_OUTOFMEMORY, kxhost::iid::Document,
                          L"no memory for the image of " + where + L", " + std::to_wstring(width) + L" x " +
                              std::to_wstring(height) + L" pixels");
    // 96 dpi is 96 / 0.0254 = 3779.5 dots per metre, stored as 3780.
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);

    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.setWorldTransform(kxhost::render::PagePainter::deviceMapping(page, dpi));
    try {
      // Freed before the painter ends, also when drawing fails.
      kxhost::render::SourceImages images(content, pixelsPerMm);
      kxhost::render::PagePainter(painter, content, kxhost::render::ColourTarget::Screen, images).drawPage(page);
    } catch (...) {
      // The painter is ended before rethrowing, so the image is never left with an active painter.
      watch.quiet();
      painter.end();
      throw;
    }
    painter.end();
    watch.check(where);
    return image;
  } catch (...) {
    kxhost::render::RethrowToldOutOfMemory(L"draw " + where);
  }
}

QByteArray encodePng(const QImage& image, int pageNo) {
  const std::wstring what = L"the PNG of page " + std::to_wstring(pageNo);
  try {
    kxhost::render::QtMemoryWatch watch;
    kxhost::render::MemoryOutput png;
    png.open(QIODevice::WriteOnly);  // memory only: the caller writes the file through its own output rule
    // A failed save gives empty bytes, while memory trouble throws through the two checks.
    const bool saved = image.save(&png, "PNG");
    watch.check(what);
    png.check(what);
    return saved ? png.data() : QByteArray();
  } catch (...) {
    kxhost::render::RethrowToldOutOfMemory(L"encode " + what);
  }
}

}  // namespace standin
