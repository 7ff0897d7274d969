// Auto group and same group.
#include "ActionTestSupport.h"

#include <KxAutoGroupAction.h>
#include <KxSameGroupAction.h>
#include <KxSameGroupActionParameter.h>
#include <kxhost/Fill.h>
#include <kxhost/Layer.h>
#include <kxhost/Outline.h>
#include <kxhost/Page.h>
#include <kxhost/Shape.h>

namespace {

using Actions::KxActionParameter;
using Actions::KxSameGroupActionParameter;

// Helpers that run the two grouping actions on the opened document and inspect the groups they
// leave on the work layer.
class GroupingTest : public ActionTest {
 protected:
  // Runs auto group with a fresh parameter and returns the status the action wrote back into it.
  int AutoGroup() {
    KxActionParameter parameter(context, document, context->autoGroupAction->GetName(), 0);
    context->autoGroupAction->Execute(parameter, 0);
    return parameter.status;
  }
  // The parameter is returned whole, on the heap, so a test can read both its status and its
  // message after the run.
  std::unique_ptr<KxSameGroupActionParameter> SameGroup(double width, double height) {
    auto parameter =
        std::make_unique<KxSameGroupActionParameter>(context, document, context->sameGroupAction->GetName(), 0);
    parameter->width = width;
    parameter->height = height;
    context->sameGroupAction->Execute(*parameter, 0);
    return parameter;
  }
  // The top-level shapes of the work layer: each a group, with its member count.
  std::vector<LONG> GroupSizes() const {
    // A top-level shape that is not a group counts 0, so a shape left ungrouped shows up as a 0 in
    // the list.
    std::vector<LONG> sizes;
    kxhost::Shapes shapes = WorkLayer().Shapes();
    // Shape collections are indexed from 1 up to Count() inclusive.
    for (LONG i = 1; i <= shapes.Count(); ++i) {
      kxhost::Shape shape = shapes.Item(i);
      sizes.push_back(shape.Type() == kxhost::ShapeGroup ? shape.Shapes().Count() : 0);
    }
    return sizes;
  }
  // True only when a has a parent group and b's parent is that same object; two ungrouped shapes
  // are not together, because a's empty parent fails the first test.
  bool Together(const std::string& a, const std::string& b) const {
    kxhost::Shape groupA = Shape(a).ParentGroup();
    return groupA && groupA.sameObject(Shape(b).ParentGroup());
  }
};

TEST_F(GroupingTest, OverlappingShapesFormOneGroupAndLoneShapesGetAMarker) {
  // a (0..50) and b (40..90) overlap in the square 40..50, while c at 120..150 touches neither, so
  // one group {a, b} and one group {c, marker} are expected.
  Open(PageJson(Rect("a", 0, 0, 50, 50) + "," + Rect("b", 40, 40, 90, 90) + "," + Rect("c", 120, 0, 150, 30)));
  EXPECT_EQ(AutoGroup(), Actions::kxStatusSuccess);
  EXPECT_TRUE(Together("a", "b"));
  EXPECT_EQ(GroupSizes().size(), 2u);
  for (LONG size : GroupSizes()) EXPECT_EQ(size, 2);

  // c's partner is the invisible 0.1 mm marker at its centre.
  kxhost::Shapes members = Shape("c").ParentGroup().Shapes();
  // The order of members inside the group is not assumed; whichever of the first two items is not
  // c is taken as the marker.
  kxhost::Shape marker = members.Item(1).sameObject(Shape("c")) ? members.Item(2) : members.Item(1);
  EXPECT_EQ(marker.Name(), L"kx_rect");
  EXPECT_NEAR(marker.SizeWidth(), 0.1, 1e-9);
  EXPECT_NEAR(marker.SizeHeight(), 0.1, 1e-9);
  // c spans 120..150 by 0..30, so its centre is (135, 15), and the marker's left and bottom must
  // equal that centre within 1e-9.
  EXPECT_NEAR(marker.LeftX(), 135, 1e-9);
  EXPECT_NEAR(marker.BottomY(), 15, 1e-9);
  EXPECT_EQ(marker.Fill().Type(), 0);
  EXPECT_EQ(marker.Outline().Type(), 0);
  // The host's finishing hook must be called exactly once for the whole action, not once per
  // group.
  EXPECT_EQ(host.counters().finishingCalls, 1);
}

TEST_F(GroupingTest, ShapesTouchingEdgeToEdgeGroupInEitherStackingOrder) {
  // Both stacking orders run, so the result cannot depend on which shape comes first in the layer.
  for (bool leftFirst : {true, false}) {
    SCOPED_TRACE(leftFirst);
    const std::string left = Rect("left", 0, 0, 50, 30);
    // right's left edge equals left's right edge at 50: the boxes share an edge but no area, and
    // must still form one group.
    const std::string right = Rect("right", 50, 0, 100, 30);
    Open(PageJson(leftFirst ? left + "," + right : right + "," + left));
    AutoGroup();
    EXPECT_TRUE(Together("left", "right"));
    EXPECT_EQ(GroupSizes(), std::vector<LONG>{2});
  }
}

TEST_F(GroupingTest, TwinsEachGetTheirOwnMarker) {
  // a and b have identical boxes; they are not grouped with each other, and each gets its own
  // marker, giving two groups of two.
  Open(PageJson(Rect("a", 10, 10, 60, 40) + "," + Rect("b", 10, 10, 60, 40)));
  AutoGroup();
  EXPECT_FALSE(Together("a", "b"));
  EXPECT_EQ(GroupSizes(), (std::vector<LONG>{2, 2}));
}

TEST_F(GroupingTest, HugeCoordinatesGroupLikeAnyOthers) {
  // Two cards side by side and a lone one; the row's box joins them or lies apart.
  struct Row {
    const char* what;
    double left, bottom, right, top;
    bool joinsTheCards;
  } rows[] = {
      {"reaching 1e300 to the right", 1, 1, 1e300, 10, true},
      {"reaching -1e300 to the left", -1e300, 1, 1, 10, true},
      {"around everything", -1e300, -1e300, 1e300, 1e300, true},
      {"as far as doubles go", -1.7e308, -1.7e308, 1.7e308, 1.7e308, true},
      {"far away at 1e15", 1e15, 1e15, 1e15 + 90, 1e15 + 54, false},
      {"far away at -1e300", -1e300, -1e300, -1e300 + 1e285, -1e300 + 1e285, false},
      {"as wide as doubles go, alone", -1.7e308, 1e300, 1.7e308, 1e300, false},
      {"tiny", 150, 10, 150 + 1e-9, 10 + 1e-9, false},
  };
  // Each row reopens a fresh page, so groups from an earlier row do not carry over.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // a and b overlap as in the first test, and c (120..140 by 0..30) stands apart from both.
    Open(PageJson(Rect("a", 0, 0, 50, 50) + "," + Rect("b", 40, 40, 90, 90) + "," + Rect("c", 120, 0, 140, 30) + "," +
                  Rect("h", row.left, row.bottom, row.right, row.top)));
    EXPECT_EQ(AutoGroup(), Actions::kxStatusSuccess);
    EXPECT_TRUE(Together("a", "b"));
    EXPECT_EQ(Together("a", "h"), row.joinsTheCards);
    // When h stays apart, c must not join a either; when h spans the cards, c may be pulled in
    // with it.
    EXPECT_FALSE(Together("a", "c") && !row.joinsTheCards);
    // Every shape, h at extreme coordinates included, must end up inside some group.
    for (const char* label : {"a", "b", "c", "h"}) EXPECT_TRUE(Shape(label).ParentGroup()) << label;
  }
}

TEST_F(GroupingTest, SameGroupGroupsEachCardWithWhatLiesInside) {
  std::string shapes;
  for (int i = 0; i < 4; ++i) {
    // Cards sit 100 apart and are 90 wide, so neighbouring cards are 10 apart and never touch.
    const double x = i * 100;
    shapes += (i ? "," : "") + Rect("card" + std::to_string(i), x, 0, x + 90, 54) + "," +
              Rect("text" + std::to_string(i), x + 10, 10, x + 40, 20) + "," +
              Rect("over" + std::to_string(i), x - 0.4, 5, x + 20, 15);  // overhangs by less than 0.5 + 0.1
  }
  // Only card0 is selected, yet all four cards are expected to be grouped with their contents.
  Open(PageJson(shapes, R"(,"selection":["card0"])"));
  // Every card, not only the selected one, gets a 0.2 outline before the action runs.
  for (int i = 0; i < 4; ++i) Shape("card" + std::to_string(i)).Outline().SetWidth(0.2);
  auto parameter = SameGroup(90, 54);
  EXPECT_EQ(parameter->status, Actions::kxStatusSuccess);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(Together("card" + std::to_string(i), "text" + std::to_string(i)));
    EXPECT_TRUE(Together("card" + std::to_string(i), "over" + std::to_string(i)));
  }
  // Four groups of three: each card with its text and its overhanging shape.
  EXPECT_EQ(GroupSizes(), (std::vector<LONG>{3, 3, 3, 3}));
}

TEST_F(GroupingTest, SameGroupWithAShapeClaimedTwiceIsRolledBack) {
  // left and right meet at x = 90, x and y form a prebuilt group (type 7) inside left, and across
  // spans 89.8..90.2, so it lies over both cards.
  Open(PageJson(Rect("left", 0, 0, 90, 54) + "," + Rect("right", 90, 0, 180, 54) + "," + R"({"type":7,"members":[)" +
                    Rect("x", 5, 5, 10, 10) + "," + Rect("y", 20, 5, 25, 10) + "]}," +
                    Rect("across", 89.8, 20, 90.2, 30),
                R"(,"selection":["left"])"));
  // The dump taken before the run is compared after it, to prove the failed run leaves the
  // document as it was.
  const std::string before = Dump();
  auto parameter = SameGroup(90, 54);
  EXPECT_EQ(parameter->status, Actions::kxStatusWarning);
  EXPECT_EQ(std::wstring(parameter->Message()), L"同类群组: 有部分物件无法判定其归属关系，请分开后再进行群组.");
  // The ungrouping and the first group are undone too.
  EXPECT_EQ(Dump(), before);
}

TEST_F(GroupingTest, SameGroupNeedsASelectionAndTreatsACardOnACardAsContent) {
  // card and copy have identical 90 by 54 boxes at the origin, and nothing is selected yet.
  Open(PageJson(Rect("card", 0, 0, 90, 54) + "," + Rect("copy", 0, 0, 90, 54)));
  auto refused = SameGroup(90, 54);
  EXPECT_EQ(refused->status, Actions::kxStatusWarning);
  EXPECT_EQ(std::wstring(refused->Message()), L"同类群组: 请选择印件作为参照.");

  Select({"card"});
  // With card selected, copy, though card-sized itself, is grouped as card's content rather than
  // treated as a second card.
  EXPECT_EQ(SameGroup(90, 54)->status, Actions::kxStatusSuccess);
  EXPECT_TRUE(Together("card", "copy"));
}

}  // namespace
