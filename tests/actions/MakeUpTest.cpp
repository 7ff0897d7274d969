// Make-up and gripper margin: blocks of whole model cells, their pieces and
// rectangles, the varnish pages and the refusals.
#include "LayoutTestSupport.h"

#include <KxMakeUpAction.h>
#include <KxMakeUpActionParameter.h>
#include <KxMouthAction.h>
#include <KxMouthActionParameter.h>
#include <kxhost/Color.h>
#include <kxhost/Fill.h>
#include <kxhost/Outline.h>
#include <kxhost/Shape.h>

namespace {

// These defaults are a 92 × 56 cell, 4 across and 4 down. SetModel copies them onto either
// action's parameter.
struct Model {
  double width = 92, height = 56;
  int across = 4, down = 4;
};

class MakeUpTest : public LayoutTest {
 protected:
  template <class Record>
  void SetModel(Record& parameter, const Model& model) {
    parameter.dModelWidth = model.width;
    parameter.dModelHeight = model.height;
    parameter.nModelNumH = model.across;
    parameter.nModelNumV = model.down;
  }
  int MakeUp(const Model& model = {}, std::wstring* message = nullptr) {
    Actions::KxMakeUpActionParameter parameter(context, document, L"补齐", 0);
    SetModel(parameter, model);
    context->makeUpAction->Execute(parameter, 0);
    if (message) *message = parameter.Message() ? parameter.Message() : L"";
    return parameter.status;
  }
  int Mouth(const Model& model = {}, std::wstring* message = nullptr) {
    Actions::KxMouthActionParameter parameter(context, document, L"留咬口", 0);
    SetModel(parameter, model);
    context->mouthAction->Execute(parameter, 0);
    if (message) *message = parameter.Message() ? parameter.Message() : L"";
    return parameter.status;
  }
  // The members of the group that now holds the design, the design excluded.
  std::vector<kxhost::Shape> Pieces(const std::string& label) {
    std::vector<kxhost::Shape> pieces;
    // A missing group fails the test but still returns an empty list, so the caller's size
    // assertion reports it.
    kxhost::Shape group = Shape(label).ParentGroup();
    EXPECT_TRUE(group) << label;
    if (!group) return pieces;
    for (LONG i = 1; i <= group.Shapes().Count(); ++i) {
      // The design is excluded by object identity, not by label.
      if (!group.Shapes().Item(i).sameObject(Shape(label))) pieces.push_back(group.Shapes().Item(i));
    }
    return pieces;
  }
  // The captions passed to the host, in order.
  std::vector<std::string> Captions() {
    std::vector<std::string> captions;
    // Each CreateParagraphText call adds the text between the first two double quotes of its
    // arguments.
    for (const auto& entry : host.journal().byName("Layer.CreateParagraphText")) {
      const std::string arguments = Utf8(entry.arguments);
      const size_t start = arguments.find('"');
      captions.push_back(arguments.substr(start + 1, arguments.find('"', start + 1) - start - 1));
    }
    return captions;
  }
};

TEST_F(MakeUpTest, EachDesignGetsABlockOfWholeCellsFilledWithMarkedPieces) {
  struct Piece {
    double left, bottom, right, top;
  };
  struct Case {
    const char* what;
    Model model;
    // The caption shows the design's size less 2 mm each way, e.g. 60 × 56 gives 58 × 54. Pieces
    // fill the rest of the block: a 60 mm design in a 92 mm cell gets a 32 mm piece on its right,
    // or on its left when it is a back.
    bool back;  // the design stands in the back column (a front is left of it)
    double width, height;
    std::vector<Piece> pieces;  // relative to the design's bottom-left corner
    std::string caption;
  };
  const Case cases[] = {
      {"exact", {}, false, 92, 56, {}, ""},
      {"side piece", {}, false, 60, 56, {{60, 0, 92, 56}}, "成品尺寸：  58  ×  54"},
      {"side piece of a back", {}, true, 60, 56, {{-32, 0, 0, 56}}, "成品尺寸：  58  ×  54"},
      {"turned model", {}, false, 56, 92, {}, ""},
      {"two cells across", {}, false, 93, 56, {{93, 0, 184, 56}}, "成品尺寸：  91  ×  54"},
      {"bottom piece", {}, false, 92, 50, {{0, -6, 92, 0}}, "成品尺寸：  90  ×  48"},
      // 89.0 is over one 88.5 cell: two cells and an 88 mm side piece.
      {"fractional model", {88.5, 60, 4, 4}, false, 89, 60, {{89, 0, 177, 60}}, "成品尺寸：  87  ×  58"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A back is placed at x 150 with an equal front at x 10 to its left, which makes it a back.
    std::string shapes = Card("d", c.back ? 150 : 10, 100, c.width, c.height);
    if (c.back) shapes += "," + Card("front", 10, 100, c.width, c.height);
    Open(PageJson(shapes));
    // Clearing the journal limits Captions to this run's text calls.
    host.journal().clear();
    ASSERT_EQ(MakeUp(c.model), Actions::kxStatusSuccess);
    const std::vector<kxhost::Shape> pieces = Pieces("d");
    ASSERT_EQ(pieces.size(), c.pieces.size());
    const double left = Shape("d").LeftX();
    const double bottom = Shape("d").BottomY();
    for (size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_NEAR(pieces[i].LeftX() - left, c.pieces[i].left, 1e-6);
      EXPECT_NEAR(pieces[i].BottomY() - bottom, c.pieces[i].bottom, 1e-6);
      EXPECT_NEAR(pieces[i].RightX() - left, c.pieces[i].right, 1e-6);
      EXPECT_NEAR(pieces[i].TopY() - bottom, c.pieces[i].top, 1e-6);
    }
    if (!c.caption.empty()) {
      // A back case yields two captions because the equal front beside it is short of its cell as
      // well.
      ASSERT_EQ(Captions().size(), c.back ? 2u : 1u);
      EXPECT_EQ(Captions()[0], c.caption);
    }
  }
}

TEST_F(MakeUpTest, MarkIsACrossedRectangleWithItsCaptionBehindAndTurnedOnSides) {
  Open(PageJson(Join({Card("side", 10, 200, 60, 56), Card("under", 10, 100, 92, 50)})));
  ASSERT_EQ(MakeUp(), Actions::kxStatusSuccess);
  for (const char* label : {"side", "under"}) {
    SCOPED_TRACE(label);
    const std::vector<kxhost::Shape> pieces = Pieces(label);
    ASSERT_EQ(pieces.size(), 1u);
    ASSERT_EQ(pieces[0].Type(), kxhost::ShapeGroup);
    kxhost::Shapes mark = pieces[0].Shapes();
    ASSERT_EQ(mark.Count(), 2);
    // Item order is front to back, so the rectangle comes first.
    kxhost::Shape rectangle = mark.Item(1);  // in front: the caption is behind it
    kxhost::Shape caption = mark.Item(2);
    EXPECT_EQ(rectangle.Type(), kxhost::ShapeCurve);
    EXPECT_EQ(caption.Type(), kxhost::ShapeCurve);  // converted
    EXPECT_NEAR(rectangle.Outline().Width(), 0.1, 1e-9);
    EXPECT_EQ(rectangle.Outline().Color().CMYKMagenta(), 100);
    EXPECT_EQ(rectangle.Fill().UniformColor().CMYKYellow(), 10);
    EXPECT_EQ(caption.Fill().UniformColor().CMYKYellow(), 100);
    // The side piece is 32 × 56, taller than wide, so its caption is turned 90 degrees. The piece
    // under the design is 92 × 6, so its caption stays upright.
    EXPECT_NEAR(caption.RotationAngle(), std::string(label) == "side" ? 90 : 0, 1e-6);
    // Centred, and filling its tighter direction to r / (r + 0.1) of the piece.
    EXPECT_NEAR(caption.LeftX() + caption.RightX(), rectangle.LeftX() + rectangle.RightX(), 1e-6);
    EXPECT_NEAR(caption.BottomY() + caption.TopY(), rectangle.BottomY() + rectangle.TopY(), 1e-6);
    EXPECT_LT(caption.SizeWidth(), rectangle.SizeWidth());
    EXPECT_LT(caption.SizeHeight(), rectangle.SizeHeight());
    // The caption is smaller than the rectangle both ways, yet fills more than half of it in at
    // least one direction.
    EXPECT_GT(std::max(caption.SizeWidth() / rectangle.SizeWidth(), caption.SizeHeight() / rectangle.SizeHeight()),
              0.5);
  }
}

TEST_F(MakeUpTest, BlocksAreLaidOutOnTheGridWithBackPiecesOnTheLeft) {
  Open(PageJson(Join({Card("f1", 10, 200, 60, 56), Card("f2", 10, 100, 92, 56), Card("b1", 150, 200, 60, 56),
                      Card("b2", 150, 100, 92, 56)})));
  ASSERT_EQ(MakeUp(), Actions::kxStatusSuccess);
  // The blocks are two 92 × 56 cells with a 2 mm gap: 92 + 2 + 92 = 186 across and 56 + 2 + 56 =
  // 114 down.
  EXPECT_NEAR(document.ActivePage().SizeWidth(), 186, 1e-9);
  EXPECT_NEAR(document.ActivePage().SizeHeight(), 114, 1e-9);
  EXPECT_EQ(LeftBottom("f1"), std::make_pair(0.0, 58.0));
  EXPECT_EQ(LeftBottom("f2"), std::make_pair(0.0, 0.0));
  // b1's 32 mm piece fills 94 to 126, so the design itself starts at 126.
  EXPECT_EQ(LeftBottom("b1"), std::make_pair(94.0 + 32, 58.0));  // its piece stands left of it
  EXPECT_EQ(LeftBottom("b2"), std::make_pair(94.0, 0.0));
  // The finishing hook runs once for the whole make-up, not once per design.
  EXPECT_EQ(host.counters().finishingCalls, 1);
}

TEST_F(MakeUpTest, GripperMarginCentresAnInvisibleBlockOnEachDesign) {
  Open(PageJson(Join({Card("f", 10, 200, 60, 40), Card("b", 150, 200, 100, 30)})));
  ASSERT_EQ(Mouth(), Actions::kxStatusSuccess);
  struct Case {
    const char* label;
    double blockWidth, blockHeight;
  };
  // f (60 × 40) fits one 92 × 56 cell. b is 100 mm wide, over 92, so it needs two cells: 184.
  for (const Case& c : {Case{"f", 92, 56}, Case{"b", 184, 56}}) {
    SCOPED_TRACE(c.label);
    kxhost::Shape group = Shape(c.label).ParentGroup();
    ASSERT_TRUE(group);
    ASSERT_EQ(group.Shapes().Count(), 2);
    kxhost::Shape cell = group.Shapes().Item(1);
    kxhost::Shape design = Shape(c.label);
    EXPECT_NEAR(cell.SizeWidth(), c.blockWidth, 1e-9);
    EXPECT_NEAR(cell.SizeHeight(), c.blockHeight, 1e-9);
    // Equal sums of opposite edges mean the block and the design share a centre.
    EXPECT_NEAR(cell.LeftX() + cell.RightX(), design.LeftX() + design.RightX(), 1e-9);
    EXPECT_NEAR(cell.BottomY() + cell.TopY(), design.BottomY() + design.TopY(), 1e-9);
    EXPECT_EQ(cell.Fill().Type(), kxhost::FillNone);
    // Outline type 0 together with no fill leaves the block invisible.
    EXPECT_EQ(cell.Outline().Type(), 0);
  }
  // 2 × 186 − 2 = 370, which equals 184 + 2 + 184.
  EXPECT_NEAR(document.ActivePage().SizeWidth(), 2 * 186 - 2, 1e-9);
}

TEST_F(MakeUpTest, PagesNamedExactlyUVPageKeepStepAndSwitchCIsOffMeanwhile) {
  const std::string uv = Join({Card("u", 20, 150, 30, 20), Card("v", 150, 150, 30, 20)});
  // Only the two pages named exactly "UV页面" are made up. Names with a trailing space or a digit
  // are left alone.
  Open(PagesJson({{"work", Join({Card("f", 10, 200, 60, 56), Card("b", 150, 200, 60, 56)})},
                  {"UV页面", uv},
                  {"UV页面 ", Card("near1", 20, 150, 30, 20)},
                  {"UV页面2", Card("near2", 20, 150, 30, 20)},
                  {"UV页面", Join({Card("w", 20, 150, 30, 20)})}}));
  host.journal().clear();
  ASSERT_EQ(MakeUp(), Actions::kxStatusSuccess);

  for (const char* label : {"u", "w"}) {
    kxhost::Shape group = Shape(label).ParentGroup();
    ASSERT_TRUE(group) << label;
    ASSERT_EQ(group.Shapes().Count(), 2) << label;
    kxhost::Shape cell =
        group.Shapes().Item(1).sameObject(Shape(label)) ? group.Shapes().Item(2) : group.Shapes().Item(1);
    EXPECT_NEAR(cell.SizeWidth(), 92, 1e-9) << label;
    EXPECT_EQ(cell.Outline().Type(), 0) << label;
  }
  // The back's block reaches to the left of the varnish shape.
  kxhost::Shape vGroup = Shape("v").ParentGroup();
  ASSERT_TRUE(vGroup);
  // v stands in the back column, so its block lies to its left and ends at v's right edge.
  EXPECT_NEAR(vGroup.RightX(), Shape("v").RightX(), 1e-9);
  EXPECT_NEAR(PageNamed("UV页面").SizeWidth(), 186, 1e-9);
  for (const char* label : {"near1", "near2"}) {
    EXPECT_FALSE(Shape(label).ParentGroup()) << label;
    // Pages with near names keep their shapes ungrouped, at the fixture corner (20, 150).
    EXPECT_EQ(LeftBottom(label), std::make_pair(20.0, 150.0)) << label;
  }

  // Switch C of the desktop layer: off before the work, on after it.
  const auto switches = host.journal().byName("Layer.Editable=");
  ASSERT_EQ(switches.size(), 2u);
  // "0" and "-1" are the false and true values. Both writes target the same layer, and it ends up
  // editable.
  EXPECT_EQ(switches[0].arguments, L"0");
  EXPECT_EQ(switches[1].arguments, L"-1");
  EXPECT_EQ(switches[0].objectId, switches[1].objectId);
  EXPECT_TRUE(document.MasterPage().DesktopLayer().Editable());
}

TEST_F(MakeUpTest, RefusalsChangeNothing) {
  struct Case {
    const char* what;
    std::string shapes;
    Model model;
    std::wstring message;
  };
  const Case cases[] = {
      {"empty page", "", {}, L"补齐: 文档中没有物件."},
      {"larger than the sheet both ways", Card("d", 0, 0, 369, 225), {}, L"补齐: 超过了最大的模宽或模高."},
      {"no model width", Card("d", 0, 0, 10, 10), {0, 56, 4, 4}, L"补齐: 超过了最大的模宽或模高."},
      {"no cells down", Card("d", 0, 0, 10, 10), {92, 56, 4, 0}, L"补齐: 超过了最大的模宽或模高."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(PageJson(c.shapes));
    const std::string before = Dump();
    std::wstring message;
    EXPECT_EQ(MakeUp(c.model, &message), Actions::kxStatusWarning);
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(Dump(), before);
  }
  // Exactly the sheet passes, turned too.
  Open(PageJson(Card("d", 0, 0, 224, 368)));
  // A design of 224 × 368 fits the 368 × 224 sheet once turned.
  EXPECT_EQ(Mouth(), Actions::kxStatusSuccess);
}

}  // namespace
