// Mode 3: bitmaps are pre-bled by c, then stretched once more or given strips
// that are merged into one 800-dpi bitmap behind them.
#include "AutoBleedFixture.h"

using ZaRovavoz::KxCorelDRAW::Actions::KxAutoBleedActionParameter;
using ZaRovavoz::KxCorelDRAW::Actions::KxBleedBounds;
using ZaRovavoz::KxCorelDRAW::Actions::KxBleedMargins;

class AutoBleedBitmap : public AutoBleedFixture {};

namespace {
// Whole-pixel growth of an 800-dpi conversion, and the re-centring it causes.
constexpr double kPixelSlack = 0.05;

// Coordinates pass through std::to_string, so they carry six decimals; the bitmap is given 300 dpi
// and mode 5 unless told otherwise.
std::string BitmapJson(const std::string& label, double l, double b, double r, double t, int mode = 5) {
  return R"({"label": ")" + label + R"(", "type": 5, "name": "原图", "box": [)" + std::to_string(l) + ", " +
         std::to_string(b) + ", " + std::to_string(r) + ", " + std::to_string(t) + R"(], "bitmap": {"mode": )" +
         std::to_string(mode) + R"(, "dpi": 300}})";
}
}  // namespace

TEST_F(AutoBleedBitmap, BitmapOnTheEdgeGetsStripsMergedBehindIt) {
  Open(BleedPageJson({{"图层 1", BitmapJson("p", 10, 10, 100, 64, 3)}}));
  auto parameter = Execute(KxAutoBleedActionParameter::kVectorBitmap, 1, 90, 54);
  ASSERT_EQ(parameter->status, 2);

  std::vector<kxhost::Shape> shapes = LayerShapes(L"图层 1");
  ASSERT_EQ(shapes.size(), 1u);
  // Pre-bleed c plus a strip of 1 on every side, four corners included.
  ExpectBox(shapes[0], {8.85, 8.85, 101.15, 65.15}, kPixelSlack);
  std::vector<kxhost::Shape> outer = Members(shapes[0]);
  ASSERT_EQ(outer.size(), 1u);
  std::vector<kxhost::Shape> pair = Members(outer[0]);
  ASSERT_EQ(pair.size(), 2u);
  kxhost::Shape bitmap = pair[0];
  kxhost::Shape merged = pair[1];
  EXPECT_EQ(bitmap.Type(), kxhost::ShapeBitmap);
  EXPECT_EQ(bitmap.Name(), L"预出血");
  // 90 + 2 × 0.15: the pre-bled bitmap alone, without the strips.
  EXPECT_NEAR(bitmap.SizeWidth(), 90.3, 1e-6);
  EXPECT_NEAR(bitmap.SizeHeight(), 54.3, 1e-6);
  ASSERT_EQ(merged.Type(), kxhost::ShapeBitmap);
  EXPECT_EQ(merged.Name(), L"点阵图出血");
  EXPECT_EQ(merged.Bitmap().Mode(), 3);
  EXPECT_EQ(merged.Bitmap().ResolutionX(), 800);
  EXPECT_EQ(merged.Bitmap().ResolutionY(), 800);
  // The merged bitmap keeps the source's mode 3 and covers the whole outer box.
  ExpectBox(merged, BoxOf(shapes[0]), 1e-9);
  // Four strips and four corners went into the merge.
  EXPECT_EQ(host.journal().count("Shape.AddToPowerClip"), 8);
}

TEST_F(AutoBleedBitmap, SmallMarginIsASecondStretchWithoutPieces) {
  Open(BleedPageJson({{"图层 1", BitmapJson("p", 0, 0, 90, 54)}}));
  kxhost::Shape bitmap = doc.byLabel("p");
  auto parameter = MakeParameter(KxAutoBleedActionParameter::kVectorBitmap, 1, 90, 54);
  // A margin of 0.1 is handled by stretching alone: 0.15 of pre-bleed plus 0.1 moves each edge by
  // 0.25, and no conversion to a bitmap is asked of the host.
  action.PreBleedBitmap(*parameter, bitmap, KxBleedBounds{0, 90, 0, 54}, KxBleedMargins{0.1, 0.1, 0.1, 0.1});
  ExpectBox(bitmap, {-0.25, -0.25, 90.25, 54.25}, 1e-9);
  EXPECT_EQ(bitmap.Name(), L"");
  EXPECT_EQ(LayerShapes(L"图层 1").size(), 1u);
  EXPECT_EQ(host.journal().count("Shape.ConvertToBitmapEx"), 0);
  EXPECT_EQ(host.journal().count("ShapeRange.ConvertToBitmapEx"), 0);
}

TEST_F(AutoBleedBitmap, OnlySidesOnTheEdgeGetPiecesAndTheGroupKeepsTheBitmapsPlace) {
  Open(BleedPageJson({{"图层 1", RectJson("front", 70, 10, 80, 20) + ", " + BitmapJson("p", 0, 20, 60, 54) + ", " +
                                     RectJson("back", 70, 30, 80, 40)}}));
  kxhost::Shape bitmap = doc.byLabel("p");
  auto parameter = MakeParameter(KxAutoBleedActionParameter::kVectorBitmap, 1, 90, 54);
  // Only the left edge (0) and the top edge (54) lie on the bounds, so only those sides and the
  // corner between them get pieces.
  action.PreBleedBitmap(*parameter, bitmap, KxBleedBounds{0, 90, 0, 54}, KxBleedMargins{1, 1, 1, 1});

  // Top, left and the top-left corner.
  EXPECT_EQ(host.journal().count("Shape.AddToPowerClip"), 3);
  std::vector<kxhost::Shape> shapes = LayerShapes(L"图层 1");
  // The new group takes the bitmap's place in the stack, between front and back.
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_TRUE(shapes[0].sameObject(doc.byLabel("front")));
  EXPECT_TRUE(shapes[2].sameObject(doc.byLabel("back")));
  std::vector<kxhost::Shape> pair = Members(shapes[1]);
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_TRUE(pair[0].sameObject(bitmap));
  // Only the edges on the bounds are pre-bled; the bottom at 20 and the right at 60 stay put.
  ExpectBox(bitmap, {-0.15, 20, 60, 54.15}, 1e-9);
  EXPECT_EQ(pair[1].Name(), L"点阵图出血");
  ExpectBox(pair[1], {-1.15, 20, 60, 55.15}, kPixelSlack);
  // The size may be off by a pixel, but the outer corner must sit exactly 1 beyond the pre-bled
  // edges.
  EXPECT_NEAR(pair[1].LeftX(), -1.15, 1e-9);
  EXPECT_NEAR(pair[1].TopY(), 55.15, 1e-9);
}
