#include "standin/Render.h"

#include "PagePainter.h"
#include "RenderSupport.h"
#include "kxhost/Iids.h"
#include "kxhost/Model.h"

#include <cmath>

namespace standin {

QImage renderPage(const kxhost::Document& document, int pageNo, double dpi) {
  const kxhost::model::Content& content = kxhost::model::contentOf(document);
  kxhost::render::RequireGuiApplication();
  if (pageNo < 0 || pageNo > static_cast<int>(content.pages.size()))
    throw kx::HostError(DISP_E_BADINDEX, kxhost::iid::Document);
  if (!(dpi > 0)) throw kx::HostError(E_INVALIDARG, kxhost::iid::Document);
  const kxhost::model::PageData& page = pageNo == 0 ? content.master : content.pages[pageNo - 1];
  kxhost::render::RequireDrawable(page.width, page.height, dpi, kxhost::render::kMaxImagePixels, pageNo);

  const double pixelsPerMm = dpi / 25.4;
  const int width = std::max(1, static_cast<int>(std::ceil(page.width * pixelsPerMm)));
  const int height = std::max(1, static_cast<int>(std::ceil(page.height * pixelsPerMm)));
  QImage image(width, height, QImage::Format_RGB32);
  image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
  image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
  image.fill(Qt::white);

  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  painter.setWorldTransform(kxhost::render::PagePainter::deviceMapping(page, dpi));
  kxhost::render::SourceImages images(content, pixelsPerMm);
  kxhost::render::PagePainter(painter, content, kxhost::render::ColourTarget::Screen, images).drawPage(page);
  painter.end();
  return image;
}

}  // namespace standin
