// Modes 0 (mirror) and 1 (image strips).
#include "AutoBleedFixture.h"

using ZaRovavoz::KxCorelDRAW::Actions::KxAutoBleedActionParameter;
using ZaRovavoz::KxCorelDRAW::Actions::KxBleedMargins;

// Tests for the mirror and image-strip bleed modes, using the shared fixture.
class AutoBleedMirror : public AutoBleedFixture {};

namespace {
// Boxes of bitmap pieces are checked to within 0.05, since their edges depend on pixel sizes
// rather than exact geometry.
constexpr double kPixelSlack = 0.05;
// A uniform CMYK fill gives the card a colour to mirror, and the resulting bitmaps are expected to
// be CMYK.
const std::string kFill = R"("fill": {"uniform": {"cmyk": [0, 60, 100, 0]}})";
}  // namespace

// The journal is cleared after the parameter is made, so only MirrorBleed's own calls are counted.
// With all margins zero it must change nothing.
TEST_F(AutoBleedMirror, ZeroMarginsMakeNoPieces) {
  Open(BleedPageJson({{"图层 1", RectJson("c", 10, 10, 100, 64, kFill)}}));
  kxhost::Shape card = doc.byLabel("c");
  auto parameter = MakeParameter(KxAutoBleedActionParameter::kMirror, 1, 90, 54);
  host.journal().clear();
  action.MirrorBleed(*parameter, card, KxBleedMargins{0, 0, 0, 0});
  EXPECT_EQ(host.journal().mutations().size(), 0u);

  // Through the rebuild: the copy alone comes back as the group.
  action.BleedShape(*parameter, card, 88, 52);
  std::vector<kxhost::Shape> shapes = LayerShapes(L"图层 1");
  ASSERT_EQ(shapes.size(), 1u);
  ASSERT_EQ(shapes[0].Type(), kxhost::ShapeGroup);
  ASSERT_EQ(Members(shapes[0]).size(), 1u);
  ExpectBox(Members(shapes[0])[0], {10, 10, 100, 64}, 1e-9);
}

TEST_F(AutoBleedMirror, MirrorPiecesMergeIntoOneBitmapBehindTheArtwork) {
  Open(BleedPageJson({{"图层 1", RectJson("c", 10, 10, 100, 64, kFill)}}));
  auto parameter = Execute(KxAutoBleedActionParameter::kMirror, 1, 90, 54, 0.2);
  ASSERT_EQ(parameter->status, 2);
  std::vector<kxhost::Shape> shapes = LayerShapes(L"图层 1");
  ASSERT_EQ(shapes.size(), 1u);
  // The rows reach 1.2 past the sides (tolerance plus margin), the side pieces 1.
  ExpectBox(shapes[0], {8.8, 9, 101.2, 65}, kPixelSlack);
  std::vector<kxhost::Shape> outer = Members(shapes[0]);
  ASSERT_EQ(outer.size(), 1u);
  std::vector<kxhost::Shape> pair = Members(outer[0]);
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_EQ(pair[0].Type(), kxhost::ShapeRectangle);
  ExpectBox(pair[0], {10, 10, 100, 64}, kPixelSlack);
  EXPECT_NEAR(pair[0].SizeWidth(), 90, 1e-9);
  EXPECT_EQ(pair[1].Type(), kxhost::ShapeBitmap);
  EXPECT_EQ(pair[1].Name(), L"镜像出血");
  EXPECT_EQ(pair[1].Bitmap().Mode(), kxhost::BitmapCMYK);
  // Nothing of the intermediate pieces is left over.
  EXPECT_EQ(doc.ActivePage().Layers().Count(), 2);
}

// Only two of the four margins are set, yet the bitmap still spans 8.8 to 101.2 across while
// staying within 10 to 64 vertically. Four trims are journaled, one per side piece.
TEST_F(AutoBleedMirror, SidesWithoutMarginStillGetTheirPieces) {
  Open(BleedPageJson({{"图层 1", RectJson("c", 10, 10, 100, 64, kFill)}}));
  kxhost::Shape card = doc.byLabel("c");
  auto parameter = MakeParameter(KxAutoBleedActionParameter::kMirror, 1, 90, 54, 0.2);
  action.MirrorBleed(*parameter, card, KxBleedMargins{1, 1, 0, 0});
  // The top and bottom pieces are the overlap band with corners of depth
  // e + 1; the left and right pieces reach 1 beyond the sides.
  std::vector<kxhost::Shape> shapes = LayerShapes(L"图层 1");
  ASSERT_EQ(shapes.size(), 1u);
  std::vector<kxhost::Shape> pair = Members(shapes[0]);
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_TRUE(pair[0].sameObject(card));
  EXPECT_EQ(pair[1].Name(), L"镜像出血");
  ExpectBox(pair[1], {8.8, 10, 101.2, 64}, kPixelSlack);
  EXPECT_EQ(host.journal().count("Shape.Trim"), 4);
}

// With edge fault 0 every side grows by exactly the bleed, to 9..101 by 9..65. The mirror bitmap
// keeps the artwork's grayscale mode instead of becoming CMYK.
TEST_F(AutoBleedMirror, BitmapArtworkKeepsItsColourMode) {
  Open(BleedPageJson(
      {{"图层 1", R"({"label": "c", "type": 5, "box": [10, 10, 100, 64], "bitmap": {"mode": 2, "dpi": 300}})"}}));
  ASSERT_EQ(Execute(KxAutoBleedActionParameter::kMirror, 1, 90, 54, 0)->status, 2);
  std::vector<kxhost::Shape> pair = Members(Members(LayerShapes(L"图层 1").at(0)).at(0));
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_EQ(pair[1].Name(), L"镜像出血");
  EXPECT_EQ(pair[1].Bitmap().Mode(), kxhost::BitmapGrayscale);
  ExpectBox(pair[1], {9, 9, 101, 65}, kPixelSlack);
  // Bitmaps are cropped directly: no 300-dpi fallback.
  for (const standin::JournalEntry& entry : host.journal().byName("Shape.ConvertToBitmapEx"))
    EXPECT_EQ(entry.arguments.find(L"300"), std::wstring::npos)
        << std::string(entry.arguments.begin(), entry.arguments.end());
}

// A text shape cannot be trimmed, so each of its four side pieces goes through a conversion whose
// arguments include 300. The result still spans 9..101 by 9..65 behind the unchanged text.
TEST_F(AutoBleedMirror, ShapesThatCannotBeTrimmedFallBackToABitmap) {
  Open(BleedPageJson(
      {{"图层 1",
        R"({"label": "c", "type": 6, "frame": [10, 10, 100, 64], "text": {"string": "名片", "font": "Noto Sans CJK SC", "size": 40}})"}}));
  ASSERT_EQ(Execute(KxAutoBleedActionParameter::kMirror, 1, 90, 54, 0)->status, 2);
  long fallbacks = 0;
  for (const standin::JournalEntry& entry : host.journal().byName("Shape.ConvertToBitmapEx"))
    if (entry.arguments.find(L"300") != std::wstring::npos) ++fallbacks;
  EXPECT_EQ(fallbacks, 4);
  std::vector<kxhost::Shape> pair = Members(Members(LayerShapes(L"图层 1").at(0)).at(0));
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_EQ(pair[0].Type(), kxhost::ShapeText);
  EXPECT_EQ(pair[1].Name(), L"镜像出血");
  ExpectBox(pair[1], {9, 9, 101, 65}, kPixelSlack);
}

// The fifth conversion call is made to fail. The run then reports status 5 with the unknown-error
// message and leaves the document dump identical to before. No temporary layer remains, and the
// finishing step is never called.
TEST_F(AutoBleedMirror, HostErrorInsideTheModeRollsTheWholeRunBack) {
  Open(BleedPageJson(
      {{"图层 1", RectJson("c", 10, 10, 100, 64, kFill) + ", " + RectJson("d", 10, 100, 100, 154, kFill)}}));
  const std::string before = standin::dumpCanonical(doc);
  // The second piece's bottom row fails to convert: the first piece is
  // rebuilt, and mirror images, cutters and the temporary layer are about.
  host.faults().failOn("Shape.ConvertToBitmapEx", 5);
  auto parameter = Execute(KxAutoBleedActionParameter::kMirror, 1, 90, 54);
  EXPECT_EQ(parameter->status, 5);
  ASSERT_NE(parameter->Message(), nullptr);
  EXPECT_EQ(std::wstring(parameter->Message()), L"执行时发生未知异常");
  EXPECT_EQ(standin::dumpCanonical(doc), before);
  EXPECT_FALSE(FindLayer(L"TempLayer"));
  EXPECT_EQ(host.counters().finishingCalls, 0);
}

// The group named 出血位 holds four bitmaps at 800 dpi and sits in front of the artwork. The two rows
// are 92 wide and include the corners; the two side strips match the card's 54 height.
TEST_F(AutoBleedMirror, ImageStripsSurroundTheArtworkInFourBitmaps) {
  Open(BleedPageJson({{"图层 1", RectJson("c", 10, 10, 100, 64, kFill)}}));
  ASSERT_EQ(Execute(KxAutoBleedActionParameter::kImageStrips, 1, 90, 54)->status, 2);
  std::vector<kxhost::Shape> shapes = LayerShapes(L"图层 1");
  ASSERT_EQ(shapes.size(), 1u);
  ExpectBox(shapes[0], {9, 9, 101, 65}, kPixelSlack);
  std::vector<kxhost::Shape> outer = Members(shapes[0]);
  ASSERT_EQ(outer.size(), 1u);
  std::vector<kxhost::Shape> pair = Members(outer[0]);
  ASSERT_EQ(pair.size(), 2u);
  kxhost::Shape pieces = pair[0];
  EXPECT_EQ(pieces.Name(), L"出血位");
  ExpectBox(pair[1], {10, 10, 100, 64}, kPixelSlack);
  std::vector<kxhost::Shape> bitmaps = Members(pieces);
  ASSERT_EQ(bitmaps.size(), 4u);
  int rows = 0;
  for (const kxhost::Shape& bitmap : bitmaps) {
    ASSERT_EQ(bitmap.Type(), kxhost::ShapeBitmap);
    EXPECT_EQ(bitmap.Bitmap().Mode(), kxhost::BitmapCMYK);
    EXPECT_EQ(bitmap.Bitmap().ResolutionX(), 800);
    // The rows carry the corners: 1 past each side.
    if (bitmap.SizeWidth() > 90) {
      ++rows;
      EXPECT_NEAR(bitmap.SizeWidth(), 92, kPixelSlack);
    } else {
      EXPECT_NEAR(bitmap.SizeHeight(), 54, kPixelSlack);
    }
  }
  EXPECT_EQ(rows, 2);
}

// A card turned by an angle that is not a quarter ends as big as the same card
// drawn as a rectangle: its mirrored pieces are cropped exactly to their bands.
TEST_F(AutoBleedMirror, ATurnedBitmapCardEndsLikeTheSameVectorCard) {
  // Each call opens a fresh document with one card, bleeds it in mirror mode and returns the
  // single result's width and height. At 5 and 30 degrees, the bitmap card and the rectangle must
  // end within 0.05 of each other.
  auto bledSize = [&](const std::string& card) {
    Open(BleedPageJson({{"图层 1", card}}));
    EXPECT_EQ(Execute(KxAutoBleedActionParameter::kMirror, 1, 90, 54, 0.2)->status, 2);
    std::vector<kxhost::Shape> shapes = LayerShapes(L"图层 1");
    EXPECT_EQ(shapes.size(), 1u);
    return std::make_pair(shapes.at(0).SizeWidth(), shapes.at(0).SizeHeight());
  };
  for (int angle : {5, 30}) {
    SCOPED_TRACE(angle);
    const std::string turned = R"(, "rotate": )" + std::to_string(angle);
    auto vector = bledSize(RectJson("c", 10, 10, 100, 64, kFill + turned));
    auto bitmap = bledSize(R"({"label": "c", "type": 5, "box": [10, 10, 100, 64], "bitmap": {"mode": 4, "dpi": 300})" +
                           turned + "}");
    EXPECT_NEAR(bitmap.first, vector.first, 0.05);
    EXPECT_NEAR(bitmap.second, vector.second, 0.05);
  }
}
