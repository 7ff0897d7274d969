/*
 * Renders the crop path into an 8-bit coverage mask the size of the picture, then walks every
 * pixel: it unpremultiplies the colour and scales the alpha by that pixel's coverage. Finally it
 * relabels the bytes, without converting them, as straight ARGB32.
 */
#include "CropCut.h"

#include "kxhost/Iids.h"

#include <string>

namespace kxhost::render {

void CutToCrop(QImage& picture, const QPainterPath& crop, QPainter::RenderHints hints) {
  QImage coverage(picture.size(), QImage::Format_Alpha8);
  // A null mask means Qt could not allocate it.
  if (coverage.isNull())
    throw kx::HostError(E_OUTOFMEMORY, iid::Document,
                        L"no memory for the crop of an image of " + std::to_wstring(picture.width()) + L" x " +
                            std::to_wstring(picture.height()) + L" pixels of a bitmap's sources");
  coverage.fill(Qt::transparent);
  {
    QPainter painter(&coverage);
    painter.setRenderHints(hints);
    painter.fillPath(crop, Qt::black);
  }
  for (int y = 0; y < picture.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
    const uchar* cover = coverage.constScanLine(y);
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb straight = qUnpremultiply(row[x]);
      // The alpha is rounded to the nearest value, for example alpha 200 and coverage 128 give
      // (200*128+127)/255 = 100.
      row[x] = qRgba(qRed(straight), qGreen(straight), qBlue(straight), (qAlpha(straight) * cover[x] + 127) / 255);
    }
  }
  picture.reinterpretAsFormat(QImage::Format_ARGB32);
}

}  // namespace kxhost::render
