#pragma once
// Draws a page's content with a QPainter whose world transform maps page mm
// to the device. Shared by the PNG renderer and PDF publishing.
#include "RenderColour.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <map>
#include <tuple>

namespace kxhost::render {

// A bitmap among another bitmap's sources is drawn from its own sources, as
// vectors, when no other bitmap names them and it lies only a few bitmaps
// deep. Otherwise its sources are drawn once per call at the call's scale
// into an image every use draws: sources that name shared sources then cost
// what the document holds, not every path to them. Made by the call and
// freed with it.
class SourceImages {
 public:
  SourceImages(const model::Content& content, double pixelsPerMm);
  double pixelsPerMm() const { return pixelsPerMm_; }
  // Whether more than one bitmap of the document names these sources.
  bool shared(const model::ShapeList* sources) const;

  // The sources, their matrix at conversion, the bitmap's pixel box and whether they are drawn in grey.
  using Key = std::tuple<const model::ShapeList*, std::array<double, 6>, std::array<double, 4>, bool>;
  const QImage* find(const Key& key) const;
  const QImage& keep(const Key& key, QImage image);
  // Most pixels the next image may have: the images of one call share a
  // budget, so the sources of the sources of a long chain stay bounded too.
  double allowance() const;

 private:
  void countUses(const model::ShapeList& list);

  double pixelsPerMm_;
  double pixelsLeft_;
  std::map<const model::ShapeList*, long> uses_;
  std::map<Key, QImage> images_;
};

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
  void drawSourceImage(const model::ShapeData& shape);
  const QImage& sourceImage(const model::ShapeData& shape, bool grey);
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
