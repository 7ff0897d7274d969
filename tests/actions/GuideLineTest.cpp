// The bleed line: the mode resolution, the drawing, the deletion and the dialog.
#include "ActionTestSupport.h"

#include <KxGuideLineAction.h>
#include <KxGuideLineActionParameter.h>
#include <kxhost/Layer.h>
#include <kxhost/Page.h>
#include <kxhost/Shape.h>
#include <kxhost/ShapeRange.h>

#include <QWidget>

namespace {

using Actions::KxGuideLineActionParameter;

// Every test starts from two 90 by 54 pieces, a and b, and a master page whose guides layer
// already holds one guideline.
class GuideLineTest : public ActionTest {
 protected:
  GuideLineTest() {
    Open(PageJson(
        Rect("a", 10, 20, 100, 74) + "," + Rect("b", 110, 20, 200, 74),
        R"(,"master":{"size":[210,297],"layers":[{"kind":"guides","name":"辅助线","shapes":[{"type":9,"guide":[5,0,90]}]},{"kind":"desktop","name":"桌面"},{"kind":"grid","name":"网格"}]})"));
  }
  // The default mode is automatic, which the action resolves itself and writes back into the
  // returned parameter.
  std::unique_ptr<KxGuideLineActionParameter> Run(double bleedWidth,
                                                  int mode = KxGuideLineActionParameter::kAutomatic) {
    auto parameter = std::make_unique<KxGuideLineActionParameter>(context, document, L"出血线", 0);
    parameter->bleedWidth = bleedWidth;
    parameter->mode = mode;
    context->guideLineAction->Execute(*parameter, 0);
    return parameter;
  }
  kxhost::Shapes MasterGuides() const { return document.MasterPage().GuidesLayer().Shapes(); }
  // The guidelines' points, newest first.
  std::vector<std::pair<double, double>> GuidePoints() const {
    std::vector<std::pair<double, double>> points;
    // Type 9 is the guideline type used in the fixture; active page results come first, then the
    // master page's.
    kxhost::ShapeRange guides = document.ActivePage().FindShapes(L"", 9, VARIANT_TRUE);
    guides.AddRange(document.MasterPage().FindShapes(L"", 9, VARIANT_TRUE));
    for (LONG i = 1; i <= guides.Count(); ++i) points.emplace_back(guides.Item(i).LeftX(), guides.Item(i).BottomY());
    return points;
  }
};

TEST_F(GuideLineTest, SelectionIsDrawnAroundAndModeIsWrittenBack) {
  Select({"a", "b"});
  auto parameter = Run(3);
  // With a selection, automatic mode resolves to drawing.
  EXPECT_EQ(parameter->mode, KxGuideLineActionParameter::kDraw);
  EXPECT_EQ(parameter->status, Actions::kxStatusSuccess);
  // The fixture's one master guideline plus four lines for each of the two selected pieces.
  EXPECT_EQ(MasterGuides().Count(), 1 + 8);
  // Each piece's trim box: x = left + b, x = right - b, y = bottom + b, y = top - b.
  std::vector<std::pair<double, double>> points = GuidePoints();
  // For a (10, 20, 100, 74) with bleed 3: 10 + 3 = 13 and 20 + 3 = 23; the opposite corner is 100
  // - 3 = 97 and 74 - 3 = 71.
  EXPECT_NE(std::find(points.begin(), points.end(), std::make_pair(13.0, 23.0)), points.end());
  EXPECT_NE(std::find(points.begin(), points.end(), std::make_pair(97.0, 71.0)), points.end());
  EXPECT_EQ(document.SelectionRange().Count(), 0);
}

TEST_F(GuideLineTest, NothingSelectedDeletesGuidelinesOrDrawsAroundEveryShape) {
  document.ActivePage().GuidesLayer().CreateGuideAngle(50, 50, 0);
  // With nothing selected and guidelines present, automatic resolves to deleting, which removes
  // those of both the active and the master page.
  auto deleting = Run(3);
  EXPECT_EQ(deleting->mode, KxGuideLineActionParameter::kDelete);
  EXPECT_TRUE(GuidePoints().empty());

  // With no guidelines left, the same call draws around every shape instead: two pieces times four
  // lines gives 8.
  auto drawing = Run(3);
  EXPECT_EQ(drawing->mode, KxGuideLineActionParameter::kDraw);
  EXPECT_EQ(MasterGuides().Count(), 8);

  // A selection of guidelines only counts as empty.
  Run(3, KxGuideLineActionParameter::kDelete);
  kxhost::Shape guide = document.ActivePage().GuidesLayer().CreateGuideAngle(50, 50, 0);
  guide.AddToSelection();
  EXPECT_EQ(Run(3)->mode, KxGuideLineActionParameter::kDelete);
}

TEST_F(GuideLineTest, EdgesAreRoundedBeforeAndAfterTheInset) {
  // The left edge 10.00049 must give exactly 13 with bleed 3, so the edge is rounded to 10 before
  // the inset is added.
  Open(PageJson(R"({"label":"a","type":1,"box":[10.00049,20,100,74]})"));
  Select({"a"});
  Run(3);
  std::vector<std::pair<double, double>> points = GuidePoints();
  EXPECT_NE(std::find(points.begin(), points.end(), std::make_pair(13.0, 23.0)), points.end());
}

TEST_F(GuideLineTest, NarrowBleedAsksTheDialog) {
  Select({"a"});
  // Confirmed with 2: drawn with 2, which stays in the record.
  WhenShown("KxBleedDialog", [](QWidget* dialog) {
    SetSpinBox(dialog, "dsb_BleedWidth", 2);
    Click(dialog, "btn_OK");
  });
  // The dialog hook is installed first, because the narrow width makes the action show the dialog
  // during Execute.
  auto confirmed = Run(0.5);
  EXPECT_EQ(confirmed->status, Actions::kxStatusSuccess);
  EXPECT_EQ(confirmed->bleedWidth, 2);
  std::vector<std::pair<double, double>> points = GuidePoints();
  // With the confirmed width 2: 10 + 2 = 12 and 20 + 2 = 22.
  EXPECT_NE(std::find(points.begin(), points.end(), std::make_pair(12.0, 22.0)), points.end());

  // Cancelled: status 4, nothing drawn, the named run rolled back.
  Select({"a"});
  // Guide count before the cancelled run, to show it adds none.
  const LONG guides = MasterGuides().Count();
  WhenShown("KxBleedDialog", [](QWidget* dialog) { Click(dialog, "btn_Cancel"); });
  auto cancelled = Run(0.5);
  EXPECT_EQ(cancelled->status, Actions::kxStatusError);
  EXPECT_EQ(cancelled->Message(), nullptr);
  EXPECT_EQ(MasterGuides().Count(), guides);
  // The rollback of the cancelled run is exactly one undo in the host.
  EXPECT_EQ(host.counters().undos, 1);
}

}  // namespace
