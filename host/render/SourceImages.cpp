#include "SourceImages.h"

#include "OutOfMemory.h"
#include "kxhost/Iids.h"

#include <QPaintEngine>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

namespace kxhost::render {
namespace {

// Largest image of a bitmap's sources (64 MiB), and the pixels all images of
// one call may have (1 GiB): past the first, images are drawn coarser; past
// the second, the call fails.
constexpr double kMaxSourcePixels = 16777216.0;
constexpr double kSourcePixelBudget = 268435456.0;
constexpr double kMinSourcePixels = 4096.0;
// zlib's state for compressing, with room to spare.
constexpr double kCompressorBytes = 1048576.0;

bool Drawable(const model::Box& b) { return b.width() > 0 && b.height() > 0 && std::isfinite(b.width() * b.height()); }

std::array<double, 6> Entries(const model::Matrix& m) { return {m.a, m.b, m.c, m.d, m.e, m.f}; }

// To 24 significant bits, so that copies turned by any angle keep one scale.
double Rounded(double v) {
  int exponent = 0;
  const double mantissa = std::frexp(v, &exponent);
  return std::ldexp(std::round(std::ldexp(mantissa, 24)), exponent - 24);
}

std::wstring Count(double v) { return std::to_wstring(std::llround(v)); }

// Qt's own conversion a span of a row at a time: the same pixels as
// converting the whole image, without a second image and without the threads
// Qt spreads a conversion of more than 64 KiB over (they hang where no thread
// can be started). The image keeps its cache key, by which the PDF knows an
// image it has embedded: bits() would give it a new one, and an image drawn
// into another between two draws on a page would be embedded twice. What it
// shows does not change, as the conversions are without loss.
void ConvertInPlace(QImage& image, QImage::Format format) {
  constexpr int kSpanPixels = 16384;  // 64 KiB
  const qsizetype rowBytes = image.bytesPerLine();
  // Only a shared image is copied first (and so takes a new key).
  uchar* const bits = image.isDetached() ? const_cast<uchar*>(image.constBits()) : image.bits();
  if (!bits) throw std::bad_alloc();  // a shared image had no memory for its own copy
  for (int y = 0; y < image.height(); ++y) {
    uchar* const row = bits + y * rowBytes;
    for (int x = 0; x < image.width(); x += kSpanPixels) {
      const int pixels = std::min(kSpanPixels, image.width() - x);
      const QImage span(row + 4 * x, pixels, 1, 4 * pixels, image.format());
      const QImage converted = span.convertToFormat(format);
      if (converted.isNull()) throw std::bad_alloc();
      std::memcpy(row + 4 * x, converted.constBits(), 4 * static_cast<size_t>(pixels));
    }
  }
  image.reinterpretAsFormat(format);
}

}  // namespace

SourceImages::SourceImages(const model::Content& content, double pixelsPerMm)
    : pixelsPerMm_(pixelsPerMm), pixelsLeft_(kSourcePixelBudget) {
  for (const auto& layer : content.master.layers) countUses(layer.shapes, true);
  for (const auto& page : content.pages)
    for (const auto& layer : page.layers) countUses(layer.shapes, true);
  for (const auto& [name, definition] : content.symbols) countUses(definition, true);
}

// Each list of sources is walked once, however many bitmaps name it.
void SourceImages::countUses(const model::ShapeList& list, bool onPage) {
  for (const model::ShapeData& s : list) {
    countUses(s.members, onPage);
    countUses(s.subShapes, onPage);
    if (s.container) countUses(s.container->shapes, onPage);
    if (const auto* crop = s.bitmap->crop.get()) {
      ++cropUses_[crop];
      ++cutUses_[cutKey(s)];
      ++scaleUses_[scaleKey(s)];
    }
    const model::ShapeList* from = s.bitmap->provenance.get();
    if (!from) continue;
    if (onPage) ++pageUses_[from];
    ++matrixUses_[{from, Entries(s.bitmap->atConversion)}];
    if (Drawable(s.box)) {
      const auto [at, added] = extents_.try_emplace({from, Entries(s.bitmap->atConversion)}, s.box);
      if (!added) at->second = at->second.unite(s.box);
    }
    if (++uses_[from] == 1) countUses(*from, false);
  }
}

bool SourceImages::shared(const model::ShapeList* sources) const {
  const auto found = uses_.find(sources);
  return found != uses_.end() && found->second > 1;
}

bool SourceImages::sharedOnPages(const model::ShapeList* sources) const {
  const auto found = pageUses_.find(sources);
  return found != pageUses_.end() && found->second > 1;
}

bool SourceImages::cropShared(const std::vector<model::Point>* crop) const {
  const auto found = cropUses_.find(crop);
  return found != cropUses_.end() && found->second > 1;
}

SourceImages::CutKey SourceImages::cutKey(const model::ShapeData& bitmap) {
  const model::BitmapData& b = *bitmap.bitmap;
  const model::Box& box = bitmap.box;
  return {b.crop.get(), b.provenance.get(), Entries(b.atConversion),
          b.provenance ? std::array<double, 4>{} : std::array<double, 4>{box.left, box.bottom, box.right, box.top}};
}

SourceImages::ScaleKey SourceImages::scaleKey(const model::ShapeData& bitmap) {
  const model::Matrix& m = bitmap.m;
  return {cutKey(bitmap), {Rounded(std::hypot(m.a, m.b)), Rounded(std::hypot(m.c, m.d))}};
}

long SourceImages::cutUses(const model::ShapeData& bitmap) const {
  const auto found = scaleUses_.find(scaleKey(bitmap));
  return found == scaleUses_.end() ? 0 : found->second;
}

bool SourceImages::everyUseShowsCrop(const model::ShapeData& bitmap) const {
  const model::BitmapData& b = *bitmap.bitmap;
  if (!b.crop || !b.provenance) return false;
  const auto found = matrixUses_.find({b.provenance.get(), Entries(b.atConversion)});
  const auto cropped = cutUses_.find(cutKey(bitmap));
  return found != matrixUses_.end() && cropped != cutUses_.end() && found->second == cropped->second;
}

model::Box SourceImages::extent(const model::ShapeList* sources, const model::Matrix& atConversion,
                                const model::Box& own) const {
  if (!sources) return own;
  const auto found = extents_.find({sources, Entries(atConversion)});
  return found == extents_.end() ? own : found->second;
}

double SourceImages::allowance() const { return std::clamp(pixelsLeft_ / 8, kMinSourcePixels, kMaxSourcePixels); }

const QImage* SourceImages::find(const Key& key) const {
  const auto found = images_.find(key);
  return found == images_.end() ? nullptr : &found->second;
}

const QImage& SourceImages::forPainter(const QImage& image, const QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  const QImage::Format wanted =
      engine && engine->type() == QPaintEngine::Pdf ? QImage::Format_ARGB32 : QImage::Format_ARGB32_Premultiplied;
  if (image.isNull() || image.format() == wanted) return image;
  // What the PDF engine holds at once to embed it: the colours (3 bytes a
  // pixel), the alpha (1) and the compressed colours, plus its compressor.
  const double pixels = static_cast<double>(image.width()) * image.height();
  if (wanted == QImage::Format_ARGB32 && !MemoryAvailable(7.03 * pixels + kCompressorBytes))
    throw kx::HostError(E_OUTOFMEMORY, iid::Document,
                        L"no memory to embed an image of " + Count(image.width()) + L" x " + Count(image.height()) +
                            L" pixels of a bitmap's sources in the PDF");
  // Every image this object hands out lives in images_, which is not const.
  QImage& own = const_cast<QImage&>(image);
  ConvertInPlace(own, wanted);
  return own;
}

QImage& SourceImages::make(const Key& key, int width, int height) {
  const double pixels = static_cast<double>(width) * height;
  if (pixels > pixelsLeft_)
    throw kx::HostError(E_OUTOFMEMORY, iid::Document,
                        L"the images of bitmaps' sources need more than the " + Count(kSourcePixelBudget) +
                            L" pixels one drawing may use (" + Count(kSourcePixelBudget - pixelsLeft_) + L" already used, " +
                            Count(pixels) + L" more asked)");
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull())
    throw kx::HostError(
        E_OUTOFMEMORY, iid::Document,
        L"no memory for an image of " + Count(width) + L" x " + Count(height) + L" pixels of a bitmap's sources");
  pixelsLeft_ -= pixels;
  image.fill(Qt::transparent);
  return images_.insert_or_assign(key, std::move(image)).first->second;
}

}  // namespace kxhost::render
