#include "PagePainter.h"

#include "CropCut.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPolygonF>
#include <QSizeF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kxhost::render {
namespace {

using model::Matrix;
using model::ShapeData;

QTransform toQTransform(const model::Matrix& m) { return QTransform(m.a, m.b, m.c, m.d, m.e, m.f); }

bool isPathType(LONG type) { return type >= 1 && type <= 4; }

// Special-effect, extruded, OLE and special-fill shapes: opaque boxes.
bool isOpaqueType(LONG type) {
  return type == 10 || type == 11 || type == 12 || type == 13 || type == 14 || type == 16 || type == 18 || type == 20;
}

// Size of the font the text is laid out in; the world transform scales it to one em.
constexpr int kFontPixels = 100;

// Bitmaps drawn from their sources as vectors inside one another, at most.
constexpr int kMostVectorDepth = 4;
// Longest side of an image of sources: a long thin bitmap is drawn coarser along it.
constexpr double kMaxSourceSide = 32768.0;
// Finest a printed crop's edge shows: a shared crop cut into an image for a
// PDF is cut at this resolution at the copy's printed size, or finer.
constexpr double kPdfCutDpi = 600.0;

// The size of an image of sources over the pixel area at the call's scale,
// but no finer than the bitmap's own pixels.
QSizeF FullSize(const model::Box& area, const Matrix& at, double pixelsPerMm) {
  return {area.width() * std::min(1.0, pixelsPerMm * std::hypot(at.a, at.b)),
          area.height() * std::min(1.0, pixelsPerMm * std::hypot(at.c, at.d))};
}

SourceImages::Key ImageKey(const model::BitmapData& bitmap, const model::Box& area, bool grey,
                           const std::vector<model::Point>* crop, const QSize& size = {0, 0}, bool forPdf = false) {
  const Matrix& at = bitmap.atConversion;
  return {bitmap.provenance.get(),
          {at.a, at.b, at.c, at.d, at.e, at.f},
          {area.left, area.bottom, area.right, area.top},
          grey,
          crop,
          {size.width(), size.height(), forPdf ? 1 : 0}};
}

// A size rounded up to whole pixels, but not for the last bits of a turned
// copy's scale: copies turned by any angle share one image.
QSize WholePixels(const QSizeF& size) {
  auto whole = [](double v) { return std::max(1, static_cast<int>(std::ceil(v * (1 - 1e-9)))); };
  return {whole(size.width()), whole(size.height())};
}

// Maps the pixel area (y up) onto an image of `size` (y down).
QTransform ToImage(const model::Box& area, const QSize& size) {
  const double sx = size.width() / area.width();
  const double sy = size.height() / area.height();
  return QTransform(sx, 0, 0, -sy, -area.left * sx, area.top * sy);
}

}  // namespace

QPainterPath outlinePath(const ShapeData& shape, bool closedOnly) {
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  for (const model::Path& sub : model::pagePaths(shape)) {
    if (sub.pts.empty() || (closedOnly && !sub.closed)) continue;
    path.moveTo(sub.pts[0].x, sub.pts[0].y);
    for (size_t i = 1; i < sub.pts.size(); ++i) path.lineTo(sub.pts[i].x, sub.pts[i].y);
    if (sub.closed) path.closeSubpath();
  }
  return path;
}

PagePainter::PagePainter(QPainter& painter, const model::Content& content, ColourTarget target, SourceImages& images)
    : painter_(painter), content_(content), target_(target), images_(images) {}

QTransform PagePainter::deviceMapping(const model::PageData& page, double dpi) {
  const double s = dpi / 25.4;
  return QTransform(s, 0, 0, -s, 0, page.height * s);
}

void PagePainter::drawPage(const model::PageData& page) {
  for (auto layer = page.layers.rbegin(); layer != page.layers.rend(); ++layer) {
    if (layer->kind != model::LayerKind::Normal || !layer->switches[1]) continue;
    drawList(layer->shapes);
  }
}

void PagePainter::drawList(const model::ShapeList& shapes) {
  for (auto it = shapes.rbegin(); it != shapes.rend(); ++it) drawShape(*it);
}

void PagePainter::drawShape(const ShapeData& shape) {
  if (shape.type == 9) return;  // guidelines are never printed
  if (shape.isGroup()) {
    drawList(shape.members);
  } else if (shape.container && !shape.container->shapes.empty()) {
    drawContainer(shape);
  } else {
    drawLeaf(shape);
  }
}

void PagePainter::drawContainer(const ShapeData& frame) {
  if (isPathType(frame.type)) {
    fillOutline(frame);
  } else {
    drawLeaf(frame);
  }
  painter_.save();
  QPainterPath clip = outlinePath(frame, false);
  clip.setFillRule(Qt::WindingFill);
  painter_.setClipPath(clip, Qt::IntersectClip);
  drawList(frame.container->shapes);
  painter_.restore();
  if (isPathType(frame.type)) strokeOutline(frame);
}

void PagePainter::drawLeaf(const ShapeData& shape) {
  if (isPathType(shape.type)) {
    fillOutline(shape);
    strokeOutline(shape);
  } else if (shape.type == 5) {
    drawBitmap(shape);
  } else if (shape.type == 6) {
    drawText(shape);
  } else if (shape.type == 23) {
    drawSymbol(shape);
  } else if (isOpaqueType(shape.type)) {
    drawOpaque(shape);
  }
}

void PagePainter::fillOutline(const ShapeData& shape) {
  if (shape.fill->type == 0) return;
  const QPainterPath path = outlinePath(shape, true);
  if (path.isEmpty()) return;
  painter_.fillPath(path, brushFor(*shape.fill, path.boundingRect()));
}

void PagePainter::strokeOutline(const ShapeData& shape) {
  if (shape.outline->type == 0 || shape.outline->width <= 0) return;
  const QPainterPath path = outlinePath(shape, false);
  QPen pen(colour(shape.outline->color), shape.outline->width);
  pen.setJoinStyle(Qt::MiterJoin);
  painter_.strokePath(path, pen);
}

void PagePainter::drawText(const ShapeData& shape) {
  if (shape.fill->type == 0 || shape.text->string.empty()) return;
  const double em = shape.text->size * 25.4 / 72.0;
  if (em <= 0) return;
  QFont font(QString::fromStdWString(shape.text->font));
  font.setPixelSize(kFontPixels);
  const QFontMetricsF metrics(font, painter_.device());
  const double height = metrics.ascent() + metrics.descent();
  const double baseline = height > 0 ? kFontPixels * metrics.ascent() / height : kFontPixels * 0.88;

  painter_.save();
  painter_.setWorldTransform(toQTransform(shape.m), true);
  // One line from the frame's top-left, one em high; y turned down for the glyphs.
  painter_.translate(shape.box.left, shape.box.top);
  painter_.scale(em / kFontPixels, -em / kFontPixels);
  painter_.setFont(font);
  const QString text = QString::fromStdWString(shape.text->string);
  const QRectF area(0, 0, metrics.horizontalAdvance(text), kFontPixels);
  QPen pen;
  pen.setBrush(brushFor(*shape.fill, area));
  painter_.setPen(pen);
  painter_.drawText(QPointF(0, baseline), text);
  painter_.restore();
}

void PagePainter::drawBitmap(const ShapeData& shape) {
  const bool fromImage = drawnFromImage(shape);
  const QSize cut = cutSize(shape, fromImage);
  if (fromImage || !cut.isEmpty()) {
    drawSourceImage(shape, fromImage, cut);
    return;
  }
  const QPainterPath box = outlinePath(shape, false);
  if (!shape.bitmap->provenance) {
    painter_.fillPath(box, QColor(128, 128, 128));
    return;
  }
  const bool grey = shape.bitmap->mode == 0 || shape.bitmap->mode == 2;
  painter_.save();
  painter_.setClipPath(box, Qt::IntersectClip);
  painter_.setWorldTransform(toQTransform(shape.m * shape.bitmap->atConversion.inverse()), true);
  if (grey) ++greyscaleDepth_;
  ++sourceDepth_;
  drawList(*shape.bitmap->provenance);
  --sourceDepth_;
  if (grey) --greyscaleDepth_;
  painter_.restore();
}

// Sources other bitmaps share are drawn once per call.
bool PagePainter::drawnFromImage(const ShapeData& shape) const {
  const model::ShapeList* sources = shape.bitmap->provenance.get();
  if (!sources) return false;
  if (sourceDepth_ == 0) return images_.sharedOnPages(sources);
  return sourceDepth_ >= kMostVectorDepth || images_.shared(sources);
}

bool PagePainter::onPdf() const {
  const QPaintEngine* engine = painter_.paintEngine();
  return engine && engine->type() == QPaintEngine::Pdf;
}

// Output pixels a cut crop's edge needs per pixel of the device: a raster's
// own; a PDF's page is printed, and a printer shows the edge at kPdfCutDpi.
double PagePainter::outputShare() const { return onPdf() ? kPdfCutDpi / 25.4 / images_.pixelsPerMm() : 1.0; }

// The size of the image a crop other bitmaps share is cut into once instead
// of clipping each copy to it, as a crop of a copy's own is; empty where
// clipping costs less. The image is as fine as the sources' image and as the
// output shows this copy, so the crop's edge draws as a clip's does. Cutting
// is free when that is the sources' image, drawn anyway, and no bitmap needs
// it uncut. Otherwise it walks the crop once and fills an image, where
// clipping walks the crop once per copy, so it pays only when the copies at
// this scale after the first would walk more points than the image has
// pixels, and the budget leaves it its full size.
QSize PagePainter::cutSize(const ShapeData& shape, bool fromImage) const {
  const model::BitmapData& bitmap = *shape.bitmap;
  const std::vector<model::Point>* crop = bitmap.crop.get();
  if (!crop || !images_.cropShared(crop)) return {};
  const model::Box area = images_.extent(bitmap.provenance.get(), bitmap.atConversion, shape.box);
  const QSizeF content = FullSize(area, bitmap.atConversion, images_.pixelsPerMm());
  const QTransform toDevice = toQTransform(shape.m) * painter_.deviceTransform();
  const double share = outputShare();
  const QSizeF wanted(std::max(content.width(), area.width() * share * std::hypot(toDevice.m11(), toDevice.m12())),
                      std::max(content.height(), area.height() * share * std::hypot(toDevice.m21(), toDevice.m22())));
  if (!(wanted.width() > 0 && wanted.height() > 0) || wanted.width() > kMaxSourceSide ||
      wanted.height() > kMaxSourceSide)
    return {};
  const QSize size = WholePixels(wanted);
  const double pixels = static_cast<double>(size.width()) * size.height();
  const bool grey = greyscaleDepth_ > 0 || bitmap.mode == 0 || bitmap.mode == 2;
  if (images_.find(ImageKey(bitmap, area, grey, crop, size, onPdf()))) return size;
  if (pixels > images_.allowance()) return {};
  if (fromImage && wanted == content && images_.everyUseShowsCrop(shape)) return size;
  const double walked = static_cast<double>(images_.cutUses(shape) - 1) * static_cast<double>(crop->size());
  return walked > pixels ? size : QSize();
}

// The image lies on its pixel area, its top row at the area's top, and shows
// through the bitmap's outline; a crop cut into the image needs only the
// bitmap's box.
void PagePainter::drawSourceImage(const ShapeData& shape, bool fromImage, const QSize& cut) {
  const model::BitmapData& bitmap = *shape.bitmap;
  const bool grey = greyscaleDepth_ > 0 || bitmap.mode == 0 || bitmap.mode == 2;
  const model::Box& own = shape.box;
  const model::Box area = images_.extent(bitmap.provenance.get(), bitmap.atConversion, own);
  const QImage& image = images_.forPainter(
      cut.isEmpty() ? sourceImage(shape, area, grey) : cutImage(shape, area, grey, fromImage, cut), painter_);
  if (image.isNull()) return;
  QPainterPath box;
  if (!cut.isEmpty()) {
    const QPolygonF corners(
        {{own.left, own.bottom}, {own.right, own.bottom}, {own.right, own.top}, {own.left, own.top}});
    box.addPolygon(toQTransform(shape.m).map(corners));
    box.closeSubpath();
  } else {
    box = outlinePath(shape, false);
  }
  painter_.save();
  painter_.setClipPath(box, Qt::IntersectClip);
  painter_.setWorldTransform(QTransform(1, 0, 0, -1, 0, area.top + area.bottom) * toQTransform(shape.m), true);
  painter_.drawImage(QRectF(area.left, area.bottom, area.width(), area.height()), image);
  painter_.restore();
}

// The sources as they were at conversion, over the pixel area, at the call's
// scale but no finer than the bitmap's own pixels; a bitmap without sources
// is grey.
const QImage& PagePainter::sourceImage(const ShapeData& shape, const model::Box& area, bool grey) {
  const model::BitmapData& bitmap = *shape.bitmap;
  const Matrix& at = bitmap.atConversion;
  const SourceImages::Key key = ImageKey(bitmap, area, grey, nullptr);
  if (const QImage* known = images_.find(key)) return *known;

  static const QImage none;
  const QSizeF full = FullSize(area, at, images_.pixelsPerMm());
  double width = full.width();
  double height = full.height();
  const double det = at.a * at.d - at.b * at.c;
  if (!(width > 0 && height > 0 && std::isfinite(width * height) && det != 0)) return none;
  if (const double most = images_.allowance(); width * height > most) {
    const double shrink = std::sqrt(most / (width * height));
    width *= shrink;
    height *= shrink;
  }
  width = std::min(width, kMaxSourceSide);
  height = std::min(height, kMaxSourceSide);
  QImage& image = images_.make(key, std::max(1, static_cast<int>(std::ceil(width))),
                               std::max(1, static_cast<int>(std::ceil(height))));
  QPainter painter(&image);
  painter.setRenderHints(painter_.renderHints());
  drawSources(painter, shape, area, grey, image.size());
  return image;
}

// The image of `size` a shared crop is cut into, once for each kind of
// output. It shows what an uncut copy shows: the sources' image where copies
// draw it, scaled to this size; the sources themselves where they are drawn
// as vectors. A raster draws it premultiplied, so a clip loses nothing. A PDF
// viewer resamples an image's colours apart from its alpha, and would blend
// in whatever lies under the cut-away parts: for a PDF the picture is drawn
// whole and cut by its alpha alone.
const QImage& PagePainter::cutImage(const ShapeData& shape, const model::Box& area, bool grey, bool fromImage,
                                    const QSize& size) {
  const model::BitmapData& bitmap = *shape.bitmap;
  const bool forPdf = onPdf();
  const SourceImages::Key key = ImageKey(bitmap, area, grey, bitmap.crop.get(), size, forPdf);
  if (const QImage* known = images_.find(key)) return *known;

  static const QImage none;
  const Matrix& at = bitmap.atConversion;
  if (bitmap.provenance && at.a * at.d - at.b * at.c == 0) return none;
  const QSizeF full = FullSize(area, at, images_.pixelsPerMm());
  const bool finer = size != WholePixels(full);
  const QImage* content = fromImage && bitmap.provenance && finer ? &sourceImage(shape, area, grey) : nullptr;
  if (content && content->isNull()) return none;
  QImage& image = images_.make(key, size.width(), size.height());
  QPolygonF points;
  points.reserve(static_cast<int>(bitmap.crop->size()));
  for (const model::Point& p : *bitmap.crop) points.append(QPointF(p.x, p.y));
  QPainterPath crop;
  crop.setFillRule(Qt::OddEvenFill);
  crop.addPolygon(ToImage(area, size).map(points));
  crop.closeSubpath();
  {
    QPainter painter(&image);
    painter.setRenderHints(painter_.renderHints());
    if (!forPdf) painter.setClipPath(crop);
    if (content) {
      painter.drawImage(QRectF(image.rect()), *content);
    } else {
      drawSources(painter, shape, area, grey, size);
    }
  }
  if (forPdf) CutToCrop(image, crop, painter_.renderHints());
  return image;
}

// The bitmap's sources over its pixel area onto an image of `size`, or grey without them.
void PagePainter::drawSources(QPainter& painter, const ShapeData& shape, const model::Box& area, bool grey,
                              const QSize& size) {
  const model::BitmapData& bitmap = *shape.bitmap;
  if (!bitmap.provenance) {
    painter.fillRect(QRect(QPoint(0, 0), size), QColor(128, 128, 128));
    return;
  }
  painter.setWorldTransform(toQTransform(bitmap.atConversion.inverse()) * ToImage(area, size));
  PagePainter inner(painter, content_, target_, images_);
  inner.greyscaleDepth_ = grey ? 1 : 0;
  inner.sourceDepth_ = 1;  // the image starts a new count of depth
  inner.drawList(*bitmap.provenance);
}

void PagePainter::drawSymbol(const ShapeData& shape) {
  const auto definition = content_.symbols.find(shape.extras->symbol);
  if (definition == content_.symbols.end()) return;
  painter_.save();
  painter_.setWorldTransform(toQTransform(shape.m), true);
  drawList(definition->second);
  painter_.restore();
}

void PagePainter::drawOpaque(const ShapeData& shape) {
  const QPainterPath path = outlinePath(shape, false);
  if (shape.fill->type == 0) {
    painter_.fillPath(path, QColor(Qt::lightGray));
  } else {
    painter_.fillPath(path, brushFor(*shape.fill, path.boundingRect()));
  }
}

QBrush PagePainter::brushFor(const model::FillData& fill, const QRectF& box) const {
  if (fill.type == 1) return QBrush(colour(fill.uniform));
  if (fill.type == 2 && fill.fountain.size() >= 2) {
    // Left to right across the box, the colours evenly spaced.
    QLinearGradient gradient(box.left(), 0, box.right(), 0);
    const double last = static_cast<double>(fill.fountain.size() - 1);
    for (size_t i = 0; i < fill.fountain.size(); ++i) gradient.setColorAt(i / last, colour(fill.fountain[i]));
    return QBrush(gradient);
  }
  // Special fills show as 50 % grey.
  return QBrush(QColor(128, 128, 128));
}

QColor PagePainter::colour(const model::Colour& c) const { return toQColor(c, target_, greyscaleDepth_ > 0); }

}  // namespace kxhost::render
