// Which finished size a piece stands for, and which pieces the run rebuilds.
#include "AutoBleedFixture.h"

using ZaRovavoz::KxCorelDRAW::Actions::KxAutoBleedAction;
using ZaRovavoz::KxCorelDRAW::Actions::KxAutoBleedActionParameter;

namespace {

struct InferenceCase {
  double w, h, bleed, finishedWidth, finishedHeight;
};

}  // namespace

TEST(AutoBleedFinishedSize, InfersFromGridsWindowsOrTheShapesOwnSize) {
  const InferenceCase cases[] = {
      {92, 56, 1, 90, 54},              // one card with its bleed
      {92.0000000001, 56, 1, 90, 54},   // measured with rounding noise
      {91, 55, 1, 90, 54},              // half the bleed
      {90, 54, 1, 90, 54},              // the cell's inclusive lower end
      {182, 110, 1, 182, 110},          // the next cell's lower end is its finished size
      {184, 112, 1, 182, 110},          // two by two cards
      {920, 1120, 1, 918, 1118},        // the grid's far corner (10 across, 20 down)
      {423, 286, 1, 422, 285},          // two A4 pages side by side
      {1272, 1722, 1, 1270, 1720},      // the page grid's far corner
      {142, 211, 1, 141.5, 210},        // the 141.5 x 210 window
      {574, 424, 1, 572, 422},          // the 572 x 422 window
      {100.04, 60, 1, 100.0, 60.0},     // nothing matches: the size to one decimal
      {93, 56, 1, 93, 56},              // just past a card cell
      {92, 56, 3, 92, 56},              // the grids hold for a bleed of exactly 1 only
      {91.25, 55.35, 0.5, 91.3, 55.4},  // halves round away from zero
  };
  for (const InferenceCase& c : cases) {
    double width = 0;
    double height = 0;
    KxAutoBleedAction::InferFinishedSize(c.w, c.h, c.bleed, width, height);
    EXPECT_DOUBLE_EQ(width, c.finishedWidth) << c.w << " x " << c.h << " with bleed " << c.bleed;
    EXPECT_DOUBLE_EQ(height, c.finishedHeight) << c.w << " x " << c.h << " with bleed " << c.bleed;
  }
}

class AutoBleedDecision : public AutoBleedFixture {};

// Each row: one rectangle at (10, 10), the docker's finished size, the bleed,
// and the size the piece has after the run (its own size when it is skipped).
TEST_F(AutoBleedDecision, SkipsPiecesThatCarryTheBleedAndRebuildsTheOthers) {
  struct DecisionCase {
    const char* what;
    double w, h, bleed, finalWidth, finalHeight;
    bool rebuilt;
    double resultWidth, resultHeight;
  };
  const DecisionCase cases[] = {
      {"carries the bleed", 92, 56, 1, 90, 54, false, 92, 56},
      {"carries the bleed of the inferred size", 92, 56, 1, 50, 30, false, 92, 56},
      {"within 0.1 of the bleed", 91.95, 55.95, 1, 90, 54, false, 91.95, 55.95},
      {"a bled card measured with rounding noise", 92.000000000000014, 55.999999999999993, 1, 90, 54, false,
       92.000000000000014, 55.999999999999993},
      {"finished size", 90, 54, 1, 90, 54, true, 92, 56},
      {"inferred size, half a bleed short", 423, 286, 1, 90, 54, true, 424, 287},
      {"bleed in one direction only", 92, 54, 1, 90, 54, true, 92, 56},
      {"no grid for another bleed", 100, 60, 3, 90, 54, true, 106, 66},
  };
  for (const DecisionCase& c : cases) {
    SCOPED_TRACE(c.what);
    Open(BleedPageJson({{"图层 1", RectJson("a", 10, 10, 10 + c.w, 10 + c.h)}}));
    kxhost::Shape original = doc.byLabel("a");
    const long finishing = host.counters().finishingCalls;

    auto parameter = Execute(KxAutoBleedActionParameter::kVector, c.bleed, c.finalWidth, c.finalHeight);
    EXPECT_EQ(parameter->status, 2);
    EXPECT_EQ(parameter->Message(), nullptr);
    EXPECT_EQ(host.counters().finishingCalls, finishing + 1);

    std::vector<kxhost::Shape> shapes = LayerShapes(L"图层 1");
    ASSERT_EQ(shapes.size(), 1u);
    if (!c.rebuilt) {
      EXPECT_TRUE(shapes[0].sameObject(original));
    } else {
      EXPECT_EQ(shapes[0].Type(), kxhost::ShapeGroup);
      // The bled piece is centred where the piece was.
      const double cx = 10 + c.w / 2;
      const double cy = 10 + c.h / 2;
      ExpectBox(shapes[0],
                {cx - c.resultWidth / 2, cy - c.resultHeight / 2, cx + c.resultWidth / 2, cy + c.resultHeight / 2});
    }
    EXPECT_NEAR(shapes[0].SizeWidth(), c.resultWidth, 1e-6);
    EXPECT_NEAR(shapes[0].SizeHeight(), c.resultHeight, 1e-6);
    doc.Close();
  }
}
