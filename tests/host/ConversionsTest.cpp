// Conversions: to bitmap, to curves, trim, separate, symbols, outline to object.
#include "HostTestSupport.h"

#include <cmath>

using namespace hosttest;

TEST(Conversions, BitmapGrowsToWholePixelsFromTheTopLeftAndReplacesTheSource) {
  standin::Host host;
  auto doc = host.openJson(OneRect(10, 20, 100, 74));
  auto r = doc.byLabel("r");
  LONG oldId = r.StaticID();
  auto bmp = r.ConvertToBitmapEx(5, VARIANT_FALSE, VARIANT_FALSE, 800, 1, VARIANT_FALSE, VARIANT_FALSE, 95);
  EXPECT_EQ(ErrorOf([&] { r.Type(); }), E_FAIL);
  EXPECT_GT(bmp.StaticID(), oldId);
  EXPECT_EQ(bmp.Type(), kxhost::ShapeBitmap);
  EXPECT_EQ(bmp.Bitmap().SizeWidth(), 2835);
  EXPECT_EQ(bmp.Bitmap().SizeHeight(), 1701);
  EXPECT_EQ(bmp.Bitmap().ResolutionX(), 800);
  EXPECT_EQ(bmp.Bitmap().Mode(), 5);
  EXPECT_DOUBLE_EQ(bmp.LeftX(), 10);
  EXPECT_DOUBLE_EQ(bmp.TopY(), 74);
  EXPECT_NEAR(bmp.SizeWidth(), 90.011, 1e-3);
  EXPECT_NEAR(bmp.SizeHeight(), 54.007, 1e-3);
  EXPECT_EQ(bmp.Fill().Type(), 0);
  EXPECT_EQ(bmp.Outline().Type(), 0);
  EXPECT_EQ(bmp.RotationAngle(), 0);
  EXPECT_EQ(ErrorOf([&] { bmp.ConvertToBitmapEx(6, 0, 0, 300, 0, 0, 0, 0); }), E_INVALIDARG);
}

TEST(Conversions, RangeBitmapTakesTheFrontmostMembersPlace) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  auto app = host.application();
  auto range = app.CreateShapeRange();
  range.Add(doc.byLabel("fx"));
  range.Add(doc.byLabel("txt"));
  auto bmp = range.ConvertToBitmapEx(4, 0, 0, 300, 0, 0, 0, 0);
  auto layer = bmp.Layer();
  EXPECT_TRUE(layer.Shapes().Item(3).sameObject(bmp));  // where txt was
  EXPECT_FALSE(doc.byLabel("fx"));
  EXPECT_NEAR(bmp.TopY(), 100, 1e-9);
}

TEST(Conversions, ToCurvesIsInPlaceAndTextBecomesItsGlyphBox) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  auto txt = doc.byLabel("txt");
  txt.ConvertToCurves();
  EXPECT_EQ(txt.Type(), kxhost::ShapeCurve);
  double em = 12 * 25.4 / 72;
  EXPECT_NEAR(txt.SizeWidth(), 2 * em, 1e-9);  // two full-width characters
  EXPECT_NEAR(txt.SizeHeight(), em, 1e-9);
  EXPECT_NEAR(txt.TopY(), 70, 1e-9);
  auto e = doc.ActiveLayer().CreateParagraphText(0, 0, 10, 10, L"", 0, 0, L"宋体", 2);
  EXPECT_EQ(ErrorOf([&] { e.ConvertToCurves(); }), E_FAIL);
  auto grp = doc.byLabel("grp");
  EXPECT_EQ(ErrorOf([&] { grp.ConvertToCurves(); }), E_FAIL);
}

TEST(Conversions, TrimKeepsTheOutsidePartOrYieldsNull) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  auto layer = doc.ActiveLayer();
  auto target = layer.CreateRectangle(0, 0, 100, 50);
  auto cutter = layer.CreateRectangle(80, -10, 120, 60);
  auto part = cutter.Trim(target, VARIANT_TRUE, VARIANT_FALSE);
  ASSERT_TRUE(part);
  EXPECT_EQ(part.Type(), kxhost::ShapeCurve);
  EXPECT_DOUBLE_EQ(part.RightX(), 80);
  EXPECT_EQ(ErrorOf([&] { target.Type(); }), E_FAIL);  // leaveTarget 0 deleted it
  // Text yields null; a cutter in the middle would leave two pieces.
  EXPECT_FALSE(cutter.Trim(doc.byLabel("txt"), VARIANT_TRUE, VARIANT_TRUE));
  auto middle = layer.CreateRectangle(40, -10, 60, 60);
  EXPECT_EQ(ErrorOf([&] { middle.Trim(part, VARIANT_TRUE, VARIANT_TRUE); }), E_NOTIMPL);
  middle.Rotate(10);
  EXPECT_EQ(ErrorOf([&] { middle.Trim(part, VARIANT_TRUE, VARIANT_TRUE); }), E_NOTIMPL);
}

// A bitmap is trimmed as the real host trims it: the crop is a path, so the
// pixels and the resolution stay and the box is exactly the kept part, however
// the image is turned. Each row keeps a band of the bitmap and gives the box.
TEST(Conversions, BitmapTrimTable) {
  const double tan30 = 1 / std::sqrt(3.0), tan60 = std::sqrt(3.0);
  struct Row {
    const char* what;
    double angle;          // the bitmap (90 x 54 at 100 dpi, from 100, 100) turned so
    char side;             // the band kept: 'l', 'r', 't' or 'b' of the turned box
    double band;           // its width, mm
    double width, height;  // the box expected
  };
  const Row rows[] = {
      {"upright, the left 12.7 mm", 0, 'l', 12.7, 12.7, 54},
      {"a quarter turn, the top 12.7 mm", 90, 't', 12.7, 54, 12.7},
      {"turned 30 degrees, a corner of 5 mm on the right", 30, 'r', 5, 5, 5 * (tan30 + tan60)},
      // The band a 1 mm mirror bleed takes off a turned card: no whole-pixel
      // rim around it.
      {"turned 30 degrees, 1 mm on the left", 30, 'l', 1, 1, 1 * (tan30 + tan60)},
      {"turned 30 degrees, 1 mm at the bottom", 30, 'b', 1, 1 * (1 / tan30 + 1 / tan60), 1},
  };
  for (const Row& row : rows) {
    standin::Host host;
    auto doc = host.openJson(R"({"format": "kx-standin-document", "version": 1, "pages": [{"size": [300, 300],
      "layers": [{"kind": "guides", "name": "g"}, {"name": "L", "shapes": [
        {"label": "bmp", "type": 5, "box": [100, 100, 190, 154], "bitmap": {"mode": 4, "dpi": 100}}]}]}]})");
    auto bmp = doc.byLabel("bmp");
    if (row.angle != 0) bmp.Rotate(row.angle);
    const Edges w = EdgesOf(bmp);
    // The cutter covers all of the bitmap but the band.
    Edges cut{w.l - 1, w.b - 1, w.r + 1, w.t + 1};
    if (row.side == 'l') cut.l = w.l + row.band;
    if (row.side == 'r') cut.r = w.r - row.band;
    if (row.side == 'b') cut.b = w.b + row.band;
    if (row.side == 't') cut.t = w.t - row.band;
    auto kept = doc.ActiveLayer().CreateRectangle(cut.l, cut.b, cut.r, cut.t).Trim(bmp, VARIANT_FALSE, VARIANT_FALSE);
    ASSERT_TRUE(kept) << row.what;
    const Edges k = EdgesOf(kept);
    EXPECT_NEAR(k.r - k.l, row.width, 1e-9) << row.what;
    EXPECT_NEAR(k.t - k.b, row.height, 1e-9) << row.what;
    // The kept part lies on the band's side.
    const double edge = row.side == 'l'   ? k.l - w.l
                        : row.side == 'r' ? k.r - w.r
                        : row.side == 'b' ? k.b - w.b
                                          : k.t - w.t;
    EXPECT_NEAR(edge, 0, 1e-9) << row.what;
    EXPECT_EQ(kept.Bitmap().SizeWidth(), 354) << row.what << ": the pixels stay";
    EXPECT_EQ(kept.Bitmap().SizeHeight(), 213) << row.what;
    EXPECT_EQ(kept.Bitmap().ResolutionX(), 100) << row.what;
    // Saved and opened again, the crop stays.
    QTemporaryDir dir;
    kxhost::SaveOptions options = host.application().CreateSaveOptions();
    options.SetOption(1, 1795);
    doc.SaveAs(dir.filePath("trimmed.cdr").toStdWString(), options);
    auto again = host.openFile(dir.filePath("trimmed.cdr").toStdString());
    auto shapes = again.ActiveLayer().Shapes();
    ASSERT_EQ(shapes.Count(), 1) << row.what;
    const Edges r = EdgesOf(shapes.Item(1));
    EXPECT_NEAR(r.r - r.l, row.width, 1e-9) << row.what;
    EXPECT_NEAR(r.t - r.b, row.height, 1e-9) << row.what;
  }
}

TEST(Conversions, SeparateSymbolRevertAndOutlineToObjectReplaceOrAdd) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  auto fx = doc.byLabel("fx");
  auto parts = fx.Separate();
  ASSERT_EQ(parts.Count(), 1);
  EXPECT_EQ(parts.Item(1).Type(), kxhost::ShapeRectangle);
  EXPECT_EQ(ErrorOf([&] { fx.Type(); }), E_FAIL);
  EXPECT_EQ(ErrorOf([&] { doc.byLabel("a").Separate(); }), E_FAIL);

  auto sym = doc.byLabel("sym");
  EXPECT_DOUBLE_EQ(sym.LeftX(), 40);
  auto copies = sym.Symbol().Revert();
  ASSERT_EQ(copies.Count(), 1);
  EXPECT_EQ(copies.Item(1).Type(), kxhost::ShapeEllipse);
  EXPECT_DOUBLE_EQ(copies.Item(1).LeftX(), 40);

  auto a = doc.byLabel("a");
  auto outline = a.Outline().ConvertToObject();
  EXPECT_EQ(outline.Type(), kxhost::ShapeCurve);
  EXPECT_EQ(outline.Fill().Type(), 1);
  EXPECT_EQ(outline.Fill().UniformColor().Type(), kxhost::ColorRGB);
  EXPECT_EQ(a.Outline().Type(), 0);
  EXPECT_TRUE(a.Layer().Shapes().Item(1).sameObject(outline));
}

TEST(Conversions, ColoursConvertWithoutBlackGenerationAndStayLive) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  auto app = host.application();
  auto grey = app.CreateColor(L"Oskel临时颜色");
  grey.RGBAssign(128, 128, 128);
  grey.ConvertToCMYK();
  EXPECT_EQ(grey.CMYKCyan(), 50);
  EXPECT_EQ(grey.CMYKBlack(), 0);
  EXPECT_EQ(grey.RGBRed(), 0);  // a component of another model reads 0
  auto c = app.CreateCMYKColor(50, 48, 47, 0);
  c.ConvertToGray();
  EXPECT_EQ(c.Gray(), 131);

  auto a = doc.byLabel("a");
  auto fill = a.Fill().UniformColor();
  fill.CMYKAssign(0, 0, 0, 100);
  EXPECT_EQ(a.Fill().UniformColor().CMYKBlack(), 100);  // live: the shape changed
  auto txt = doc.byLabel("txt");
  txt.Fill().ApplyNoFill();
  txt.Fill().UniformColor().CopyAssign(grey);  // assigning into a shape without fill gives a uniform fill
  EXPECT_EQ(txt.Fill().Type(), 1);
  EXPECT_FALSE(a.Fill().Fountain());
  EXPECT_EQ(ErrorOf([&] { a.Fill().Fountain().Colors(); }), E_POINTER);
}
