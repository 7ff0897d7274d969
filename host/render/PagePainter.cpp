#include "PagePainter.h"

#include <QFontMetricsF>
#include <QLinearGradient>

#include <algorithm>
#include <cmath>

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

// Largest image of a bitmap's sources (64 MiB), and the pixels all images of
// one call may have (1 GiB): past them, images are drawn coarser.
constexpr double kMaxSourcePixels = 16777216.0;
constexpr double kSourcePixelBudget = 268435456.0;
constexpr double kMinSourcePixels = 4096.0;
// Bitmaps drawn from their sources as vectors inside one another, at most.
constexpr int kMostVectorDepth = 4;
// Longest side of such an image: a long thin bitmap is drawn coarser along it.
constexpr double kMaxSourceSide = 32768.0;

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

SourceImages::SourceImages(const model::Content& content, double pixelsPerMm)
    : pixelsPerMm_(pixelsPerMm), pixelsLeft_(kSourcePixelBudget) {
  for (const auto& layer : content.master.layers) countUses(layer.shapes);
  for (const auto& page : content.pages)
    for (const auto& layer : page.layers) countUses(layer.shapes);
  for (const auto& [name, definition] : content.symbols) countUses(definition);
}

// Each list of sources is walked once, however many bitmaps name it.
void SourceImages::countUses(const model::ShapeList& list) {
  for (const ShapeData& s : list) {
    countUses(s.members);
    countUses(s.subShapes);
    if (s.container) countUses(s.container->shapes);
    if (const model::ShapeList* from = s.bitmap->provenance.get(); from && ++uses_[from] == 1) countUses(*from);
  }
}

bool SourceImages::shared(const model::ShapeList* sources) const {
  const auto found = uses_.find(sources);
  return found != uses_.end() && found->second > 1;
}

double SourceImages::allowance() const { return std::clamp(pixelsLeft_ / 8, kMinSourcePixels, kMaxSourcePixels); }

const QImage* SourceImages::find(const Key& key) const {
  const auto found = images_.find(key);
  return found == images_.end() ? nullptr : &found->second;
}

const QImage& SourceImages::keep(const Key& key, QImage image) {
  pixelsLeft_ -= static_cast<double>(image.width()) * image.height();
  return images_.insert_or_assign(key, std::move(image)).first->second;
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
  const QPainterPath box = outlinePath(shape, false);
  if (!shape.bitmap->provenance) {
    painter_.fillPath(box, QColor(128, 128, 128));
    return;
  }
  if (sourceDepth_ > 0 && (sourceDepth_ >= kMostVectorDepth || images_.shared(shape.bitmap->provenance.get()))) {
    drawSourceImage(shape);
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

// The image lies on the bitmap's pixel box, its top row at the box's top.
void PagePainter::drawSourceImage(const ShapeData& shape) {
  const bool grey = greyscaleDepth_ > 0 || shape.bitmap->mode == 0 || shape.bitmap->mode == 2;
  const QImage& image = sourceImage(shape, grey);
  if (image.isNull()) return;
  const model::Box& b = shape.box;
  painter_.save();
  painter_.setClipPath(outlinePath(shape, false), Qt::IntersectClip);
  painter_.setWorldTransform(QTransform(1, 0, 0, -1, 0, b.top + b.bottom) * toQTransform(shape.m), true);
  painter_.drawImage(QRectF(b.left, b.bottom, b.width(), b.height()), image);
  painter_.restore();
}

// The sources as they were at conversion, over the bitmap's pixel box, at the
// call's scale but no finer than the bitmap's own pixels.
const QImage& PagePainter::sourceImage(const ShapeData& shape, bool grey) {
  const model::BitmapData& bitmap = *shape.bitmap;
  const Matrix& at = bitmap.atConversion;
  const model::Box& b = shape.box;
  const SourceImages::Key key{
      bitmap.provenance.get(), {at.a, at.b, at.c, at.d, at.e, at.f}, {b.left, b.bottom, b.right, b.top}, grey};
  if (const QImage* known = images_.find(key)) return *known;

  const double perMm = images_.pixelsPerMm();
  double width = b.width() * std::min(1.0, perMm * std::hypot(at.a, at.b));
  double height = b.height() * std::min(1.0, perMm * std::hypot(at.c, at.d));
  const double det = at.a * at.d - at.b * at.c;
  if (!(width > 0 && height > 0 && std::isfinite(width * height) && det != 0)) return images_.keep(key, QImage());
  if (const double most = images_.allowance(); width * height > most) {
    const double shrink = std::sqrt(most / (width * height));
    width *= shrink;
    height *= shrink;
  }
  width = std::min(width, kMaxSourceSide);
  height = std::min(height, kMaxSourceSide);
  QImage image(std::max(1, static_cast<int>(std::ceil(width))), std::max(1, static_cast<int>(std::ceil(height))),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHints(painter_.renderHints());
    const double sx = image.width() / b.width();
    const double sy = image.height() / b.height();
    painter.setWorldTransform(toQTransform(at.inverse()) * QTransform(sx, 0, 0, -sy, -b.left * sx, b.top * sy));
    PagePainter inner(painter, content_, target_, images_);
    inner.greyscaleDepth_ = grey ? 1 : 0;
    inner.sourceDepth_ = 1;  // the image starts a new count of depth
    inner.drawList(*bitmap.provenance);
  }
  return images_.keep(key, std::move(image));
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
