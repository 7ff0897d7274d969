// Rendering a page to an image: size, device mapping, what is drawn and in
// which order, and colours. Fixtures render at 25.4 dpi: one pixel per mm.
#include "RenderTestSupport.h"

#include "standin/Host.h"
#include "standin/Render.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using rendertest::EnsureGuiApplication;

// A 100 x 100 mm page whose boxes overlap on purpose, so each probe in
// DrawsPrintableContentInStackingOrder falls where only one or two entries can decide its colour.
// The "front" layer's boxes overlap one another and the "back" layer's box, some entries lie
// outside or reach past a frame or box, and the "notes" layer's box covers (72, 80).
const char* kProbeFixture = R"({
  "format": "kx-standin-document", "version": 1,
  "symbols": { "S": [ { "type": 1, "box": [0, 0, 6, 6], "fill": { "uniform": { "cmyk": [100, 0, 0, 0] } }, "outline": { "type": 0 } } ] },
  "pages": [ { "size": [100, 100], "layers": [
    { "kind": "guides", "name": "辅助线", "shapes": [ { "type": 9, "guide": [50, 0, 90] } ] },
    { "name": "front", "shapes": [
      { "type": 1, "box": [10, 10, 30, 30], "fill": { "uniform": { "cmyk": [0, 100, 100, 0] } }, "outline": { "type": 0 } },
      { "type": 1, "box": [50, 10, 70, 30], "fill": { "uniform": { "cmyk": [100, 100, 0, 0] } }, "outline": { "type": 0 } },
      { "type": 1, "box": [60, 10, 80, 30], "fill": { "uniform": { "cmyk": [0, 0, 100, 0] } }, "outline": { "type": 0 } },
      { "type": 9, "guide": [0, 50, 0] },
      { "type": 1, "box": [0, 90, 100, 100], "fill": { "uniform": { "cmyk": [20, 40, 60, 10] } }, "outline": { "type": 0 } },
      { "type": 1, "box": [10, 45, 30, 65], "fill": { "type": 0 }, "outline": { "type": 0 },
        "container": { "lock": -1, "shapes": [
          { "type": 2, "box": [0, 35, 40, 75], "fill": { "uniform": { "cmyk": [100, 100, 0, 0] } }, "outline": { "type": 0 } } ] } },
      { "type": 7, "members": [
        { "type": 1, "box": [35, 45, 45, 55], "fill": { "uniform": { "cmyk": [0, 100, 0, 0] } }, "outline": { "type": 0 } } ] },
      { "type": 23, "symbol": "S", "matrix": [1, 0, 0, 1, 85, 45] },
      { "type": 5, "box": [50, 40, 60, 50], "bitmap": { "mode": 5, "dpi": 254, "provenance": [
        { "type": 1, "box": [0, 0, 100, 100], "fill": { "uniform": { "rgb": [255, 0, 0] } }, "outline": { "type": 0 } } ] } },
      { "type": 5, "box": [50, 55, 60, 65], "bitmap": { "mode": 2, "dpi": 254, "provenance": [
        { "type": 1, "box": [0, 0, 100, 100], "fill": { "uniform": { "rgb": [255, 0, 0] } }, "outline": { "type": 0 } } ] } },
      { "type": 5, "box": [65, 40, 75, 50], "bitmap": { "mode": 4, "dpi": 254 } },
      { "type": 14, "box": [80, 60, 95, 70], "subShapes": [] },
      { "type": 1, "box": [10, 70, 50, 85], "outline": { "type": 0 },
        "fill": { "fountain": { "start": { "cmyk": [0, 0, 0, 0] }, "end": { "cmyk": [0, 0, 0, 100] }, "mids": [] } } }
    ] },
    { "name": "back", "shapes": [
      { "type": 1, "box": [20, 20, 40, 40], "fill": { "uniform": { "cmyk": [100, 0, 100, 0] } }, "outline": { "type": 0 } } ] },
    { "name": "notes", "switches": [-1, 0, -1], "shapes": [
      { "type": 1, "box": [65, 75, 80, 88], "fill": { "uniform": { "cmyk": [0, 0, 0, 100] } }, "outline": { "type": 0 } } ] }
  ] } ] })";

// Each test gets a fresh fixture object, so the Host it opens documents in is never shared between
// tests.
class RenderPageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureGuiApplication(); }

  // The pixel showing the page point (x, y) mm at one pixel per mm.
  static QRgb At(const QImage& image, double x, double y) {
    // Page y grows upward and image rows grow downward, so the row is 100 − y. This assumes a
    // 100-pixel-high image, a 100 mm page at 25.4 dpi. For example (50, 95) reads column 50, row
    // 5, and (3, 50.5) reads column 3, row 49.
    return image.pixel(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(100 - y)));
  }

  standin::Host host;
};

TEST_F(RenderPageTest, ImageIsWhiteAndSizedByCeilingOfPageAtDpi) {
  kxhost::Document doc =
      host.openJson(R"({"format": "kx-standin-document", "version": 1, "pages": [ { "size": [90, 54] } ] })");
  struct Case {
    double dpi;
    int width, height;
  } cases[] = {{96, 341, 205}, {300, 1063, 638}, {25.4, 90, 54}, {1, 4, 3}};
  for (const Case& c : cases) {
    const QImage image = standin::renderPage(doc, 1, c.dpi);
    EXPECT_EQ(image.width(), c.width) << c.dpi;
    EXPECT_EQ(image.height(), c.height) << c.dpi;
    // A page with no layers still fills its image, so the centre pixel shows the white background.
    EXPECT_EQ(image.pixel(image.width() / 2, image.height() / 2), qRgb(255, 255, 255));
  }
}

TEST_F(RenderPageTest, DrawsPrintableContentInStackingOrder) {
  kxhost::Document doc = host.openJson(kProbeFixture);
  const QImage image = standin::renderPage(doc, 1, 25.4);
  ASSERT_EQ(image.size(), QSize(100, 100));

  // y up on the page, top row of the image is the page's top.
  EXPECT_EQ(At(image, 50, 95), qRgb(184, 138, 92)) << "CMYK 20/40/60/10 through the host's RGB rule";
  EXPECT_EQ(At(image, 50, 5), qRgb(255, 255, 255));
  // The first layer of the list is in front; in a layer the first shape is.
  EXPECT_EQ(At(image, 25, 25), qRgb(255, 0, 0));
  EXPECT_EQ(At(image, 35, 35), qRgb(0, 255, 0));
  // (65, 20) lies in two front boxes. The earlier box, CMYK 100/100/0/0, is drawn on top.
  EXPECT_EQ(At(image, 65, 20), qRgb(0, 0, 255));
  EXPECT_EQ(At(image, 75, 20), qRgb(255, 255, 0));
  // Guidelines and non-printable layers are never drawn.
  EXPECT_EQ(At(image, 50.5, 35), qRgb(255, 255, 255));
  // The container's inner box covers x 0 to 40, but its frame starts at x 10. This pixel is
  // therefore also white through clipping.
  EXPECT_EQ(At(image, 3, 50.5), qRgb(255, 255, 255));
  EXPECT_EQ(At(image, 72, 80), qRgb(255, 255, 255));
  // Container contents are clipped to the frame.
  EXPECT_EQ(At(image, 20, 55), qRgb(0, 0, 255));
  EXPECT_EQ(At(image, 5, 55), qRgb(255, 255, 255));
  // Group members and symbols through the instance's matrix.
  EXPECT_EQ(At(image, 40, 50), qRgb(255, 0, 255));
  // The symbol's 6 x 6 box moved by (85, 45) spans 85 to 91 and 45 to 51, so it covers (88, 48).
  EXPECT_EQ(At(image, 88, 48), qRgb(0, 255, 255));
  // Bitmaps: provenance clipped to the box, grey modes in grey, none as 50 % grey.
  EXPECT_EQ(At(image, 55, 45), qRgb(255, 0, 0));
  // The provenance box is 100 mm wide, but the bitmap box ends at x 60, so x 62 stays white.
  EXPECT_EQ(At(image, 62, 45), qRgb(255, 255, 255));
  // 76 is round(0.299 × 255), the red channel's luma weight applied to the provenance's pure red.
  EXPECT_EQ(At(image, 55, 60), qRgb(76, 76, 76));
  EXPECT_EQ(At(image, 70, 45), qRgb(128, 128, 128));
  // Opaque shapes without fill are light grey.
  EXPECT_EQ(At(image, 87, 65), QColor(Qt::lightGray).rgb());
  // Fountain from white on the left to black on the right.
  EXPECT_GT(qGray(At(image, 12, 77)), 200);
  EXPECT_LT(qGray(At(image, 48, 77)), 60);
}

TEST_F(RenderPageTest, TextIsOneLineFromTheTopLeftOfItsFrame) {
  kxhost::Document doc = host.openJson(R"({ "format": "kx-standin-document", "version": 1,
    "pages": [ { "size": [100, 100], "layers": [ { "kind": "guides", "name": "辅助线" }, { "name": "图层 1", "shapes": [
      { "type": 6, "frame": [10, 10, 90, 90], "text": { "string": "名片", "font": "Noto Sans CJK SC", "size": 36 },
        "fill": { "uniform": { "cmyk": [0, 0, 0, 100] } } } ] } ] } ] })");
  const QImage image = standin::renderPage(doc, 1, 25.4);
  // 36 pt is 12.7 mm: two full-width glyphs from (10, 90) down to about y 77.
  auto inkIn = [&](int left, int top, int right, int bottom) {
    int ink = 0;
    for (int x = left; x < right; ++x)
      for (int y = top; y < bottom; ++y) ink += qGray(image.pixel(x, y)) < 160;
    return ink;
  };
  EXPECT_GT(inkIn(10, 10, 24, 24), 10) << "first glyph";
  EXPECT_GT(inkIn(24, 10, 38, 24), 10) << "second glyph";
  EXPECT_EQ(inkIn(0, 0, 100, 9), 0) << "nothing above the frame";
  // Rows 26 and below would hold a second line, which must be empty.
  EXPECT_EQ(inkIn(0, 26, 100, 100), 0) << "one line only, at the top";
  EXPECT_EQ(inkIn(40, 0, 100, 100), 0) << "no more than two glyphs wide";
}

TEST_F(RenderPageTest, BitmapProvenanceFollowsTheBitmapsCurrentMatrix) {
  kxhost::Document doc = host.openJson(R"({ "format": "kx-standin-document", "version": 1,
    "pages": [ { "size": [100, 100], "layers": [ { "kind": "guides", "name": "辅助线" }, { "name": "图层 1", "shapes": [
      { "label": "bmp", "type": 5, "box": [10, 10, 20, 20], "bitmap": { "mode": 5, "dpi": 254, "provenance": [
        { "type": 2, "box": [10, 10, 20, 20], "fill": { "uniform": { "rgb": [255, 0, 0] } }, "outline": { "type": 0 } } ] } }
    ] } ] } ] })");
  // The box [10, 10, 20, 20] moves to [40, 30, 50, 40]. The red provenance must move with it to
  // (45, 35) and leave its old place white.
  doc.byLabel("bmp").Move(30, 20);
  const QImage image = standin::renderPage(doc, 1, 25.4);
  EXPECT_EQ(At(image, 45, 35), qRgb(255, 0, 0));
  EXPECT_EQ(At(image, 15, 15), qRgb(255, 255, 255));
}

TEST_F(RenderPageTest, ConvertedGreyscaleBitmapDrawsItsSourceInGrey) {
  kxhost::Document doc = host.openJson(R"({ "format": "kx-standin-document", "version": 1,
    "pages": [ { "size": [100, 100], "layers": [ { "kind": "guides", "name": "辅助线" }, { "name": "图层 1", "shapes": [
      { "label": "r", "type": 1, "box": [20, 20, 60, 60], "fill": { "uniform": { "cmyk": [0, 100, 100, 0] } }, "outline": { "type": 0 } }
    ] } ] } ] })");
  doc.byLabel("r").ConvertToBitmapEx(2, 0, 0, 300, 1, 0, 0, 95);
  const QImage image = standin::renderPage(doc, 1, 25.4);
  EXPECT_EQ(At(image, 40, 40), qRgb(76, 76, 76));
  EXPECT_EQ(At(image, 70, 40), qRgb(255, 255, 255));
}

TEST_F(RenderPageTest, PageOutOfRangeRaisesBadIndex) {
  kxhost::Document doc =
      host.openJson(R"({"format": "kx-standin-document", "version": 1, "pages": [ { "size": [90, 54] } ] })");
  // Pages are numbered from 1, so the only valid page of this document is 1. Both -1 and 2 fall
  // outside it.
  for (int page : {-1, 2}) {
    try {
      standin::renderPage(doc, page, 96);
      // This is reached only if renderPage returned instead of throwing.
      ADD_FAILURE() << "page " << page;
    } catch (const kx::HostError& e) {
      EXPECT_EQ(e.Error(), DISP_E_BADINDEX);
    }
  }
}

// A page far larger than any press sheet is refused before any pixel is
// asked for; the same page drawn coarser is fine.
TEST_F(RenderPageTest, PagesPastThePixelLimitAreRefused) {
  kxhost::Document doc = host.openJson(
      R"({"format": "kx-standin-document", "version": 1, "pages": [ { "size": [90, 54] }, { "size": [45720, 45720] } ] })");
  try {
    // 45720 mm is 1800 inches. At 96 dpi that is 172800 pixels a side, about 3 × 10^10 pixels, so
    // the call must throw before drawing anything.
    standin::renderPage(doc, 2, 96);
    ADD_FAILURE() << "a page of the largest size was drawn at 96 dpi";
  } catch (const kx::HostError& e) {
    EXPECT_EQ(e.Error(), E_INVALIDARG);
    // The message names the page number and its size in mm.
    EXPECT_NE(e.Description().find(L"page 2 is 45720 x 45720 mm"), std::wstring::npos);
  }
  // 1800 inches at 0.1 dpi gives 180 pixels. The same page is accepted when the pixel count is
  // small.
  EXPECT_NEAR(standin::renderPage(doc, 2, 0.1).width(), 180, 1);
  // 90 mm at 1200 dpi is 4251.97, so 4252 pixels. A 4252 x 2552 image is below the limit.
  EXPECT_EQ(standin::renderPage(doc, 1, 1200).width(), 4252);
}

}  // namespace
