#pragma once
// Draws a page's content with a QPainter whose world transform maps page mm
// to the device. Shared by the PNG renderer and PDF publishing.
#include "RenderColour.h"
#include "SourceImages.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <vector>

namespace kxhost::render {

class PagePainter {
 public:
  PagePainter(QPainter& painter, const model::Content& content, ColourTarget target, SourceImages& images);

  // Maps page mm (y up) onto a device of dpi with the page's top at the top.
  static QTransform deviceMapping(const model::PageData& page, double dpi);

  // The page's printable normal layers, last layer first, each back to front.
  void drawPage(const model::PageData& page);

 private:
  void drawList(const model::ShapeList& shapes);  // front-first list, drawn back to front
  void drawShape(const model::ShapeData& shape);
  void drawContainer(const model::ShapeData& frame);
  void drawLeaf(const model::ShapeData& shape);
  void fillOutline(const model::ShapeData& shape);
  void strokeOutline(const model::ShapeData& shape);
  void drawText(const model::ShapeData& shape);
  void drawBitmap(const model::ShapeData& shape);
  bool drawnFromImage(const model::ShapeData& shape) const;
  bool onPdf() const;
  double outputShare() const;
  QSize cutSize(const model::ShapeData& shape, bool fromImage) const;
  void drawSourceImage(const model::ShapeData& shape, bool fromImage, const QSize& cut);
  const QImage& sourceImage(const model::ShapeData& shape, const model::Box& area, bool grey);
  const QImage& cutImage(const model::ShapeData& shape, const model::Box& area, bool grey, bool fromImage,
                         const QSize& size);
  void drawSources(QPainter& painter, const model::ShapeData& shape, const model::Box& area, bool grey,
                   const QSize& size);
  void drawSymbol(const model::ShapeData& shape);
  void drawOpaque(const model::ShapeData& shape);

  QBrush brushFor(const model::FillData& fill, const QRectF& box) const;
  QColor colour(const model::Colour& colour) const;

  QPainter& painter_;
  const model::Content& content_;
  ColourTarget target_;
  SourceImages& images_;
  int greyscaleDepth_ = 0;  // inside monochrome or greyscale bitmaps
  int sourceDepth_ = 0;     // inside a bitmap's sources
};

// The page-coordinate path of a shape's outline polylines (closed ones only when fillable).
QPainterPath outlinePath(const model::ShapeData& shape, bool closedOnly);

}  // namespace kxhost::render
