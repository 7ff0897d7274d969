// Box semantics, reference point, sizes, stretches, flips and rotation.
#include "HostTestSupport.h"

#include <cmath>

using namespace hosttest;

namespace {

struct Fraction {
  double fx, fy;
};
// Where each reference point lies in the box, as fractions of its width and height.
const Fraction kPoints[10] = {{0, 0}, {1, 1},   {0.5, 1}, {0, 1},   {0, 0.5},
                              {0, 0}, {0.5, 0}, {1, 0},   {1, 0.5}, {0.5, 0.5}};

struct Point {
  double x, y;
};
Point RefPoint(const Edges& e, int code) {
  return {e.l + kPoints[code].fx * (e.r - e.l), e.b + kPoints[code].fy * (e.t - e.b)};
}

class GeometryTest : public ::testing::TestWithParam<std::tuple<int, bool>> {};

}  // namespace

TEST_P(GeometryTest, ReferencePointHoldsForPositionSizeAndStretch) {
  auto [code, rotated] = GetParam();
  standin::Host host;
  auto doc = host.openJson(OneRect(10, 20, 50, 40, rotated ? R"(, "rotate": 30)" : ""));
  doc.SetReferencePoint(code);
  auto r = doc.byLabel("r");

  // Position: the reference point lands on the value, the size stays.
  Edges before = EdgesOf(r);
  r.SetPosition(100, 120);
  Edges moved = EdgesOf(r);
  EXPECT_NEAR(RefPoint(moved, code).x, 100, 1e-9);
  EXPECT_NEAR(RefPoint(moved, code).y, 120, 1e-9);
  EXPECT_NEAR(r.PositionX(), 100, 1e-9);
  EXPECT_NEAR(moved.r - moved.l, before.r - before.l, 1e-9);

  // Size: exactly the new size, the reference point fixed (a rotated shape gets skewed).
  Point fixed = RefPoint(moved, code);
  r.SetSize(80, 10);
  Edges sized = EdgesOf(r);
  EXPECT_NEAR(sized.r - sized.l, 80, 1e-9);
  EXPECT_NEAR(sized.t - sized.b, 10, 1e-9);
  EXPECT_NEAR(RefPoint(sized, code).x, fixed.x, 1e-9);
  EXPECT_NEAR(RefPoint(sized, code).y, fixed.y, 1e-9);

  // Stretch: scaled by the factors about the same point.
  r.Stretch(0.5, 2);
  Edges stretched = EdgesOf(r);
  EXPECT_NEAR(stretched.r - stretched.l, 40, 1e-9);
  EXPECT_NEAR(stretched.t - stretched.b, 20, 1e-9);
  EXPECT_NEAR(RefPoint(stretched, code).x, fixed.x, 1e-9);
  EXPECT_NEAR(RefPoint(stretched, code).y, fixed.y, 1e-9);

  // Edge setters ignore the reference point.
  r.SetLeftX(3);
  r.SetTopY(7);
  EXPECT_NEAR(r.LeftX(), 3, 1e-9);
  EXPECT_NEAR(r.TopY(), 7, 1e-9);
  EXPECT_NEAR(r.SizeWidth(), 40, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(AllPoints, GeometryTest, ::testing::Combine(::testing::Range(1, 10), ::testing::Bool()));

TEST(Geometry, RotatedCardReportsItsUprightBoxAndAngle) {
  standin::Host host;
  auto doc = host.openJson(OneRect(0, 0, 90, 54, R"(, "rotate": 30)"));
  auto r = doc.byLabel("r");
  EXPECT_NEAR(r.SizeWidth(), 104.942, 1e-3);
  EXPECT_NEAR(r.SizeHeight(), 91.765, 1e-3);
  EXPECT_NEAR(r.RotationAngle(), 30, 1e-9);

  auto q = doc.ActiveLayer().CreateRectangle(0, 0, 10, 5);
  q.Rotate(90);
  EXPECT_EQ(q.RotationAngle(), 90);
  EXPECT_DOUBLE_EQ(q.SizeWidth(), 5);
  q.Flip(kxhost::FlipVertical);
  EXPECT_EQ(q.RotationAngle(), 270);  // the local x axis now points down
  auto f = doc.ActiveLayer().CreateRectangle(0, 0, 10, 5);
  f.Flip(kxhost::FlipHorizontal);
  EXPECT_EQ(f.RotationAngle(), 180);
  EXPECT_DOUBLE_EQ(f.LeftX(), 0);  // the box stays in place
  f.Flip(kxhost::FlipVertical);
  f.Flip(kxhost::FlipHorizontal);
  EXPECT_EQ(f.RotationAngle(), 0);
  EXPECT_EQ(ErrorOf([&] { f.Flip(4); }), E_INVALIDARG);
}

TEST(Geometry, LengthsFollowTheDocumentUnit) {
  standin::Host host;
  auto doc = host.openJson(OneRect(25.4, 0, 50.8, 72));
  auto r = doc.byLabel("r");
  doc.SetUnit(kxhost::UnitInch);
  EXPECT_DOUBLE_EQ(r.LeftX(), 1);
  EXPECT_DOUBLE_EQ(doc.ToUnits(2, kxhost::UnitMillimeter), 50.8);
  EXPECT_DOUBLE_EQ(doc.ToUnits(1, kxhost::UnitPoint), 72);
  r.Move(1, 0);
  doc.SetUnit(kxhost::UnitPoint);
  EXPECT_NEAR(r.LeftX(), 144, 1e-9);
  doc.SetUnit(kxhost::UnitMillimeter);
  EXPECT_NEAR(r.LeftX(), 50.8, 1e-9);
  EXPECT_EQ(ErrorOf([&] { doc.SetUnit(2); }), E_INVALIDARG);
  EXPECT_EQ(ErrorOf([&] { doc.SetReferencePoint(0); }), E_INVALIDARG);
  EXPECT_EQ(ErrorOf([&] { r.SetSizeWidth(0); }), E_INVALIDARG);
  EXPECT_EQ(ErrorOf([&] { r.Stretch(1, -1); }), E_INVALIDARG);
}

TEST(Geometry, GuidelinesAreAPointAndKeepZeroExtent) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  auto g = doc.byLabel("g");
  EXPECT_DOUBLE_EQ(g.LeftX(), 10);
  EXPECT_DOUBLE_EQ(g.SizeWidth(), 0);
  EXPECT_DOUBLE_EQ(g.SizeHeight(), 0);
  g.SetSize(100, 100);
  EXPECT_DOUBLE_EQ(g.SizeWidth(), 0);
  g.SetLeftX(20);
  EXPECT_DOUBLE_EQ(g.RightX(), 20);
}

// Opening sets the flag of the containers at the top of the active page's
// layers only: nested ones, and those of other pages, keep theirs.
TEST(Geometry, OpeningSetsTheFlagOfTheActivePagesTopLevelContainers) {
  standin::Host host;
  auto doc = host.openJson(R"({"format": "kx-standin-document", "version": 1, "activePage": 2, "pages": [
    {"layers": [{"name": "L", "shapes": [
      {"label": "otherPage", "type": 1, "box": [0, 0, 9, 9], "container": {"lock": 0, "shapes": [{"type": 2, "box": [1, 1, 2, 2]}]}}]}]},
    {"layers": [{"name": "L", "shapes": [
      {"label": "top", "type": 1, "box": [0, 0, 9, 9], "container": {"lock": 0, "shapes": [
        {"label": "inContents", "type": 1, "box": [1, 1, 5, 5], "container": {"lock": 0, "shapes": [{"type": 2, "box": [1, 1, 2, 2]}]}}]}},
      {"type": 7, "members": [
        {"label": "inGroup", "type": 1, "box": [0, 0, 9, 9], "container": {"lock": 0, "shapes": [{"type": 2, "box": [1, 1, 2, 2]}]}}]}]},
     {"name": "M", "shapes": [
      {"label": "otherLayer", "type": 1, "box": [0, 0, 9, 9], "container": {"lock": 0, "shapes": [{"type": 2, "box": [1, 1, 2, 2]}]}}]}]}]})");
  const std::pair<const char*, VARIANT_BOOL> expected[] = {{"top", VARIANT_TRUE},
                                                           {"otherLayer", VARIANT_TRUE},
                                                           {"inContents", VARIANT_FALSE},
                                                           {"inGroup", VARIANT_FALSE},
                                                           {"otherPage", VARIANT_FALSE}};
  for (const auto& [label, flag] : expected) EXPECT_EQ(doc.byLabel(label).PowerClip().LockContents(), flag) << label;
}

TEST(Geometry, ContainerBoxIsTheFramesAndTheFlagDecidesWhetherContentsFollow) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  auto frame = doc.byLabel("frame");
  auto inner = doc.byLabel("inner");
  // Opening a document sets the flag on the active page's containers.
  EXPECT_EQ(frame.PowerClip().LockContents(), VARIANT_TRUE);
  EXPECT_DOUBLE_EQ(frame.SizeWidth(), 90);
  frame.Move(10, 0);
  EXPECT_DOUBLE_EQ(inner.LeftX(), 15);
  frame.PowerClip().SetLockContents(VARIANT_FALSE);
  frame.Stretch(2, 1);
  EXPECT_DOUBLE_EQ(frame.SizeWidth(), 180);
  EXPECT_DOUBLE_EQ(inner.LeftX(), 15);
  EXPECT_DOUBLE_EQ(inner.SizeWidth(), 35);
  // The contents' layer is the container's contents layer.
  EXPECT_EQ(inner.Layer().Index(), 0);
  EXPECT_EQ(inner.Layer().Name(), L"");
  // Emptied contents take the container away.
  inner.Delete();
  EXPECT_FALSE(frame.PowerClip());
}

TEST(Geometry, BitmapResolutionFollowsItsOwnAxes) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  auto bmp = doc.byLabel("bmp");
  EXPECT_EQ(bmp.Bitmap().ResolutionX(), 600);
  EXPECT_EQ(bmp.Bitmap().ResolutionY(), 600);
  EXPECT_EQ(bmp.Bitmap().SizeWidth(), 2126);
  bmp.Stretch(2, 2);  // resizing changes the resolution
  EXPECT_EQ(bmp.Bitmap().ResolutionX(), 300);
  EXPECT_EQ(bmp.Bitmap().SizeWidth(), 2126);
}

TEST(Geometry, ARangeListingAGroupAndItsMembersMovesEachShapeOnce) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  auto found = doc.ActivePage().FindShapes(L"", 0, VARIANT_TRUE);  // lists "grp" and then "m"
  auto member = doc.byLabel("m");
  auto frame = doc.byLabel("frame");
  auto inner = doc.byLabel("inner");
  frame.PowerClip().SetLockContents(VARIANT_FALSE);
  auto range = host.application().CreateShapeRange();
  range.Add(doc.byLabel("grp"));
  range.Add(member);
  range.Add(frame);
  range.Add(inner);  // the frame alone does not carry it, so it moves itself
  EXPECT_EQ(found.Count(), 8);
  range.SetLeftX(range.LeftX() + 7);
  EXPECT_DOUBLE_EQ(member.LeftX(), 7);
  EXPECT_DOUBLE_EQ(frame.LeftX(), 7);
  EXPECT_DOUBLE_EQ(inner.LeftX(), 12);
}
