// UV making: the varnish page on the work page's grid, in 1200-dpi bitmaps.
#include "LayoutTestSupport.h"

#include <KxMakeUVAction.h>
#include <KxMakeUVActionParameter.h>
#include <kxhost/Bitmap.h>
#include <kxhost/Shape.h>

namespace {

class MakeUVTest : public LayoutTest {
 protected:
  // Runs the make-UV action on the opened document and returns its status. The message is copied
  // only on request, and becomes empty when the action left none.
  int MakeUV(std::wstring* message = nullptr) {
    Actions::KxMakeUVActionParameter parameter(context, document, L"UV制作", 0);
    context->makeUVAction->Execute(parameter, 0);
    if (message) *message = parameter.Message() ? parameter.Message() : L"";
    return parameter.status;
  }
  // fronts in a left column, backs in a right one, and the varnish shapes.
  void OpenWork(int fronts, int backs, const std::string& varnish, const std::string& selection) {
    std::vector<std::string> cards;
    // Fronts stand at x 0 with bottoms 240, 180, 120, …, so each card's top is 60 mm above the
    // next one's.
    for (int i = 0; i < fronts; ++i) cards.push_back(Card("f" + std::to_string(i + 1), 0, 240 - i * 60));
    // Backs start at x 110, 20 mm right of a 90 mm front.
    for (int i = 0; i < backs; ++i) cards.push_back(Card("b" + std::to_string(i + 1), 110, 240 - i * 60));
    if (!varnish.empty()) cards.push_back(varnish);
    // The selection is spliced into the root's "selection" list, so it holds quoted labels such as
    // "\"uv\"".
    Open(PagesJson({{"work", Join(cards), 400, 400}}, R"(,"selection":[)" + selection + "]"));
  }
};

TEST_F(MakeUVTest, RefusalsChangeNothing) {
  struct Case {
    const char* what;
    int fronts;
    std::string selection;
    std::wstring message;
  };
  const Case cases[] = {
      {"empty page", 0, "", L"文档中没有物件, UV制作停止."},
      {"nothing selected", 2, "", L"UV制作: 请选择需要制作UV的物件."},
      {"everything selected", 2, R"("f1","f2")", L"UV制作: 不能将物件全制作为UV."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenWork(c.fronts, 0, "", c.selection);
    // Dumping before and after the run shows that a refusal leaves the document untouched.
    const std::string before = Dump();
    std::wstring message;
    EXPECT_EQ(MakeUV(&message), Actions::kxStatusWarning);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(Dump(), before);
  }
}

TEST_F(MakeUVTest, OneVarnishShapeRepeatsDownItsColumnAsBitmaps) {
  OpenWork(4, 4, Card("uv", 300, 300, 60, 30), R"("uv")");
  ASSERT_EQ(MakeUV(), Actions::kxStatusSuccess);
  EXPECT_EQ(PageNames(), (std::vector<std::string>{"work", "UV页面"}));
  kxhost::Page varnish = PageNamed("UV页面");
  EXPECT_TRUE(varnish.sameObject(document.ActivePage()));
  for (const char* name : {"work", "UV页面"}) {
    // The 90 x 54 cards step 2 mm apart, so the width is 90 + 2 + 90 = 182 and the height is 3 ×
    // 56 + 54 = 222.
    EXPECT_NEAR(PageNamed(name).SizeWidth(), 182, 1e-9) << name;  // two columns on both
    EXPECT_NEAR(PageNamed(name).SizeHeight(), 222, 1e-9) << name;
  }
  kxhost::Shapes pieces = varnish.ActiveLayer().Shapes();
  ASSERT_EQ(pieces.Count(), 4);
  std::vector<double> tops;
  for (LONG i = 1; i <= pieces.Count(); ++i) {
    kxhost::Shape piece = pieces.Item(i);
    EXPECT_EQ(piece.Type(), kxhost::ShapeBitmap);
    EXPECT_NEAR(piece.SizeWidth(), 60, 1e-9);
    EXPECT_NEAR(piece.SizeHeight(), 30, 1e-9);
    // Every piece sits in the left column: the single selected shape is repeated down one column
    // only.
    EXPECT_NEAR(piece.LeftX(), 0, 1e-9);
    EXPECT_NEAR(piece.Bitmap().ResolutionX(), 1200, 1);
    tops.push_back(piece.TopY());
  }
  std::sort(tops.begin(), tops.end());
  // Row tops step by 56 (54 + 2), starting from a 54 mm card at the bottom.
  EXPECT_EQ(tops, (std::vector<double>{54, 110, 166, 222}));
  // Each piece goes through its own bitmap conversion.
  EXPECT_EQ(host.journal().count("Shape.ConvertToBitmapEx"), 4);
}

TEST_F(MakeUVTest, LargerVarnishWidensTheVarnishGrid) {
  OpenWork(2, 2, Card("uv", 300, 300, 100, 60), R"("uv")");
  ASSERT_EQ(MakeUV(), Actions::kxStatusSuccess);
  EXPECT_NEAR(PageNamed("work").SizeWidth(), 182, 1e-9);
  // A 100 × 60 varnish gives 100 + 2 + 100 = 202 across and 60 + 2 + 60 = 122 down, while the work
  // page keeps the 182 of its 90 mm cards.
  EXPECT_NEAR(PageNamed("UV页面").SizeWidth(), 202, 1e-9);
  EXPECT_NEAR(PageNamed("UV页面").SizeHeight(), 122, 1e-9);
}

TEST_F(MakeUVTest, UnequalColumnsFailAndRollBack) {
  OpenWork(3, 2, Card("uv", 300, 300, 60, 30), R"("uv")");
  const std::string before = Dump();
  std::wstring message;
  // Three fronts against two backs is an error rather than a warning. The dump comparison below
  // shows that the partial work was undone.
  EXPECT_EQ(MakeUV(&message), Actions::kxStatusErrorMessage);
  EXPECT_EQ(message, L"检测到正面物件数[3]与背面物件数[2]不一致, UV制作失败.");
  EXPECT_EQ(Dump(), before);
}

}  // namespace
