// The barcode as curves: the mapping, the figures of the Code 39 font, a
// rendering that a scanner reads, and a missing font.
#include "ActionTestSupport.h"
#include "SaveTestSupport.h"

#include <save/KxBarcodeText.h>
#include <save/KxOrderSheet.h>
#include <kxhost/Curve.h>
#include <kxhost/Fill.h>
#include <kxhost/Layer.h>
#include <kxhost/Outline.h>
#include <kxhost/Page.h>
#include <kxhost/Shape.h>
#include <standin/Render.h>

#include <QImage>
#include <QTemporaryDir>

namespace {

class BarcodeTextTest : public ActionTest {
 protected:
  BarcodeTextTest() { UseBarcodeFont(); }
  ~BarcodeTextTest() override { UseBarcodeFont(); }
  kxhost::Shape Draw(const wchar_t* text, double left = 10, double top = 40) {
    return DrawBarcodeText(host.application(), mainWindow, text, left, top);
  }
  // Draws the code alone on a page of that width and reads the page's PNG back.
  std::string Scan(const wchar_t* code, int pageWidth) {
    Open(R"({"format":"kx-standin-document","version":1,"pages":[{"size":[)" + std::to_string(pageWidth) + ",40]}]}");
    if (!Draw(code, 10, 30)) return "no barcode";
    QTemporaryDir dir;
    const std::string png = dir.filePath("barcode.png").toStdString();
    if (!standin::renderPage(document, 1, 200).save(QString::fromStdString(png))) return "no picture";
    return ReadBarcodes(png);
  }
};

// Code 39 shows digits, letters and "-. $/+%"; a text with anything else (a
// zero byte included, which would end the drawn code early) draws no barcode.
TEST(Code39Text, OnlyTheSymbologysCharacters) {
  const struct {
    std::string text;
    bool code39;
  } cases[] = {
      {"KX2024-001", true},
      {"a.b $/+%", true},
      {"", false},
      {"KX*1", false},
      {"名片", false},
      {std::string("KX\0"
                   "1",
                   4),
       false},
      {std::string(1, '\0'), false},
      {"KX_1", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsCode39Text(c.text), c.code39) << c.text.size() << " bytes: " << c.text;
}

TEST(BarcodeMapping, PathPointsAsPointsFromTheAnchor) {
  const KxBarcodeMapping map{10, 40};
  // (72, 23) lands 25.4 mm right of left at the height of top; (0, 95) at
  // left, 25.4 mm above top.
  EXPECT_DOUBLE_EQ(map.X(72), 35.4);
  EXPECT_DOUBLE_EQ(map.Y(23), 40);
  EXPECT_DOUBLE_EQ(map.X(0), 10);
  EXPECT_DOUBLE_EQ(map.Y(95), 65.4);
}

TEST_F(BarcodeTextTest, EveryBarIsOneClosedBlackSubpath) {
  Open(PageJson(""));
  document.SetUnit(kxhost::UnitInch);
  kxhost::Shape barcode = Draw(L"*KX2024*");
  ASSERT_TRUE(barcode);
  EXPECT_EQ(document.Unit(), kxhost::UnitMillimeter);
  EXPECT_EQ(barcode.Type(), 3);
  EXPECT_EQ(barcode.Outline().Type(), 0);
  EXPECT_EQ(barcode.Fill().Type(), 1);
  EXPECT_EQ(barcode.Fill().UniformColor().CMYKBlack(), 100);
  // Five bars a character, each a closed rectangle of four points.
  EXPECT_EQ(host.journal().count("Curve.CreateSubPath"), 40);
  EXPECT_EQ(host.journal().count("SubPath.AppendLineSegment"), 40 * 3);
  const auto closes = host.journal().byName("SubPath.Closed=");
  ASSERT_EQ(closes.size(), 40u);
  for (const auto& entry : closes) EXPECT_EQ(entry.arguments, L"-1");
  // Hanging from the anchor's top, starting at its left edge.
  EXPECT_NEAR(barcode.LeftX(), 10, 0.5);
  EXPECT_LT(barcode.TopY(), 42);
  EXPECT_GT(barcode.BottomY(), 30);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(BarcodeTextTest, AllFortyThreeCharactersAreReadBackByAScanner) {
  EXPECT_EQ(Scan(L"*0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*", 360),
            "CODE-39:0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%\n");
}

TEST_F(BarcodeTextTest, LowerCaseIsDrawnAsUpperCase) { EXPECT_EQ(Scan(L"*kx12*", 120), "CODE-39:KX12\n"); }

TEST_F(BarcodeTextTest, MissingFontIsReportedOnceAndDrawsNothing) {
  Open(PageJson(""));
  UseBarcodeFont(false);
  const LONG before = WorkLayer().Shapes().Count();
  EXPECT_FALSE(Draw(L"*KX2024*"));
  EXPECT_EQ(WorkLayer().Shapes().Count(), before);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"提示|请安装“3 of 9 Barcode”字体"});
}

}  // namespace
