#pragma once
// The images a drawing call makes of bitmaps' sources, with the budget they share.
#include "kxhost/Model.h"

#include <QImage>
#include <QPainter>

#include <array>
#include <map>
#include <tuple>
#include <vector>

namespace kxhost::render {

// A bitmap among another bitmap's sources is drawn from its own sources, as
// vectors, when no other bitmap names them and it lies only a few bitmaps
// deep; a bitmap on a page, when no other bitmap on a page names them.
// Otherwise its sources are drawn once per call at the call's scale into an
// image every use draws: sources that name shared sources then cost what the
// document holds, not every path to them. A crop other bitmaps share is cut
// into such an image once where that costs less than clipping each copy to
// it. Made by the call and freed with it.
class SourceImages {
 public:
  SourceImages(const model::Content& content, double pixelsPerMm);
  double pixelsPerMm() const { return pixelsPerMm_; }
  // Whether more than one bitmap of the document names these sources.
  bool shared(const model::ShapeList* sources) const;
  // Whether two or more bitmaps on the pages (not among sources) name them.
  bool sharedOnPages(const model::ShapeList* sources) const;
  // Whether two or more bitmaps of the document show this crop.
  bool cropShared(const std::vector<model::Point>* crop) const;
  // How many bitmaps of the document would draw the one image that this
  // bitmap's crop is cut into: those showing the crop and naming the same
  // sources at the same matrix at conversion (without sources, of the same
  // pixel box), drawn at the same scale, which sets the image's size.
  long cutUses(const model::ShapeData& bitmap) const;
  // Whether every bitmap naming this bitmap's sources at its matrix at
  // conversion shows its crop, so that the image would never be drawn uncut.
  bool everyUseShowsCrop(const model::ShapeData& bitmap) const;
  // The pixel boxes of every bitmap naming these sources at this matrix at
  // conversion, united: one image serves them all, each showing its box.
  model::Box extent(const model::ShapeList* sources, const model::Matrix& atConversion, const model::Box& own) const;

  // The sources, their matrix at conversion, the pixel box the image covers,
  // whether they are drawn in grey, and the crop cut into it (or none) with
  // the image's size and whether it is cut for a PDF (1) or a raster (0).
  using Key = std::tuple<const model::ShapeList*, std::array<double, 6>, std::array<double, 4>, bool,
                         const std::vector<model::Point>*, std::array<int, 3>>;
  const QImage* find(const Key& key) const;
  // A transparent image of width x height, charged to the call's budget
  // before anything is drawn into it. One the budget has no room for, or the
  // allocation cannot give, fails the call with HostError(E_OUTOFMEMORY).
  QImage& make(const Key& key, int width, int height);
  // The image, one this object made, in the form the painter's device takes
  // as it is: a PDF embeds straight alpha, and would otherwise make a
  // converted copy of its own, with threads and no word when the memory for
  // it cannot be had; a raster image draws premultiplied. Converted in place,
  // without loss, so the other form comes back exactly.
  const QImage& forPainter(const QImage& image, const QPainter& painter);
  // Most pixels the next image may have: the images of one call share a
  // budget, so the sources of the sources of a long chain stay bounded too.
  double allowance() const;

 private:
  using ExtentKey = std::pair<const model::ShapeList*, std::array<double, 6>>;
  // The crop, the sources, their matrix at conversion, and (without sources) the pixel box.
  using CutKey = std::tuple<const std::vector<model::Point>*, const model::ShapeList*, std::array<double, 6>,
                            std::array<double, 4>>;
  static CutKey cutKey(const model::ShapeData& bitmap);
  // A cut image's key and the lengths of a pixel of the bitmap on the page.
  using ScaleKey = std::pair<CutKey, std::array<double, 2>>;
  static ScaleKey scaleKey(const model::ShapeData& bitmap);
  void countUses(const model::ShapeList& list, bool onPage);

  double pixelsPerMm_;
  double pixelsLeft_;
  std::map<const model::ShapeList*, long> uses_;
  std::map<const model::ShapeList*, long> pageUses_;
  std::map<const std::vector<model::Point>*, long> cropUses_;
  std::map<CutKey, long> cutUses_;
  std::map<ScaleKey, long> scaleUses_;
  std::map<ExtentKey, long> matrixUses_;
  std::map<ExtentKey, model::Box> extents_;
  std::map<Key, QImage> images_;
};

}  // namespace kxhost::render
