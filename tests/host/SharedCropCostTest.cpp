// A crop that copies of a bitmap share costs no more, and draws no coarser,
// than a crop of each copy's own; a crop of many points that many copies
// share is still cut into their image once.
#include "PublishSupport.h"
#include "RenderTestSupport.h"

#include "kxhost/KxHost.h"
#include "standin/Host.h"
#include "standin/Render.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using rendertest::ImagesIn;
using rendertest::ImageSizesIn;
using rendertest::PublishedSize;

const char* const kHead = R"({"format": "kx-standin-document", "version": 1, )";

// An octagon `inset` pixels in from the corners of a box of width x height pixels.
std::string Octagon(int width, int height, int inset) {
  const int w = width, h = height, i = inset;
  std::ostringstream s;
  s << "[[" << i << ", 0], [" << w - i << ", 0], [" << w << ", " << i << "], [" << w << ", " << h - i << "], [" << w - i
    << ", " << h << "], [" << i << ", " << h << "], [0, " << h - i << "], [0, " << i << "]]";
  return s.str();
}

// Copies of bitmaps, four to a row 45 mm apart and rows 28 mm apart: the
// `crops` table (or none), then each copy's shape. The page is as large as
// they need.
std::string OnAPage(const std::string& crops, const std::vector<std::string>& copies) {
  const int rows = (static_cast<int>(copies.size()) + 3) / 4;
  std::ostringstream s;
  s << kHead << (crops.empty() ? "" : R"("crops": [)" + crops + "], ") << R"("pages": [{"size": [190, )"
    << 28 * rows + 10 << R"(], "layers": [{"kind": "guides", "name": "g"}, {"name": "L", "shapes": [)";
  for (size_t i = 0; i < copies.size(); ++i) s << (i ? ", " : "") << copies[i];
  s << "]}]}]}";
  return s.str();
}

std::string Place(size_t copy, double scale) {
  std::ostringstream s;
  s << scale << ", 0, 0, " << scale << ", " << 5 + 45 * (copy % 4) << ", " << 5 + 28 * (copy / 4);
  return s.str();
}

// `photos` photos of 2126 x 1276 pixels without sources, each trimmed to an
// octagon of its own and placed twice. Shared: the two copies of a photo
// share its crop, as copies of a trimmed bitmap do; otherwise each copy holds
// a copy of the crop.
std::string TrimmedPhotos(int photos, bool shared) {
  std::string crops;
  std::vector<std::string> copies;
  for (int p = 0; p < photos; ++p) {
    const std::string crop = Octagon(2126, 1276, 100 + p);
    crops += (p ? ", " : "") + crop;
    for (int twice = 0; twice < 2; ++twice)
      copies.push_back(R"({"type": 5, "box": [0, 0, 2126, 1276], "matrix": [)" + Place(copies.size(), 0.02) +
                       R"(], "bitmap": {"mode": 5, "px": [2126, 1276], "crop": )" +
                       (shared ? std::to_string(p) : crop) + "}}");
  }
  return OnAPage(shared ? crops : "", copies);
}

// `bitmaps` bitmaps of 400 x 200 pixels, each made of a red rectangle of its
// own, all trimmed to one octagon: shared, or a copy in each.
std::string OneCropManySources(int bitmaps, bool shared) {
  const std::string crop = Octagon(400, 200, 60);
  std::vector<std::string> copies;
  for (int b = 0; b < bitmaps; ++b)
    copies.push_back(R"({"type": 5, "box": [0, 0, 400, 200], "matrix": [)" + Place(copies.size(), 0.1) +
                     R"(], "bitmap": {"mode": 5, "px": [400, 200], "base": [0.1, 0, 0, 0.1, 0, 0], "crop": )" +
                     (shared ? "0" : crop) + R"(, "provenance": [{"type": 1, "box": [0, 0, 40, 20],
                     "fill": {"uniform": {"rgb": [200, 0, 0]}}, "outline": {"type": 0}}]}})");
  return OnAPage(shared ? crop : "", copies);
}

// `copies` copies of a bitmap of 40 x 20 pixels without sources sharing a
// crop of `points` points: a circle of radius 9 about the middle of its box.
std::string ManyPointsNoSources(int copies, int points) {
  std::ostringstream crop;
  crop.precision(9);
  crop << "[";
  for (int i = 0; i < points; ++i) {
    const double t = 2 * M_PI * i / points;
    crop << (i ? ", [" : "[") << 20 + 9 * std::cos(t) << ", " << 10 + 9 * std::sin(t) << "]";
  }
  crop << "]";
  std::vector<std::string> shapes;
  for (int c = 0; c < copies; ++c)
    shapes.push_back(R"({"type": 5, "box": [0, 0, 40, 20], "matrix": [)" + Place(shapes.size(), 1) +
                     R"(], "bitmap": {"mode": 5, "px": [40, 20], "crop": 0}})");
  return OnAPage(crop.str(), shapes);
}

long PeakKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Publishes a document and renders its page; returns how far that raised the
// process's peak memory.
long PublishAndRender(const std::string& document, const QString& pdf, QImage* page) {
  standin::Host host;
  const auto doc = host.openJson(document);
  const long before = PeakKb();
  doc.PublishToPDF(pdf.toStdWString());
  *page = standin::renderPage(doc, 1, 50);
  return PeakKb() - before;
}

}  // namespace

// Shared crops against crops of each copy's own, in one run, as a user meets
// them: the shared ones publish and render in about the same memory, their
// PDF holds the same images at the same sizes, and the page looks the same.
// Cutting where it does not pay makes images the own crops do not: the PDF
// shows them, and the peak grows with them. (The time it took is the bench's
// "crop photos" rows.)
TEST(SharedCropCost, ASharedCropCostsNoMoreThanACropOfEachCopysOwn) {
  struct Case {
    const char* what;
    std::string shared, own;
  };
  const Case cases[] = {
      // Cut into a grey image of 2126 x 1276 each, they took 11 MB a photo, came out coarser past 90 photos
      // and failed at 150.
      {"photos without sources, each trimmed and placed twice", TrimmedPhotos(10, true), TrimmedPhotos(10, false)},
      // Each was cut into an image of its own sources instead of drawing them.
      {"bitmaps of sources of their own sharing an 8-point crop", OneCropManySources(100, true),
       OneCropManySources(100, false)},
  };
  rendertest::EnsureGuiApplication();
  QTemporaryDir dir;
  const QString ownPdf = dir.filePath("own.pdf"), sharedPdf = dir.filePath("shared.pdf");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QImage ownPage, sharedPage;
    const long own = PublishAndRender(c.own, ownPdf, &ownPage);
    const long shared = PublishAndRender(c.shared, sharedPdf, &sharedPage);
    // Cutting each crop into an image took 11 MB a photo.
    EXPECT_LT(shared, own + 32 * 1024) << "the peak grew by " << shared << " kB against " << own << " kB";
    EXPECT_EQ(ImageSizesIn(sharedPdf).join(' ').toStdString(), ImageSizesIn(ownPdf).join(' ').toStdString());
    EXPECT_LT(QFileInfo(sharedPdf).size(), QFileInfo(ownPdf).size() * 3 / 2);
    EXPECT_TRUE(sharedPage == ownPage) << "the pages differ";
  }
}

// A crop of many points that many copies of a bitmap without sources share
// is cut into one grey image, not written again for every copy; the image
// has 600 dpi at the copies' printed size (40 x 20 mm), not the bitmap's 40 x
// 20 pixels.
TEST(SharedCropCost, ACropOfManyPointsManyCopiesShareIsCutOnce) {
  rendertest::EnsureGuiApplication();
  QTemporaryDir dir;
  standin::Host host;
  const qint64 two = PublishedSize(host.openJson(ManyPointsNoSources(2, 20000)), dir.filePath("two.pdf"));
  const qint64 forty = PublishedSize(host.openJson(ManyPointsNoSources(40, 20000)), dir.filePath("forty.pdf"));
  EXPECT_LT(forty - two, 38 * 2000) << two << " and " << forty << " bytes";  // each copy wrote the crop
  EXPECT_EQ(ImagesIn(dir.filePath("forty.pdf")), std::make_pair(40, 1));
  const QStringList sizes = ImageSizesIn(dir.filePath("forty.pdf"));
  EXPECT_EQ(sizes.count("945x473"), 40) << sizes.join(' ').toStdString();

  // Each copy shows the circle in grey (radius 9 mm about the middle of its box), not its box's corners.
  const QImage page = standin::renderPage(host.openJson(ManyPointsNoSources(40, 20000)), 1, 50);
  const double perMm = 50 / 25.4;
  for (int copy : {0, 3, 39}) {
    const double left = 5 + 45 * (copy % 4), bottom = 5 + 28 * (copy / 4);
    auto at = [&](double x, double y) {
      return page.pixel(static_cast<int>(x * perMm), page.height() - 1 - static_cast<int>(y * perMm));
    };
    EXPECT_EQ(qGray(at(left + 20, bottom + 10)), 128) << copy;
    EXPECT_EQ(at(left + 1, bottom + 1), qRgb(255, 255, 255)) << copy;
  }
}

namespace {

// Where copies lie: each in a place of its own, four to a row 24 mm apart;
// all about one middle, each over the others; or all about one middle inside
// a symbol, whose three instances overlap, turned.
enum class Layout { Apart, Stacked, InSymbol };

// `copies` copies of a bitmap of 40 x 20 pixels, 20 x 10 mm, each turned by
// an angle of its own about its middle, laid out as `layout` says, all
// trimmed to one rosette of `points` points: shared, or a copy in each.
// Without sources the bitmap is grey; with them it is red on its left half
// and blue on its right, the sources the copies share.
std::string TurnedRosettes(int copies, int points, bool shared, bool sources, Layout layout = Layout::Apart) {
  std::ostringstream crop;
  crop.precision(9);
  crop << "[";
  for (int i = 0; i < points; ++i) {
    const double t = 2 * M_PI * i / points, r = 8.5 + 1.2 * std::sin(9 * t);
    crop << (i ? ", [" : "[") << 20 + 2 * r * std::cos(t) << ", " << 10 + r * std::sin(t) << "]";
  }
  crop << "]";
  std::ostringstream bitmaps;
  bitmaps.precision(9);
  for (int c = 0; c < copies; ++c) {
    const double turn = (7 + 23 * c) * M_PI / 180, cos = std::cos(turn) / 2, sin = std::sin(turn) / 2;
    const double x = layout == Layout::Apart ? 12 + 24 * (c % 4) : layout == Layout::Stacked ? 24 : 0;
    const double y = layout == Layout::Apart ? 12 + 24 * (c / 4) : layout == Layout::Stacked ? 24 : 0;
    bitmaps << (c ? ", " : "") << R"({"type": 5, "box": [0, 0, 40, 20], "matrix": [)" << cos << ", " << sin << ", "
            << -sin << ", " << cos << ", " << x - (20 * cos - 10 * sin) << ", " << y - (20 * sin + 10 * cos)
            << R"(], "bitmap": {"mode": 5, "px": [40, 20], )" << (sources ? R"("base": [1, 0, 0, 1, 0, 0], )" : "")
            << R"("crop": )" << (shared ? "0" : crop.str()) << (sources ? R"(, "provenance": 0)" : "") << "}}";
  }
  std::ostringstream s;
  s.precision(9);
  s << kHead;
  if (shared) s << R"("crops": [)" << crop.str() << "], ";
  if (sources)
    s << R"("sources": [[{"type": 1, "box": [0, 0, 20, 20], "fill": {"uniform": {"rgb": [200, 0, 0]}},
          "outline": {"type": 0}}, {"type": 1, "box": [20, 0, 40, 20], "fill": {"uniform": {"rgb": [0, 0, 200]}},
          "outline": {"type": 0}}]], )";
  if (layout == Layout::InSymbol) s << R"("symbols": {"S": [)" << bitmaps.str() << "]}, ";
  const int height = layout == Layout::Apart ? 24 * ((copies + 3) / 4) : 48;
  s << R"("pages": [{"size": [)" << (layout == Layout::Apart ? 96 : 48) << ", " << height
    << R"(], "layers": [{"kind": "guides", "name": "g"}, {"name": "L", "shapes": [)";
  if (layout == Layout::InSymbol) {
    const double places[][3] = {{0, 21, 22}, {50, 27, 24}, {100, 24, 28}};  // turn in degrees, x, y
    for (int i = 0; i < 3; ++i) {
      const double turn = places[i][0] * M_PI / 180;
      s << (i ? ", " : "") << R"({"type": 23, "symbol": "S", "matrix": [)" << std::cos(turn) << ", " << std::sin(turn)
        << ", " << -std::sin(turn) << ", " << std::cos(turn) << ", " << places[i][1] << ", " << places[i][2] << "]}";
    }
  } else {
    s << bitmaps.str();
  }
  s << "]}]}]}";
  return s.str();
}

// The page of a published PDF as poppler draws it at `dpi`.
QImage PdfPage(const QString& pdf, int dpi) {
  const QString base = pdf + "-page";
  const rendertest::ProcessResult r =
      rendertest::Run("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", pdf, base});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QImage(base + ".png").convertToFormat(QImage::Format_RGB32);
}

// Where two pictures of the same page differ. The edge is every pixel less
// than `edgeWidth` pixels from a change of colour in `own` (2: the pixels
// either side of it and their neighbours): where anti-aliasing, or a viewer
// placing an image on its pixels, may draw otherwise. Off it, nothing may
// differ.
struct Difference {
  long offEdge = 0;  // pixels off the edge differing by more than a few levels
  int mostOffEdge = 0;
  long onEdge = 0;  // pixels on the edge differing by more than a few levels
  int mostOnEdge = 0;
  long edge = 0;  // pixels on the edge
};

std::ostream& operator<<(std::ostream& out, const Difference& d) {
  return out << d.offEdge << " pixels off the edge differ (by up to " << d.mostOffEdge << " levels), " << d.onEdge
             << " of " << d.edge << " on it (by up to " << d.mostOnEdge << ")";
}

int Levels(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

Difference Compare(const QImage& ownPage, const QImage& sharedPage, int edgeWidth) {
  constexpr int kFewLevels = 2;  // resampling an image twice
  Difference d;
  const QImage own = ownPage.convertToFormat(QImage::Format_RGB32);
  const QImage shared = sharedPage.convertToFormat(QImage::Format_RGB32);
  const int w = own.width(), h = own.height();
  auto at = [&](const QImage& image, int x, int y) { return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]; };
  std::vector<char> edge(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool right = x + 1 < w && Levels(at(own, x, y), at(own, x + 1, y)) > kFewLevels;
      const bool below = y + 1 < h && Levels(at(own, x, y), at(own, x, y + 1)) > kFewLevels;
      if (!right && !below) continue;
      for (int v = std::max(0, y - edgeWidth + 1); v <= std::min(h - 1, y + edgeWidth); ++v)
        for (int u = std::max(0, x - edgeWidth + 1); u <= std::min(w - 1, x + edgeWidth); ++u)
          edge[static_cast<size_t>(v) * w + u] = 1;
    }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int most = Levels(at(own, x, y), at(shared, x, y));
      const bool onEdge = edge[static_cast<size_t>(y) * w + x];
      d.edge += onEdge;
      if (most <= kFewLevels) continue;
      (onEdge ? d.onEdge : d.offEdge)++;
      int& record = onEdge ? d.mostOnEdge : d.mostOffEdge;
      record = std::max(record, most);
    }
  return d;
}

}  // namespace

// Copies of a bitmap of few pixels trimmed to a detailed crop: shared, the
// crop draws the same picture as a crop of each copy's own at the output's
// resolution, rendered and published, in one run. Pictures may differ only
// where anti-aliasing draws the edge, and there by little. Where copies lie
// over one another, the edge of one shows over the others: a cut image that
// held black under its cut-away parts drew a dark seam there in a viewer
// that resamples it, though off any edge of the picture.
TEST(SharedCropCost, ASharedCropDrawsAsFineAsCropsOfTheirOwn) {
  struct Case {
    const char* what;
    int copies, points;
    bool sources;
    Layout layout;
  };
  // The first is clipped, as own crops are; the others are cut once into an image.
  const Case cases[] = {
      {"8 turned grey copies sharing a crop of 2,000 points", 8, 2000, false, Layout::Apart},
      {"8 turned grey copies sharing a crop of 20,000 points", 8, 20000, false, Layout::Apart},
      {"8 turned copies of shared sources sharing a crop of 20,000 points", 8, 20000, true, Layout::Apart},
      {"8 turned grey copies stacked, sharing a crop of 20,000 points", 8, 20000, false, Layout::Stacked},
      {"8 turned copies of shared sources stacked, sharing a crop of 20,000 points", 8, 20000, true, Layout::Stacked},
      {"3 overlapping symbol instances of 8 turned grey copies sharing a crop of 20,000 points", 8, 20000, false,
       Layout::InSymbol},
  };
  rendertest::EnsureGuiApplication();
  QTemporaryDir dir;
  const QString ownPdf = dir.filePath("own.pdf"), sharedPdf = dir.filePath("shared.pdf");
  constexpr int kDpi = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    standin::Host host;
    const auto own = host.openJson(TurnedRosettes(c.copies, c.points, false, c.sources, c.layout));
    const auto shared = host.openJson(TurnedRosettes(c.copies, c.points, true, c.sources, c.layout));
    // Stacked anti-aliasing spreads an edge further where copies overlap.
    const int edgeWidth = c.layout == Layout::Apart ? 2 : 3;
    for (const bool published : {false, true}) {
      SCOPED_TRACE(published ? "published, drawn by poppler" : "rendered");
      QImage ownPage, sharedPage;
      if (published) {
        own.PublishToPDF(ownPdf.toStdWString());
        shared.PublishToPDF(sharedPdf.toStdWString());
        EXPECT_LE(QFileInfo(sharedPdf).size(), QFileInfo(ownPdf).size());
        ownPage = PdfPage(ownPdf, kDpi);
        sharedPage = PdfPage(sharedPdf, kDpi);
      } else {
        ownPage = standin::renderPage(own, 1, kDpi);
        sharedPage = standin::renderPage(shared, 1, kDpi);
      }
      ASSERT_EQ(ownPage.size(), sharedPage.size());
      const Difference d = Compare(ownPage, sharedPage, edgeWidth);
      EXPECT_EQ(d.offEdge, 0) << d;
      EXPECT_LE(d.onEdge, d.edge / 2) << d;
      // Rendered, an edge pixel of copies apart differs by at most a third of the range (stacked, the edges'
      // anti-aliasing adds up); poppler places an image on whole pixels, so a published edge may move by one.
      if (!published && c.layout == Layout::Apart) {
        EXPECT_LE(d.mostOnEdge, 85) << d;
      }
    }
  }
}
