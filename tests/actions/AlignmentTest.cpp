// Alignment on the front/back grid, the split and the grid on their own.
#include "LayoutTestSupport.h"

#include <KxAlignmentActionParameter.h>
#include <KxAlignmentHoriAction.h>
#include <KxAlignmentVertAction.h>
#include <KxFrontBackGrid.h>
#include <kxhost/Outline.h>
#include <kxhost/Shape.h>

namespace {

using Actions::KxAlignmentActionParameter;

class AlignmentTest : public LayoutTest {
 protected:
  // Copies the action's message into message, or an empty string when there is none, and returns
  // the parameter's status.
  int Align(bool horizontal, std::wstring* message = nullptr) {
    Actions::KxAlignmentAction* action = horizontal
                                             ? static_cast<Actions::KxAlignmentAction*>(context->alignmentHoriAction)
                                             : context->alignmentVertAction;
    KxAlignmentActionParameter parameter(context, document, action->GetName(), 0);
    action->Execute(parameter, 0);
    if (message) *message = parameter.Message() ? parameter.Message() : L"";
    return parameter.status;
  }
  void ExpectAt(const std::string& label, double left, double top) {
    EXPECT_NEAR(Shape(label).LeftX(), left, 1e-9) << label;
    EXPECT_NEAR(Shape(label).TopY(), top, 1e-9) << label;
  }
  void ExpectPageSize(double width, double height) {
    EXPECT_NEAR(document.ActivePage().SizeWidth(), width, 1e-9);
    EXPECT_NEAR(document.ActivePage().SizeHeight(), height, 1e-9);
  }
};

// Both cases must end in the same layout, fronts at x 0 and backs at x 92, rows topping at 110 and
// 54. These expectations match columns 90 wide and rows 54 high with a gap of 2: 90 + 2 + 90 = 182
// and 54 + 2 + 54 = 110.
TEST_F(AlignmentTest, BothDirectionsEndInTheSameGrid) {
  struct Case {
    bool horizontal;
    std::string shapes;
  };
  const Case cases[] = {
      // Fronts in the left column, backs in the right one.
      {false, Join({Card("f1", 5, 200), Card("f2", 8, 100), Card("b1", 150, 205), Card("b2", 148, 98)})},
      // Fronts in the upper row, backs in the lower one.
      {true, Join({Card("f1", 10, 200), Card("f2", 120, 205), Card("b1", 12, 50), Card("b2", 118, 45)})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.horizontal ? "horizontal" : "vertical");
    Open(PageJson(c.shapes + "," + Guide("g", 3, 7)));
    EXPECT_EQ(Align(c.horizontal), Actions::kxStatusSuccess);
    ExpectPageSize(182, 110);
    ExpectAt("f1", 0, 110);
    ExpectAt("f2", 0, 54);
    ExpectAt("b1", 92, 110);
    ExpectAt("b2", 92, 54);
    EXPECT_NEAR(Shape("g").BottomY(), 7, 1e-9);  // guidelines never move
  }
  // The log is not cleared between the two cases, so these lines stay in it after the loop; the
  // horizontal run writes the first two.
  EXPECT_TRUE(Logged("开始执行\"水平对齐\"."));
  EXPECT_TRUE(Logged("\"水平对齐\"执行完成."));
  EXPECT_TRUE(Logged("整页对齐模式, 重新设置页面大小"));
}

// With twenty cards of 20 x 10, the whole-page grid is 20 + 2 + 20 = 42 wide and 10 × 10 + 9 × 2 =
// 118 high. l9 ends bottom left (top 10) and r0 ends top right (x 22, top 118).
TEST_F(AlignmentTest, TheSelectionDecidesTheMode) {
  // Twenty small cards in two columns: one of them selected is still the whole page.
  std::vector<std::string> cards;
  for (int row = 0; row < 10; ++row) {
    cards.push_back(Card("l" + std::to_string(row), 0, 280 - row * 25, 20, 10));
    cards.push_back(Card("r" + std::to_string(row), 100, 280 - row * 25, 20, 10));
  }
  Open(PageJson(Join(cards), R"(,"selection":["r3"])"));
  EXPECT_EQ(Align(false), Actions::kxStatusSuccess);
  ExpectPageSize(42, 118);
  ExpectAt("l9", 0, 10);
  ExpectAt("r0", 22, 118);

  // Three of five: stacked in one column from the first one's corner, the page kept.
  for (bool horizontal : {false, true}) {
    SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
    Open(PageJson(Join({Card("s1", 50, 100, 30, 20), Card("s2", 10, 150, 40, 30), Card("s3", 5, 20, 20, 10),
                        Card("n1", 150, 150), Card("n2", 150, 20)}),
                  R"(,"selection":["s1","s2","s3"])"));
    EXPECT_EQ(Align(horizontal), Actions::kxStatusSuccess);
    ExpectPageSize(210, 297);
    // Vertical reads top to bottom (s2, s1, s3), horizontal left to right (s3, s2, s1).
    const std::vector<std::string> order =
        horizontal ? std::vector<std::string>{"s3", "s2", "s1"} : std::vector<std::string>{"s2", "s1", "s3"};
    const double left = horizontal ? 5 : 10;
    const double top = horizontal ? 30 : 180;
    // The pitch 32 is the tallest selected card, 30, plus the gap of 2. The start is the first
    // card's top-left corner: s2 at (10, 180) for vertical, s3 at (5, 30) for horizontal.
    for (size_t i = 0; i < order.size(); ++i) ExpectAt(order[i], left, top - 32.0 * i);
    EXPECT_NEAR(Shape("n1").LeftX(), 150, 1e-9);
    EXPECT_TRUE(Logged("选中对齐模式, 不设置页面大小"));
  }

  // As many selected as the page holds, guidelines not counted: the whole page.
  Open(PageJson(Join({Card("a", 5, 200), Card("b", 150, 205), Guide("g", 1, 1)}), R"(,"selection":["a","b","g"])"));
  // The guideline is selected too but not counted, so the two cards make up the whole page. One
  // row gives a page 182 wide and 54 high.
  EXPECT_EQ(Align(false), Actions::kxStatusSuccess);
  ExpectPageSize(182, 54);
}

// Two fronts and three backs filled by duplication to four rows give four of each. The page is 4 ×
// 54 + 3 × 2 = 222 high with a row pitch of 56. The layer then holds the five originals and three
// duplicates, 8 in all.
TEST_F(AlignmentTest, GridFillsColumnsWithDuplicatesUpToTheRows) {
  Open(PageJson(
      Join({Card("f1", 0, 200), Card("f2", 0, 100), Card("b1", 120, 220), Card("b2", 120, 150), Card("b3", 120, 60)})));
  KxAlignmentActionParameter columns(context, document, nullptr, 0);
  columns.pPage = document.ActivePage();
  columns.nAlignMode = KxAlignmentActionParameter::kWholePage;
  context->alignmentVertAction->SplitFrontBack(&columns);
  ASSERT_EQ(columns.pFrontShapes.Count(), 2);
  ASSERT_EQ(columns.pBackShapes.Count(), 3);
  columns.isFillByDuplicate = 1;
  Actions::ArrangeFrontBackGrid(&columns, 4, nullptr, nullptr, false);
  ASSERT_EQ(columns.pFrontShapes.Count(), 4);
  ASSERT_EQ(columns.pBackShapes.Count(), 4);
  ExpectPageSize(182, 222);
  for (LONG row = 1; row <= 4; ++row) {
    EXPECT_NEAR(columns.pFrontShapes.Item(row).LeftX(), 0, 1e-9);
    EXPECT_NEAR(columns.pFrontShapes.Item(row).TopY(), 222 - 56.0 * (row - 1), 1e-9);
    EXPECT_NEAR(columns.pBackShapes.Item(row).LeftX(), 92, 1e-9);
    EXPECT_NEAR(columns.pBackShapes.Item(row).TopY(), 222 - 56.0 * (row - 1), 1e-9);
  }
  EXPECT_EQ(WorkLayer().Shapes().Count(), 8);

  // Fewer rows than a column holds: the surplus stays where it was.
  Open(PageJson(Join({Card("f1", 0, 200), Card("f2", 0, 100), Card("f3", 0, 10)})));
  columns.pPage = document.ActivePage();
  context->alignmentVertAction->SplitFrontBack(&columns);
  Actions::ArrangeFrontBackGrid(&columns, 2, nullptr, nullptr, false);
  ExpectAt("f2", 0, 54);
  ExpectAt("f3", 0, 64);
}

// The maxima are starting values: width 100 beats both cards' widths and stays, height 0 grows to
// the tallest card, 40. Two rows give 40 + 2 + 40 = 82 high. The page is one column of 100 wide,
// or two, 100 + 2 + 100 = 202, when asked to keep two.
TEST_F(AlignmentTest, GridTakesStartingMaximaAndMayKeepOneColumn) {
  struct Case {
    bool keepTwoColumns;
    double pageWidth;
  };
  for (const Case& c : {Case{false, 100}, Case{true, 202}}) {
    Open(PageJson(Join({Card("f1", 0, 200, 60, 40), Card("f2", 0, 100, 50, 30)})));
    KxAlignmentActionParameter columns(context, document, nullptr, 0);
    columns.pPage = document.ActivePage();
    columns.nAlignMode = KxAlignmentActionParameter::kWholePage;
    context->alignmentVertAction->SplitFrontBack(&columns);
    ASSERT_EQ(columns.pBackShapes.Count(), 0);
    double maxWidth = 100;
    double maxHeight = 0;
    Actions::ArrangeFrontBackGrid(&columns, 0, &maxWidth, &maxHeight, c.keepTwoColumns);
    EXPECT_EQ(maxWidth, 100);
    EXPECT_EQ(maxHeight, 40);
    ExpectPageSize(c.pageWidth, 82);
    ExpectAt("f2", 0, 40);
  }
}

TEST_F(AlignmentTest, ThinOutlinesOfPageSizedFramesGoWhenTheOptionIsOn) {
  struct Case {
    bool option;
    double frameOutline;
    bool frameKeepsIt;
  };
  const std::string outline = R"(,"outline":{"width":%W,"color":{"cmyk":[0,0,0,100]}})";
  auto withOutline = [&](double width) {
    std::string text = outline;
    // std::to_string writes six decimals, e.g. 0.300000, in place of %W.
    text.replace(text.find("%W"), 2, std::to_string(width));
    return text;
  };
  // Only the frame about the page's size loses its outline, and only when the option is on and the
  // outline is 0.3 rather than 0.5. The 0.2 outlines of the cards, the grouped one included, are
  // kept in every case.
  for (const Case& c : {Case{true, 0.3, false}, Case{true, 0.5, true}, Case{false, 0.3, true}}) {
    SCOPED_TRACE(c.frameOutline);
    Open(PageJson(Join({Card("frame", 0, 0, 210.1, 297, withOutline(c.frameOutline)),
                        "{\"type\":7,\"members\":[" + Card("c1", 10, 200, 90, 54, withOutline(0.2)) + "]}",
                        Card("c2", 110, 200, 90, 54, withOutline(0.2))})));
    facade->IsAutoNoBorder = c.option;
    EXPECT_EQ(Align(false), Actions::kxStatusSuccess);
    EXPECT_EQ(Shape("frame").Outline().Type() != 0, c.frameKeepsIt);
    EXPECT_NEAR(Shape("c1").Outline().Width(), 0.2, 1e-9);
    EXPECT_NEAR(Shape("c2").Outline().Width(), 0.2, 1e-9);
  }
}

TEST_F(AlignmentTest, EmptyPageRefusesAndGuidelinesOnlyFailAndRollBack) {
  Open(PageJson(""));
  std::wstring message;
  EXPECT_EQ(Align(false, &message), Actions::kxStatusWarning);
  EXPECT_EQ(message, L"垂直对齐: 文档中没有物件.");
  // The missing begin line shows the refusal happens before the base run starts.
  EXPECT_FALSE(Logged("BaseAction Begin..."));

  // The grid asks for a page of 0 x -2, which the host refuses.
  Open(PageJson(Guide("g", 10, 10)));
  const std::string before = Dump();
  EXPECT_EQ(Align(true, &message), Actions::kxStatusErrorMessage);
  EXPECT_EQ(Dump(), before);
  EXPECT_TRUE(Logged("执行结果不成功, 则回滚操作"));
}

}  // namespace
