// Bitmap sources many bitmaps share (a bleed's strips share their bitmap's,
// and the next run's bitmap is made of those strips) are written once: the
// file grows with each run by about what the run adds, reads back to the
// same sharing and draws the same; files that wrote the sources into every
// bitmap still open.
#include "HostTestSupport.h"
#include "RenderTestSupport.h"

#include "kxhost/KxHost.h"
#include "kxhost/Model.h"
#include "standin/Render.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <set>

using namespace hosttest;

namespace {

const char* kCard = R"({"format": "kx-standin-document", "version": 1, "pages": [{"size": [120, 90], "layers": [
  {"kind": "guides", "name": "g"}, {"name": "L", "shapes": [
    {"type": 1, "box": [15, 18, 105, 72], "fill": {"uniform": {"cmyk": [100, 0, 0, 0]}}},
    {"type": 2, "box": [30, 30, 60, 60], "fill": {"uniform": {"cmyk": [0, 100, 0, 0]}}},
    {"type": 6, "frame": [20, 60, 100, 70], "text": {"string": "名片 Card", "font": "Sans", "size": 9}}]}]}]})";

// One run as the mirror bleed makes it: the page's shapes become one bitmap,
// and copies of it stand around it as the strips.
void BleedLikeRun(const kxhost::Document& doc) {
  const kxhost::ShapeRange all = doc.ActivePage().Layers().Item(2).Shapes().All();
  const kxhost::Shape bitmap = all.ConvertToBitmapEx(5, 0, 0, 150, 1, 0, 0, 95);
  for (int dx : {-1, 0, 1})
    for (int dy : {-1, 0, 1})
      if (dx || dy) bitmap.Duplicate(dx * 0.5, dy * 0.5);
}

std::set<const kxhost::model::ShapeList*> SourceListsOnPage(const kxhost::Document& doc) {
  std::set<const kxhost::model::ShapeList*> lists;
  const auto& page = kxhost::model::contentOf(doc).pages[0];
  for (const auto& shape : page.layers[1].shapes)
    if (shape.bitmap->provenance) lists.insert(shape.bitmap->provenance.get());
  return lists;
}

TEST(SharedSourcesFile, RepeatedBleedRunsGrowTheFileLinearlyAndReadBackTheSame) {
  rendertest::EnsureGuiApplication();
  QTemporaryDir dir;
  standin::Host host;
  auto app = host.application();
  auto doc = host.openJson(kCard);
  std::vector<size_t> sizes;
  for (int run = 1; run <= 4; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    BleedLikeRun(doc);
    const std::string path = dir.filePath(QString("run%1.cdr").arg(run)).toStdString();
    doc.SaveAs(Wide(path), NativeSaveOptions(app));
    sizes.push_back(ReadFile(path).size());

    auto reloaded = host.openFile(path);
    EXPECT_EQ(SourceListsOnPage(reloaded).size(), 1u) << "the nine bitmaps share one list of sources again";
    EXPECT_EQ(standin::renderPage(reloaded, 1, 20), standin::renderPage(doc, 1, 20));
    const std::string again = dir.filePath("again.cdr").toStdString();
    reloaded.SaveAs(Wide(again), NativeSaveOptions(app));
    std::string expected = ReadFile(path);
    expected.replace(expected.find(QString("run%1.cdr").arg(run).toStdString()), 8, "again.cdr");
    EXPECT_EQ(ReadFile(again), expected) << "load -> save gives the same bytes";
    reloaded.Close();
  }
  // Each run adds its bitmap and strips, about the same each time; copies of
  // every source in every strip made each run nine times the last.
  const size_t firstRun = sizes[1] - sizes[0], lastRun = sizes[3] - sizes[2];
  EXPECT_LT(lastRun, 2 * firstRun) << sizes[0] << ", " << sizes[1] << ", " << sizes[2] << ", " << sizes[3];
  EXPECT_LT(sizes[3], 4 * sizes[0]);
}

// The largest difference of a colour channel between two pictures of one size.
int MostDifference(const QImage& a, const QImage& b) {
  EXPECT_EQ(a.size(), b.size());
  if (a.size() != b.size()) return 255;
  int most = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      most =
          std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
    }
  return most;
}

// A file that wrote a bitmap's sources in the bitmap itself (as every file
// did before sources were shared) opens and draws as the same document saved
// with shared sources.
TEST(SharedSourcesFile, SourcesWrittenInEachBitmapStillOpen) {
  rendertest::EnsureGuiApplication();
  QTemporaryDir dir;
  standin::Host host;
  const std::string sources = R"([{"type": 1, "box": [0, 0, 40, 30], "fill": {"uniform": {"cmyk": [0, 0, 100, 0]}}},
      {"type": 2, "box": [5, 5, 25, 25], "fill": {"uniform": {"rgb": [200, 0, 0]}}}])";
  const std::string bitmap =
      R"({"type": 5, "box": [0, 0, 40, 30], "bitmap": {"mode": 5, "dpi": 100, "provenance": )" + sources + "}}";
  auto inEach = host.openJson(R"({"format": "kx-standin-document", "version": 1, "pages": [{"size": [100, 40],
      "layers": [{"kind": "guides", "name": "g"}, {"name": "L", "shapes": [)" +
                              bitmap + ", " + bitmap.substr(0, bitmap.size() - 1) +
                              R"(, "matrix": [1, 0, 0, 1, 50, 0]})" + "]}]}]}");
  auto shared = host.openJson(
      R"({"format": "kx-standin-document", "version": 1, "sources": [)" + sources +
      R"(], "pages": [{"size": [100, 40], "layers": [{"kind": "guides", "name": "g"}, {"name": "L", "shapes": [
      {"type": 5, "box": [0, 0, 40, 30], "bitmap": {"mode": 5, "dpi": 100, "provenance": 0}},
      {"type": 5, "box": [0, 0, 40, 30], "matrix": [1, 0, 0, 1, 50, 0], "bitmap": {"mode": 5, "dpi": 100, "provenance": 0}}]}]}]})");
  EXPECT_EQ(At(standin::dumpCanonical(inEach), "/pages"), At(standin::dumpCanonical(shared), "/pages"));
  const QImage drawn = standin::renderPage(inEach, 1, 50);
  // Two bitmaps on the page share the file's sources, so they are drawn from one image: the same up to rounding.
  EXPECT_LE(MostDifference(drawn, standin::renderPage(shared, 1, 50)), 2);
  EXPECT_EQ(drawn.pixel(20, 60), qRgb(255, 255, 0)) << "drawn from its sources (the rectangle is in front)";
  EXPECT_EQ(SourceListsOnPage(inEach).size(), 2u);
  EXPECT_EQ(SourceListsOnPage(shared).size(), 1u);
}

// Shared sources count at the depth of each bitmap using them: at the limit
// the file opens, saves and reads back.
TEST(SharedSourcesFile, SharedSourcesAtTheNestingLimitRoundTrip) {
  QTemporaryDir dir;
  standin::Host host;
  std::string nested = R"({"type": 1, "box": [0, 0, 1, 1]})";
  for (int level = 2; level <= 499; ++level) nested = R"({"type": 7, "members": [)" + nested + "]}";
  const std::string use = R"({"type": 5, "box": [0, 0, 1, 1], "bitmap": {"mode": 4, "dpi": 100, "provenance": 0}})";
  auto doc = host.openJson(R"({"format": "kx-standin-document", "version": 1, "sources": [[)" + nested +
                           R"(]], "pages": [{"layers": [{"kind": "guides", "name": "g"}, {"name": "L", "shapes": [)" +
                           use + ", " + use + "]}]}]}");
  const std::string path = dir.filePath("deep.cdr").toStdString();
  doc.SaveAs(Wide(path), NativeSaveOptions(host.application()));
  auto again = host.openFile(path);
  EXPECT_EQ(standin::dumpCanonical(again), standin::dumpCanonical(doc));
  EXPECT_EQ(SourceListsOnPage(again).size(), 1u);
  // One level more for the bitmaps is past the limit.
  EXPECT_EQ(ErrorOf([&] { doc.ActivePage().Layers().Item(2).Shapes().All().Group(); }), E_INVALIDARG);
}

}  // namespace
