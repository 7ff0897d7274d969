// What drawing, publishing and saving cost follows what the document holds:
// a bitmap among another bitmap's sources is drawn once per call into an
// image every use draws, copies of a cropped bitmap share its crop in the
// file, and no conversion makes a bitmap its own file could not hold.
#include "HostTestSupport.h"
#include "PublishSupport.h"
#include "RenderTestSupport.h"

#include "kxhost/KxHost.h"
#include "kxhost/Model.h"
#include "standin/Render.h"

#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

using namespace hosttest;

namespace {

using rendertest::ImagesIn;
using rendertest::PublishedSize;

// A chain of sources: entry 0 holds a red rectangle of 40 x 20; each later
// entry holds two bitmaps of it squeezed side by side, both naming the entry
// before. The page holds one bitmap naming the last entry at (10, 5): there
// are 2^(entries - 1) paths to the rectangle.
std::string DoublingChain(int entries) {
  std::string sources = R"([{"type": 1, "box": [0, 0, 40, 20], "fill": {"uniform": {"rgb": [200, 0, 0]}},
                            "outline": {"type": 0}}])";
  const std::string base = R"(, "base": [1, 0, 0, 1, 0, 0])";
  for (int i = 1; i < entries; ++i) {
    const std::string at = std::to_string(i - 1);
    sources += R"(, [{"type": 5, "box": [0, 0, 40, 20], "matrix": [0.5, 0, 0, 1, 0, 0], "bitmap": {"mode": 5,
        "px": [40, 20], "provenance": )" +
               at + base + R"(}}, {"type": 5, "box": [0, 0, 40, 20],
        "matrix": [0.5, 0, 0, 1, 20, 0], "bitmap": {"mode": 5, "px": [40, 20], "provenance": )" +
               at + base + "}}]";
  }
  return R"({"format": "kx-standin-document", "version": 1, "sources": [)" + sources +
         R"(], "pages": [{"size": [60, 30], "layers": [{"kind": "guides", "name": "g"}, {"name": "L", "shapes": [
         {"type": 5, "box": [0, 0, 40, 20], "matrix": [1, 0, 0, 1, 10, 5], "bitmap": {"mode": 5, "px": [40, 20],
          "provenance": )" +
         std::to_string(entries - 1) + base + "}}]}]}]}";
}

bool Red(QRgb pixel) { return qRed(pixel) > 150 && qGreen(pixel) < 60 && qBlue(pixel) < 60; }

}  // namespace

TEST(SharedSourcesCost, SourcesNamingSharedSourcesPublishWithWhatTheDocumentHolds) {
  rendertest::EnsureGuiApplication();
  QTemporaryDir dir;
  standin::Host host;
  auto shallow = host.openJson(DoublingChain(4));
  auto deep = host.openJson(DoublingChain(16));
  const qint64 small = PublishedSize(shallow, dir.filePath("shallow.pdf"));
  const qint64 large = PublishedSize(deep, dir.filePath("deep.pdf"));
  // Every path drawn made the deep one 4,096 times the shallow one's drawing.
  EXPECT_LT(large, 6 * small) << small << " and " << large << " bytes";
  // The page's bitmap draws its two bitmaps from one embedded image, in
  // which the entries below are drawn.
  EXPECT_EQ(ImagesIn(dir.filePath("deep.pdf")), std::make_pair(2, 1));

  // The page shows the rectangle where the bitmap is, drawn through the images.
  for (int entries : {2, 3, 16}) {
    SCOPED_TRACE(entries);
    const QImage page = standin::renderPage(host.openJson(DoublingChain(entries)), 1, 254);
    const int y = page.height() / 2;
    for (int x : {15, 25, 35, 45}) EXPECT_TRUE(Red(page.pixel(x * 10, y))) << x;
    EXPECT_EQ(page.pixel(55 * 10, y), qRgb(255, 255, 255));
    EXPECT_EQ(page.pixel(30 * 10, 2 * 10), qRgb(255, 255, 255));
  }
}

// A chain of bitmaps each made of the one before, no two naming the same
// sources: past a few levels they are drawn from images, and look the same.
TEST(SharedSourcesCost, ALongChainOfBitmapsLooksLikeItsFirstSources) {
  rendertest::EnsureGuiApplication();
  QTemporaryDir dir;
  standin::Host host;
  std::string sources = R"([{"type": 1, "box": [0, 0, 40, 20], "fill": {"uniform": {"rgb": [200, 0, 0]}},
                            "outline": {"type": 0}}])";
  const std::string bitmap = R"({"type": 5, "box": [0, 0, 40, 20], "bitmap": {"mode": 5, "px": [40, 20],
      "base": [1, 0, 0, 1, 0, 0], "provenance": )";
  const int levels = 200;
  for (int i = 1; i < levels; ++i)
    sources += ", [" + bitmap + std::to_string(i - 1) + R"(, "crop": [[0, 0], [40, 0],
      [40, 20], [0, 20]]}, "matrix": [1, 0, 0, 1, 0, 0]}])";
  auto doc = host.openJson(R"({"format": "kx-standin-document", "version": 1, "sources": [)" + sources +
                           R"(], "pages": [{"size": [60, 30], "layers": [{"kind": "guides", "name": "g"},
                           {"name": "L", "shapes": [)" +
                           bitmap + std::to_string(levels - 1) + R"(}, "matrix": [1, 0, 0, 1, 10, 5]}]}]}]})");
  const QImage page = standin::renderPage(doc, 1, 254);
  for (int x : {11, 30, 49}) EXPECT_TRUE(Red(page.pixel(x * 10, page.height() / 2))) << x;
  EXPECT_EQ(page.pixel(55 * 10, page.height() / 2), qRgb(255, 255, 255));
  doc.PublishToPDF(dir.filePath("chain.pdf").toStdWString());
  EXPECT_EQ(ImagesIn(dir.filePath("chain.pdf")), std::make_pair(1, 1));
}

// Copies of a cropped bitmap (a bleed's strips copy their bitmap) write its
// crop once, read back sharing it, and the file grows by the copies only.
TEST(SharedSourcesCost, CopiesOfACroppedBitmapWriteTheCropOnce) {
  QTemporaryDir dir;
  standin::Host host;
  auto app = host.application();
  std::string crop;
  for (int i = 0; i < 3000; ++i)
    crop += (i ? ", [" : "[") + std::to_string(i % 1000 * 0.09) + ", " +
            std::to_string(i < 1000   ? 0.0
                           : i < 2000 ? 20.0
                                      : 40.0) +
            "]";
  auto doc = host.openJson(R"({"format": "kx-standin-document", "version": 1, "pages": [{"size": [200, 200],
      "layers": [{"kind": "guides", "name": "g"}, {"name": "L", "shapes": [{"label": "p", "type": 5,
      "box": [0, 0, 90, 54], "bitmap": {"mode": 5, "dpi": 25.4, "crop": [)" +
                           crop + "]}}]}]}]}");
  const std::string one = dir.filePath("one.cdr").toStdString();
  doc.SaveAs(Wide(one), NativeSaveOptions(app));
  for (int i = 1; i <= 8; ++i) doc.byLabel("p").Duplicate(i, 0);
  const std::string nine = dir.filePath("nine.cdr").toStdString();
  doc.SaveAs(Wide(nine), NativeSaveOptions(app));
  const size_t cropBytes = crop.size();
  EXPECT_LT(ReadFile(nine).size(), ReadFile(one).size() + cropBytes / 2)
      << "eight copies add about eight bitmaps, not eight crops";

  auto again = host.openFile(nine);
  const auto& shapes = kxhost::model::contentOf(again).pages[0].layers[1].shapes;
  ASSERT_EQ(shapes.size(), 9u);
  for (const auto& s : shapes) EXPECT_EQ(s.bitmap->crop, shapes.front().bitmap->crop);
  EXPECT_EQ(shapes.front().bitmap->crop->size(), 3000u);
  EXPECT_EQ(At(standin::dumpCanonical(again), "/pages"), At(standin::dumpCanonical(doc), "/pages"));
}

// A conversion that would make a bitmap wider than a file holds fails with
// its reason and changes nothing; the document still saves.
TEST(SharedSourcesCost, ABitmapNoFileCouldHoldIsRefused) {
  QTemporaryDir dir;
  standin::Host host;
  auto doc = host.openJson(R"({"format": "kx-standin-document", "version": 1, "pages": [{"size": [200, 200],
      "layers": [{"kind": "guides", "name": "g"}, {"name": "L", "shapes": [
      {"label": "wide", "type": 1, "box": [0, 0, 33554400, 1], "fill": {"uniform": {"cmyk": [0, 0, 0, 100]}}},
      {"label": "fits", "type": 1, "box": [0, 0, 31749999, 1]}]}]}]})");
  const std::string before = standin::dumpCanonical(doc);
  for (auto& [label, resolution] : std::vector<std::pair<std::string, LONG>>{{"wide", 800}, {"fits", 1600}}) {
    SCOPED_TRACE(label);
    std::wstring why;
    EXPECT_EQ(ErrorOf([&] { doc.byLabel(label).ConvertToBitmapEx(5, 0, 1, resolution, 0, 1, 0, 95); }, &why),
              E_INVALIDARG);
    EXPECT_NE(why.find(L"1000000000"), std::wstring::npos) << QString::fromStdWString(why).toStdString();
  }
  EXPECT_EQ(standin::dumpCanonical(doc), before);
  // At the most a file holds, it is made, saved and read back.
  const kxhost::Shape made = doc.byLabel("fits").ConvertToBitmapEx(5, 0, 1, 800, 0, 1, 0, 95);
  EXPECT_EQ(made.Bitmap().SizeWidth(), 999999969);
  const std::string path = dir.filePath("saved.cdr").toStdString();
  doc.SaveAs(Wide(path), NativeSaveOptions(host.application()));
  EXPECT_EQ(At(standin::dumpCanonical(host.openFile(path)), "/pages"), At(standin::dumpCanonical(doc), "/pages"));
}
