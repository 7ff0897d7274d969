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
  // A bitmap is cropped and keeps its resolution.
  auto bmp = layer.CreateRectangle(0, 0, 25.4, 25.4).ConvertToBitmapEx(4, 0, 0, 100, 0, 0, 0, 0);
  auto crop = layer.CreateRectangle(12.7, -1, 30, 30).Trim(bmp, VARIANT_TRUE, VARIANT_TRUE);
  ASSERT_TRUE(crop);
  EXPECT_EQ(crop.Bitmap().SizeWidth(), 50);
  EXPECT_EQ(crop.Bitmap().ResolutionX(), 100);
}

// A rotated bitmap keeps the pixels around its overlap with the kept band.
TEST(Conversions, TrimmingARotatedBitmapKeepsItsOverlapWithTheBand) {
  standin::Host host;
  auto doc = host.openJson(R"({"format": "kx-standin-document", "version": 1, "pages": [{"size": [300, 300],
    "layers": [{"kind": "guides", "name": "g"}, {"name": "L", "shapes": [
      {"label": "bmp", "type": 5, "box": [100, 100, 190, 154], "rotate": 30, "bitmap": {"mode": 4, "dpi": 100}}]}]}]})");
  auto bmp = doc.byLabel("bmp");
  Edges whole = EdgesOf(bmp);
  // Keep the 5 mm on the right: a corner of the turned image.
  auto cutter = doc.ActiveLayer().CreateRectangle(whole.l - 1, whole.b - 1, whole.r - 5, whole.t + 1);
  auto corner = cutter.Trim(bmp, VARIANT_TRUE, VARIANT_TRUE);
  ASSERT_TRUE(corner);
  Edges kept = EdgesOf(corner);
  // The corner's pixels: about 10 x 5.8 mm along the image, turned 30 degrees.
  EXPECT_LT(kept.r - kept.l, 13);
  EXPECT_LT(kept.t - kept.b, 13);
  EXPECT_NEAR(kept.r, whole.r, 0.5);
  EXPECT_GE(kept.l, whole.l);
  EXPECT_EQ(corner.Bitmap().ResolutionX(), 100);
  // Turned a quarter, the crop is the band itself.
  auto upright = doc.ActiveLayer().CreateRectangle(0, 0, 50.8, 25.4).ConvertToBitmapEx(4, 0, 0, 100, 0, 0, 0, 0);
  upright.Rotate(90);
  Edges u = EdgesOf(upright);
  auto band = doc.ActiveLayer().CreateRectangle(u.l - 1, u.b - 1, u.r + 1, u.t - 12.7).Trim(upright, VARIANT_TRUE, VARIANT_TRUE);
  ASSERT_TRUE(band);
  EXPECT_NEAR(band.TopY(), u.t, 1e-9);
  EXPECT_NEAR(band.BottomY(), u.t - 12.7, 1e-9);
  EXPECT_NEAR(band.SizeWidth(), 25.4, 1e-9);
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
