// Reverse paging: pieces dealt onto the faces by page names or by the dialog,
// laid out on one new first page.
#include "LayoutTestSupport.h"

#include <KxReversePagingAction.h>
#include <KxReversePagingActionParameter.h>
#include <kxhost/Shape.h>
#include <standin/Faults.h>

#include <QWidget>

namespace {

class ReversePagingTest : public LayoutTest {
 protected:
  // Runs the action with its display name. A null message is returned as an empty string, and the
  // caller gets the status.
  int Reverse(std::wstring* message = nullptr) {
    Actions::KxReversePagingActionParameter parameter(context, document, L"拆销分页", 0);
    context->reversePagingAction->Execute(parameter, 0);
    if (message) *message = parameter.Message() ? parameter.Message() : L"";
    return parameter.status;
  }
  // One page per name, each holding one 90 x 54 card labelled p1, p2, ...
  void OpenPages(const std::vector<std::string>& names) {
    // Page i+1 gets card "p" + (i+1) at (10, 10), so card labels follow page order.
    std::vector<FixturePage> pages;
    for (size_t i = 0; i < names.size(); ++i) pages.push_back({names[i], Card("p" + std::to_string(i + 1), 10, 10)});
    Open(PagesJson(pages));
  }
  // The layout must leave exactly one page of the given size.
  void ExpectSheet(double width, double height) {
    ASSERT_EQ(document.Pages().Count(), 1);
    EXPECT_NEAR(document.Pages().Item(1).SizeWidth(), width, 1e-9);
    EXPECT_NEAR(document.Pages().Item(1).SizeHeight(), height, 1e-9);
  }
};

// Cards are 90 wide and 54 high, with a gap of 2. With four face names, columns start at 0, 92,
// 184, 276, so the width is 276 + 90 = 366; the "-1" pages form the upper row at 56, so the height
// is 56 + 54 = 110. Two faces give 92 + 90 = 182. Five pages on two faces take three rows (0, 56,
// 112), for a height of 112 + 54 = 166.
TEST_F(ReversePagingTest, PageNamesDecideTheFaceColumns) {
  struct Case {
    const char* what;
    std::vector<std::string> pages;
    double width, height;
    std::vector<std::pair<double, double>> corners;  // left and bottom of p1, p2, ...
  };
  const Case cases[] = {
      {"four faces",
       {"正面-1", "背面-1", "UV正面-1", "UV背面-1", "正面-2", "背面-2", "UV正面-2", "UV背面-2"},
       366,
       110,
       {{0, 56}, {92, 56}, {184, 56}, {276, 56}, {0, 0}, {92, 0}, {184, 0}, {276, 0}}},
      {"front and single varnish",
       {"正面-1", "UV正面-1", "正面-2", "UV正面-2"},
       182,
       110,
       {{0, 56}, {92, 56}, {0, 0}, {92, 0}}},
      {"five pages on two faces",
       {"正面-1", "背面-1", "正面-2", "背面-2", "正面-3"},
       182,
       166,
       {{0, 112}, {92, 112}, {0, 56}, {92, 56}, {0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenPages(c.pages);
    ASSERT_EQ(Reverse(), Actions::kxStatusSuccess);
    ExpectSheet(c.width, c.height);
    for (size_t i = 0; i < c.corners.size(); ++i) {
      const std::string label = "p" + std::to_string(i + 1);
      EXPECT_EQ(LeftBottom(label), c.corners[i]) << label;
    }
    // When page names settle the faces, no dialog is requested.
    EXPECT_TRUE(dialogs.Requests().empty());
  }
  EXPECT_FALSE(Logged("开始执行\"拆销分页\"..."));
}

TEST_F(ReversePagingTest, PagesBecomeOnePieceEach) {
  // Several shapes are grouped; a page of guidelines only gives a page-sized "kx_rect".
  Open(PagesJson(
      {{"正面-1", Join({Card("a", 0, 0, 40, 54), Card("b", 50, 0, 40, 54)})}, {"背面-1", Guide("g", 5, 5), 100, 60}}));
  // Page 1's piece is the 90-wide group of a and b at x = 0. After a gap of 2, the 100-wide page
  // rectangle starts at 102, so the width is 102 + 100 = 202, and the height is the taller 60.
  ASSERT_EQ(Reverse(), Actions::kxStatusSuccess);
  ExpectSheet(202, 60);
  kxhost::Shape group = Shape("a").ParentGroup();
  ASSERT_TRUE(group);
  EXPECT_TRUE(group.sameObject(Shape("b").ParentGroup()));
  EXPECT_EQ(std::make_pair(group.LeftX(), group.BottomY()), std::make_pair(0.0, 0.0));
  kxhost::ShapeRange rectangles = document.ActivePage().FindShapes(L"kx_rect", 0, VARIANT_FALSE);
  ASSERT_EQ(rectangles.Count(), 1);
  EXPECT_EQ(std::make_pair(rectangles.Item(1).LeftX(), rectangles.Item(1).BottomY()), std::make_pair(102.0, 0.0));
  EXPECT_NEAR(rectangles.Item(1).SizeWidth(), 100, 1e-9);
  // The page-sized rectangle is created without an outline.
  EXPECT_EQ(rectangles.Item(1).Outline().Type(), 0);
}

TEST_F(ReversePagingTest, WithoutFaceNamesTheDialogDecides) {
  // Cancelled: nothing changes, no box, and the user's previous step is still the one undone.
  OpenPages({"正面-1", "正面-2"});
  Shape("p1").Move(5, 0);
  const std::string before = Dump();
  // Closing the dialog without OK counts as a cancellation, and the status is kxStatusRefused.
  WhenShown("KxReversePagingDialog", [](QWidget* dialog) { dialog->close(); });
  EXPECT_EQ(Reverse(), Actions::kxStatusRefused);
  EXPECT_EQ(Dump(), before);
  EXPECT_TRUE(Boxes().empty());
  document.Undo();
  EXPECT_NEAR(Shape("p1").LeftX(), 10, 1e-9);

  // Confirmed with its default, double-sided pages: the second page is the back.
  WhenShown("KxReversePagingDialog", [](QWidget* dialog) { Click(dialog, "btn_OK"); });
  // With the default double-sided setting, "正面-2" is taken as the back, so p2 lands in the second
  // column at 92 on a 182 x 54 sheet.
  EXPECT_EQ(Reverse(), Actions::kxStatusSuccess);
  ExpectSheet(182, 54);
  EXPECT_EQ(LeftBottom("p2"), std::make_pair(92.0, 0.0));
}

TEST_F(ReversePagingTest, RefusalsAndHostErrors) {
  // Here the front page is empty and only the back holds a card. The action still warns with its
  // no-objects message.
  Open(PagesJson({{"正面-1", ""}, {"背面-1", Card("p", 0, 0)}}));
  std::wstring message;
  EXPECT_EQ(Reverse(&message), Actions::kxStatusWarning);
  EXPECT_EQ(message, L"拆销分页: 文档中没有物件.");

  OpenPages({"正面-1", "背面-1"});
  const std::string before = Dump();
  // The first page insertion fails, and the dump must match the one taken before the run.
  host.faults().failOn("Document.InsertPagesEx", 1);
  EXPECT_EQ(Reverse(&message), Actions::kxStatusErrorMessage);
  EXPECT_EQ(Dump(), before);
}

}  // namespace
