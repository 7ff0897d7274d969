#include "PagePainter.h"

#include <QFontMetricsF>
#include <QLinearGradient>

#include <cmath>

namespace kxhost::render {
namespace {

using model::ShapeData;

QTransform toQTransform(const model::Matrix& m) { return QTransform(m.a, m.b, m.c, m.d, m.e, m.f); }

bool isPathType(LONG type) { return type >= 1 && type <= 4; }

// Special-effect, extruded, OLE and special-fill shapes: opaque boxes.
bool isOpaqueType(LONG type) {
  return type == 10 || type == 11 || type == 12 || type == 13 || type == 14 || type == 16 || type == 18 || type == 20;
}

// Size of the font the text is laid out in; the world transform scales it to one em.
constexpr int kFontPixels = 100;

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

PagePainter::PagePainter(QPainter& painter, const model::Content& content, ColourTarget target)
    : painter_(painter), content_(content), target_(target) {}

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
  const bool grey = shape.bitmap->mode == 0 || shape.bitmap->mode == 2;
  painter_.save();
  painter_.setClipPath(box, Qt::IntersectClip);
  painter_.setWorldTransform(toQTransform(shape.m * shape.bitmap->atConversion.inverse()), true);
  if (grey) ++greyscaleDepth_;
  drawList(*shape.bitmap->provenance);
  if (grey) --greyscaleDepth_;
  painter_.restore();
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
