// Auto paging onto the face pages, smart paging into one page per piece, and
// the hand-over of a plain single page to auto paging through the docker.
#include "LayoutTestSupport.h"

#include <KxAutoPagingAction.h>
#include <KxPagingActionParameter.h>
#include <KxSmartPagingAction.h>
#include <kxhost/Layer.h>
#include <kxhost/Shape.h>

namespace {

using Names = std::vector<std::string>;

class PagingTest : public LayoutTest {
 protected:
  // Both paging actions share this runner. It gives them a 1 mm bleed and the action's own name.
  int Page(Actions::KxBaseAction* action, std::wstring* message = nullptr) {
    Actions::KxPagingActionParameter parameter(context, document, action->GetName(), 0);
    parameter.dBleedWidth = 1;
    action->Execute(parameter, 0);
    if (message) *message = parameter.Message() ? parameter.Message() : L"";
    return parameter.status;
  }
  int AutoPage(std::wstring* message = nullptr) { return Page(context->autoPagingAction, message); }
  int SmartPage(std::wstring* message = nullptr) { return Page(context->smartPagingAction, message); }
  LONG ShapesOn(const std::string& page) {
    LONG count = 0;
    kxhost::Shapes shapes = PageNamed(page).Shapes();
    // Each shape adds true or false, so only non-guideline shapes are counted.
    for (LONG i = 1; i <= shapes.Count(); ++i) count += shapes.Item(i).Type() != kxhost::ShapeGuideline;
    return count;
  }
  // Guidelines are counted as the page's total minus its non-guideline shapes.
  LONG GuidelinesOn(const std::string& page) { return PageNamed(page).Shapes().Count() - ShapesOn(page); }
};

// Cards in a left (front) and a right (back) column, top down.
std::string Columns(const std::string& prefix, int fronts, int backs, double width = 90, double height = 54) {
  std::vector<std::string> cards;
  // Fronts stand at x 0 and backs at x 110, with bottoms 230, 170, … stepping down 60.
  for (int i = 0; i < fronts; ++i)
    cards.push_back(Card(prefix + "f" + std::to_string(i + 1), 0, 230 - i * 60, width, height));
  for (int i = 0; i < backs; ++i)
    cards.push_back(Card(prefix + "b" + std::to_string(i + 1), 110, 230 - i * 60, width, height));
  return Join(cards);
}

TEST_F(PagingTest, AutoPagingMovesTheColumnsOntoFacePages) {
  // Page 2 ("work") is active, so the first page ("keep") is left in place.
  Open(PagesJson({{"keep", Card("k", 0, 0)}, {"work", Columns("", 2, 2)}}, R"(,"activePage":2)"));
  ASSERT_EQ(AutoPage(), Actions::kxStatusSuccess);
  EXPECT_EQ(PageNames(), (Names{"keep", "正面", "背面"}));
  for (const char* face : {"正面", "背面"}) {
    SCOPED_TRACE(face);
    kxhost::Page page = PageNamed(face);
    EXPECT_NEAR(page.SizeWidth(), 90, 1e-9);
    // Two 54 mm cards with a 2 mm step give 54 + 2 + 54 = 110, which puts f1's bottom at 56.
    EXPECT_NEAR(page.SizeHeight(), 110, 1e-9);
    EXPECT_EQ(ShapesOn(face), 2);
    // The guides and grid layers of each face page end up hidden, unprintable and locked.
    for (const kxhost::Layer& layer : {page.GuidesLayer(), page.GridLayer()}) {
      EXPECT_FALSE(layer.Visible());
      EXPECT_FALSE(layer.Printable());
      EXPECT_FALSE(layer.Editable());
    }
  }
  EXPECT_EQ(LeftBottom("f1"), std::make_pair(0.0, 56.0));
  EXPECT_EQ(LeftBottom("f2"), std::make_pair(0.0, 0.0));
  EXPECT_EQ(LeftBottom("b2"), std::make_pair(0.0, 0.0));
  // The run leaves the first page of the document active.
  EXPECT_EQ(document.ActivePage().Index(), 1);
  EXPECT_TRUE(Logged("创建\"正面\"页面..."));
  EXPECT_TRUE(Logged("\"自动分页\"执行完成"));
}

TEST_F(PagingTest, AutoPagingCountsColumnsAndVarnishPages) {
  struct Case {
    const char* what;
    std::vector<FixturePage> pages;
    int activePage;
    std::wstring message;                              // empty: accepted
    Names names;                                       // pages after an accepted run
    std::vector<std::pair<std::string, LONG>> pieces;  // pieces per face page
  };
  const Case cases[] = {
      {"3 fronts and 1 back", {{"work", Columns("", 3, 1)}}, 1, L"", {"正面", "背面"}, {{"正面", 3}, {"背面", 3}}},
      {"no backs", {{"work", Columns("", 2, 0)}}, 1, L"", {"正面"}, {{"正面", 2}}},
      {"3 fronts and 2 backs",
       {{"work", Columns("", 3, 2)}},
       1,
       L"检测到正面物件数[3]与背面物件数[2]不一致, 自动分页停止.",
       {},
       {}},
      {"active varnish page of two",
       {{"work", Columns("", 2, 2)}, {"UV页面", Columns("u", 2, 2)}},
       2,
       L"",
       {"正面", "背面", "UV正面", "UV背面"},
       {{"UV正面", 2}, {"UV背面", 2}}},
      {"varnish page among three",
       {{"work", Columns("", 2, 2)}, {"x", ""}, {"UV页面", Columns("u", 2, 2)}},
       3,
       L"不能在\"UV页面\", \"UV正面\", \"UV背面\"上使用分页功能, 自动分页停止.",
       {},
       {}},
      {"one varnish piece repeats",
       {{"work", Columns("", 4, 4)}, {"UV页面", Columns("u", 1, 0)}},
       1,
       L"",
       {"正面", "背面", "UV正面"},
       {{"正面", 4}, {"UV正面", 4}}},
      {"varnish 2+2 against 4+4",
       {{"work", Columns("", 4, 4, 40, 20)}, {"UV页面", Columns("u", 2, 2)}},
       1,
       L"检测到正常物件数[4]与UV物件数[2]不一致, 自动分页停止.",
       {},
       {}},
      {"varnish 3+2",
       {{"work", Columns("", 3, 3)}, {"UV页面", Columns("u", 3, 2)}},
       1,
       L"检测到正面UV物件数[3]与背面UV物件数[2]不一致, 自动分页停止.",
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(PagesJson(c.pages, ",\"activePage\":" + std::to_string(c.activePage)));
    const std::string before = Dump();
    ClearLog();
    std::wstring message;
    const int status = AutoPage(&message);
    if (!c.message.empty()) {
      EXPECT_EQ(status, Actions::kxStatusWarning);
      EXPECT_EQ(message, c.message);
      // Refusals come before the action's begin log, so no work is started or undone.
      EXPECT_FALSE(Logged("BaseAction Begin..."));
      EXPECT_EQ(Dump(), before);
      continue;
    }
    ASSERT_EQ(status, Actions::kxStatusSuccess) << Utf8(message);
    EXPECT_EQ(PageNames(), c.names);
    for (const auto& [page, count] : c.pieces) EXPECT_EQ(ShapesOn(page), count) << page;
  }
}

TEST_F(PagingTest, AutoPagingOnGuidelinesOnlyFailsAndRollsBack) {
  // A page holding only a guideline ends in an error, which the dump comparison shows was rolled
  // back.
  Open(PageJson(Guide("g", 5, 5)));
  const std::string before = Dump();
  EXPECT_EQ(AutoPage(), Actions::kxStatusErrorMessage);
  EXPECT_EQ(Dump(), before);
}

TEST_F(PagingTest, SmartPagingGivesEveryPieceItsOwnPageTopDown) {
  // The cards are listed out of order: pages follow the tops, f1 (top 254) first. The guideline
  // belongs to no page.
  Open(PagesJson({{"正面", Join({Card("f2", 0, 100), Card("f1", 0, 200), Card("f3", 0, 0), Guide("g", 5, 5)})},
                  {"背面", Join({Card("b1", 0, 200), Card("b3", 0, 0), Card("b2", 0, 100)})}}));
  ASSERT_EQ(SmartPage(), Actions::kxStatusSuccess);
  // Front and back pages alternate row by row.
  EXPECT_EQ(PageNames(), (Names{"正面-1", "背面-1", "正面-2", "背面-2", "正面-3", "背面-3"}));
  const std::pair<const char*, const char*> placed[] = {{"正面-1", "f1"}, {"背面-1", "b1"}, {"正面-2", "f2"},
                                                        {"背面-2", "b2"}, {"正面-3", "f3"}, {"背面-3", "b3"}};
  for (const auto& [page, label] : placed) {
    EXPECT_NEAR(PageNamed(page).SizeWidth(), 90, 1e-9) << page;
    EXPECT_NEAR(PageNamed(page).SizeHeight(), 54, 1e-9) << page;
    EXPECT_EQ(ShapesOn(page), 1) << page;
    EXPECT_TRUE(PageNamed(page).Shapes().Item(1).sameObject(Shape(label))) << page;
    // The guideline is not carried onto any new page.
    EXPECT_EQ(GuidelinesOn(page), 0) << page;
    EXPECT_EQ(LeftBottom(label), std::make_pair(0.0, 0.0)) << page;
  }
  EXPECT_EQ(document.ActivePage().Index(), 1);
  EXPECT_TRUE(Logged("开始移动\"背面-3\"物件!"));
}

TEST_F(PagingTest, SmartPagingRefusesInItsOrder) {
  struct Case {
    const char* what;
    std::vector<FixturePage> pages;
    std::wstring message;  // empty: accepted
  };
  const Case cases[] = {
      {"sizes within rounding", {{"正面", Card("f", 0, 0, 50.04, 90)}, {"背面", Card("b", 0, 0, 50.0, 90)}}, L""},
      {"sizes apart",
       {{"正面", Card("f", 0, 0, 50.06, 90)}, {"背面", Card("b", 0, 0, 50.0, 90)}},
       L"分页失败: 页面中各物件尺寸不一致!"},
      {"two backs",
       {{"正面", Card("f", 0, 0)}, {"背面", Card("b", 0, 0)}, {"背面", Card("c", 0, 0)}},
       L"分页失败: 存在多个名称为\"背面\"的页面!"},
      {"two backs and sizes apart",
       {{"正面", Card("f", 0, 0)}, {"背面", Card("b", 0, 0)}, {"背面", Card("c", 0, 0, 80)}},
       L"分页失败: 页面中各物件尺寸不一致!"},
      {"a near name",
       {{"正面 ", Card("f", 0, 0)}, {"背面", Card("b", 0, 0)}},
       L"分页失败: 存在名称不为\"正面, 背面, UV正面, UV背面\"四个之内的页面!"},
      {"no front", {{"背面", Card("b", 0, 0)}}, L"分页失败: 缺少\"正面\"页面!"},
      {"unequal faces",
       {{"正面", Card("f", 0, 0)}, {"UV正面", Join({Card("u", 0, 0), Card("v", 0, 100)})}},
       L"分页失败, 各页面物件数不一致!"},
      {"guidelines are no pieces",
       {{"正面", Join({Card("f", 0, 0), Guide("g", 1, 1)})}, {"背面", Card("b", 0, 0)}},
       L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(PagesJson(c.pages));
    const std::string before = Dump();
    std::wstring message;
    const int status = SmartPage(&message);
    if (c.message.empty()) {
      EXPECT_EQ(status, Actions::kxStatusSuccess) << Utf8(message);
      continue;
    }
    EXPECT_EQ(status, Actions::kxStatusWarning);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(Dump(), before);
  }
}

TEST_F(PagingTest, SmartPagingOnAPlainPageHandsOverToAutoPaging) {
  // The cards are groups, so that the nested command does not ask to group them.
  const std::string cards = Join(
      {R"({"type":7,"members":[)" + Card("f", 0, 200) + "]}", R"({"type":7,"members":[)" + Card("b", 110, 200) + "]}"});
  // Hidden docker: nothing happens and nothing is shown.
  Open(PageJson(cards));
  const std::string before = Dump();
  // While the docker is hidden, the run is refused, nothing changes and no message box appears.
  EXPECT_EQ(SmartPage(), Actions::kxStatusRefused);
  EXPECT_EQ(Dump(), before);
  EXPECT_TRUE(Boxes().empty());

  FakeDocker& panel = ShowDocker();
  panel.answer = PanelValues(2, 0.2, 90, 54, 0, 0, 0);
  // The status is still Refused, yet the nested auto-paging command has replaced the page with the
  // two face pages.
  EXPECT_EQ(SmartPage(), Actions::kxStatusRefused);
  EXPECT_EQ(PageNames(), (Names{"正面", "背面"}));
  EXPECT_TRUE(Logged("开始命令组: 自动分页"));
  EXPECT_TRUE(Boxes().empty());
  // Bleed lines at the docker's width: inset 2 mm from the card's edges.
  bool inset = false;
  kxhost::Shapes guides = document.MasterPage().GuidesLayer().Shapes();
  // The flag is set if any master guideline lies at x 2, that is, 2 mm in from a card edge at 0.
  for (LONG i = 1; i <= guides.Count(); ++i) inset |= std::abs(guides.Item(i).LeftX() - 2) < 1e-9;
  EXPECT_TRUE(inset);
}

}  // namespace
