// Duplicate, group, order, delete and identity of references.
#include "HostTestSupport.h"

using namespace hosttest;

namespace {

// Collects the StaticID of every shape in the layer, in collection order. The collection is
// 1-based, so the vector's element 0 holds Item(1). Index 0 is the frontmost shape, which is why
// the duplicate lands one slot before the original.
std::vector<LONG> LayerIds(const kxhost::Layer& layer) {
  std::vector<LONG> ids;
  auto shapes = layer.Shapes();
  for (LONG i = 1; i <= shapes.Count(); ++i) ids.push_back(shapes.Item(i).StaticID());
  return ids;
}

}  // namespace

TEST(Structure, DuplicateGoesDirectlyInFrontWithNewIdsAndTheSameName) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  auto grp = doc.byLabel("grp");
  grp.SetName(L"G");
  auto layer = grp.Layer();
  auto before = LayerIds(layer);
  // The offset (5, 0) moves the copy, so its LeftX is checked as grp's plus 5 below.
  auto copy = grp.Duplicate(5, 0);
  auto after = LayerIds(layer);
  ASSERT_EQ(after.size(), before.size() + 1);
  EXPECT_EQ(after[3], copy.StaticID());  // grp was 4th; the copy takes its place in front of it
  EXPECT_EQ(after[4], grp.StaticID());
  // The copy's id must exceed the id of the layer's last shape taken before duplicating.
  EXPECT_GT(copy.StaticID(), before.back());
  EXPECT_EQ(copy.Name(), L"G");
  EXPECT_EQ(copy.Selected(), VARIANT_FALSE);
  EXPECT_DOUBLE_EQ(copy.LeftX(), grp.LeftX() + 5);
  // Members are duplicated too and get their own ids, not the original members' ids.
  EXPECT_NE(copy.Shapes().Item(1).StaticID(), grp.Shapes().Item(1).StaticID());
}

TEST(Structure, GroupingKeepsIdentityOrderAndPlace) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  auto app = host.application();
  auto a = doc.byLabel("a"), txt = doc.byLabel("txt"), fx = doc.byLabel("fx");
  // Members are added out of page order (fx, a, txt), yet the group lists them in page order: a
  // first, fx third.
  auto range = app.CreateShapeRange();
  range.Add(fx);
  range.Add(a);
  range.Add(txt);
  auto group = range.Group();
  EXPECT_EQ(group.Type(), kxhost::ShapeGroup);
  EXPECT_EQ(group.Name(), L"");
  // In the place of the member first in page order, members in page order.
  auto layer = group.Layer();
  EXPECT_TRUE(layer.Shapes().Item(1).sameObject(group));
  ASSERT_EQ(group.Shapes().Count(), 3);
  EXPECT_TRUE(group.Shapes().Item(1).sameObject(a));
  EXPECT_TRUE(group.Shapes().Item(3).sameObject(fx));
  EXPECT_TRUE(a.ParentGroup().sameObject(group));
  // The group's width spans all three members' bounds.
  EXPECT_DOUBLE_EQ(group.SizeWidth(), 90);
  group.Move(1, 1);
  // A group move reaches its members: a started at LeftX 0 and is now at 1.
  EXPECT_DOUBLE_EQ(a.LeftX(), 1);

  group.Ungroup();
  // Ungrouping leaves the old group reference stale, so any call on it fails with E_FAIL.
  EXPECT_EQ(ErrorOf([&] { group.Type(); }), E_FAIL);  // the group reference is stale
  EXPECT_FALSE(a.ParentGroup());
  EXPECT_TRUE(layer.Shapes().Item(1).sameObject(a));
  // Ungroup on a shape that is not a group is refused as an invalid argument.
  EXPECT_EQ(ErrorOf([&] { a.Ungroup(); }), E_INVALIDARG);
}

TEST(Structure, OneMemberRangeGivesAOneMemberGroupAndEmptyRangeIsRefused) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  auto app = host.application();
  auto range = app.CreateShapeRange();
  // An empty range cannot be grouped. This is checked before a member is added.
  EXPECT_EQ(ErrorOf([&] { range.Group(); }), E_INVALIDARG);
  range.Add(doc.byLabel("a"));
  auto group = range.Group();
  EXPECT_EQ(group.Type(), kxhost::ShapeGroup);
  EXPECT_EQ(group.Shapes().Count(), 1);
  EXPECT_TRUE(doc.byLabel("a").ParentGroup().sameObject(group));
  // A group left without members is deleted.
  doc.byLabel("a").MoveToLayer(doc.ActivePage().Layers().Item(1));
  EXPECT_EQ(ErrorOf([&] { group.Shapes(); }), E_FAIL);
}

TEST(Structure, LiveCollectionsAndSnapshotRanges) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  auto shapes = doc.ActivePage().Shapes();
  // All() takes a snapshot range, while shapes stays a live collection.
  auto all = shapes.All();
  LONG n = shapes.Count();
  doc.byLabel("a").Delete();
  EXPECT_EQ(shapes.Count(), n - 1);  // live
  EXPECT_EQ(all.Count(), n);         // snapshot, the deleted item now stale
  EXPECT_EQ(ErrorOf([&] { all.Item(1).Type(); }), E_FAIL);
  // An index past the snapshot's count fails at once with DISP_E_BADINDEX. A stale item in range
  // fails only when it is used.
  EXPECT_EQ(ErrorOf([&] { all.Item(n + 1); }), DISP_E_BADINDEX);
  all.Delete();  // stale items are skipped, every member goes
  EXPECT_EQ(shapes.Count(), 0);
}

TEST(Structure, OrderAndMoveToLayerKeepIdentity) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  auto a = doc.byLabel("a"), sym = doc.byLabel("sym");
  auto layer = a.Layer();
  // Placing sym in front of a makes it the layer's first item. OrderBackOne then moves it to index
  // 2.
  sym.OrderFrontOf(a);
  EXPECT_TRUE(layer.Shapes().Item(1).sameObject(sym));
  sym.OrderBackOne();
  EXPECT_TRUE(layer.Shapes().Item(2).sameObject(sym));
  auto other = doc.ActivePage().CreateLayer(L"TempLayer");
  // The new layer is put at index 1.
  EXPECT_EQ(other.Index(), 1);
  a.MoveToLayer(other);
  EXPECT_TRUE(a.Layer().sameObject(other));
  // Moving to another layer keeps the shape's position.
  EXPECT_DOUBLE_EQ(a.LeftX(), 0);
  auto m = doc.byLabel("m");
  m.OrderFrontOf(a);  // leaves its group for a's parent; the emptied group goes
  EXPECT_TRUE(other.Shapes().Item(1).sameObject(m));
  // The emptied group is gone, so looking up its label yields an empty reference.
  EXPECT_FALSE(doc.byLabel("grp"));
}

TEST(Structure, PageFindsGuidesAndNotMasterShapes) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  auto page = doc.ActivePage();
  page.GuidesLayer().CreateGuideAngle(5, 0, 90);
  // The guideline is found from the page and also from the master page.
  EXPECT_EQ(page.FindShapes(L"", kxhost::ShapeGuideline, VARIANT_TRUE).Count(), 1);
  EXPECT_EQ(doc.MasterPage().FindShapes(L"", kxhost::ShapeGuideline, VARIANT_TRUE).Count(), 1);
  // With the last argument false the search stays at top level and finds no curve. With true it
  // reaches the curve inside the group.
  EXPECT_EQ(page.FindShapes(L"", kxhost::ShapeCurve, VARIANT_FALSE).Count(), 0);
  EXPECT_EQ(page.FindShapes(L"", kxhost::ShapeCurve, VARIANT_TRUE).Count(), 1);    // into groups
  EXPECT_EQ(page.FindShapes(L"", kxhost::ShapeEllipse, VARIANT_TRUE).Count(), 0);  // never contents
  EXPECT_EQ(page.Shapes().Count(), 8);
  // A name that matches nothing gives an empty reference, not an error.
  EXPECT_FALSE(page.FindShape(L"nothing", 0, 0, VARIANT_TRUE));
}

TEST(Structure, RectangleSelectionLooksAtTopLevelShapesOfTheActiveLayer) {
  standin::Host host;
  auto doc = host.openJson(CardFixture());
  auto page = doc.ActivePage();
  page.GuidesLayer().CreateGuideAngle(5, 5, 0);
  // The guideline added above is not among the shapes this rectangle selects.
  page.SelectShapesFromRectangle(-1, -1, 91, 55, VARIANT_FALSE);
  auto sel = doc.SelectionRange();
  // a, the group (its curve lies inside), the frame and the symbol; never the guideline.
  EXPECT_EQ(sel.Count(), 4);
  // This second call replaces the selection, leaving two shapes, while sel still holds the earlier
  // four.
  page.SelectShapesFromRectangle(0, 54, 1, 56, VARIANT_TRUE);  // touching counts: a and the frame
  EXPECT_EQ(doc.SelectionRange().Count(), 2);
  EXPECT_DOUBLE_EQ(doc.Selection().SizeWidth(), 90);
  // With reference point 4 set, positioning the selection at (0, 100) leaves a's bottom edge at
  // 73.
  doc.SetReferencePoint(4);
  doc.Selection().SetPosition(0, 100);
  EXPECT_DOUBLE_EQ(doc.byLabel("a").BottomY(), 73);
  // Rotating the selection is not implemented and reports E_NOTIMPL.
  EXPECT_EQ(ErrorOf([&] { doc.Selection().Rotate(90); }), E_NOTIMPL);
  sel.ClearSelection();
  EXPECT_EQ(sel.Count(), 4);  // a range keeps its members
  EXPECT_EQ(doc.SelectionRange().Count(), 0);
}
